#include "drawing/Functional_PaintListener_Base.h"

#include <thread>

#if JUCE_WINDOWS
 #include <windows.h>
#elif JUCE_LINUX || JUCE_BSD
 #include <sys/resource.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

namespace zuvi
{

namespace
{
    /** Asks for the highest non-realtime priority for the calling thread; returns false when
        the system refuses (for example without the privilege to raise it).
    */
    bool raiseCurrentThreadPriority() noexcept
    {
       #if JUCE_WINDOWS
        return SetThreadPriority (GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0;
       #elif JUCE_LINUX
        // On Linux a nice value set through the thread id applies to that thread alone.
        return setpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid), -10) == 0;
       #else
        return false;
       #endif
    }
}

void Functional_PaintListener_Base::paint (juce::Graphics& g)
{
    if (! onPaint)
        return;

    std::thread painter ([this, &g]
    {
        raiseCurrentThreadPriority();
        onPaint (g);
    });

    painter.join();
}

} // namespace zuvi
