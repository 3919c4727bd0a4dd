#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace zuvi
{

/**
    A thread that runs one attached job. Its owner may also call run() directly, without
    starting the thread, to run the job synchronously on the calling thread.
*/
class Functional_Thread  : public juce::Thread
{
public:
    explicit Functional_Thread (const juce::String& name, size_t stackSize = 0);
    ~Functional_Thread() override;

    void setJob (std::function<void()> newJob);

    /** Runs the job, if set, unless the thread has been asked to exit. */
    void run() override;

    /** Starts the thread at the priority chosen at construction (the highest). */
    bool start();

private:
    juce::Thread::Priority priority = juce::Thread::Priority::normal;
    std::function<void()> job;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_Thread)
};

} // namespace zuvi
