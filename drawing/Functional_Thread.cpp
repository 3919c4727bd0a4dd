/*
 * Holds one function and runs it once per start; setJob() has to come before start(), since
 * nothing guards the job against a thread already running it.
 */
#include "drawing/Functional_Thread.h"

namespace zuvi
{

Functional_Thread::Functional_Thread (const juce::String& name, size_t stackSize)
    : juce::Thread (name, stackSize)
{
    priority = juce::Thread::Priority::highest;
}

Functional_Thread::~Functional_Thread()
{
    // A timeout of -1 waits without limit, so the job has ended before it is destroyed.
    stopThread (-1);
}

void Functional_Thread::setJob (std::function<void()> newJob)
{
    job = std::move (newJob);
}

void Functional_Thread::run()
{
    if (threadShouldExit())
        return;

    if (job)
        job();
}

bool Functional_Thread::start()
{
    return startThread (priority);
}

} // namespace zuvi
