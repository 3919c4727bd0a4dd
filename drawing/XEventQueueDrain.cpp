// JUCE declares its X11 layer (the connection, Xlib's functions, its lock) only to files that ask
// before including it. This file is compiled on its own, so the request reaches JUCE first.
#if defined(__linux__) || defined(__FreeBSD__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "drawing/XEventQueueDrain.h"

#if JUCE_LINUX || JUCE_BSD
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace zuvi
{

#if JUCE_LINUX || JUCE_BSD

XEventQueueDrain::XEventQueueDrain()
{
    startTimerHz (60);
}

void XEventQueueDrain::timerCallback()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    int connection = -1;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // QueuedAlready counts what Xlib holds, without reading or flushing the connection.
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) <= 0)
            return;

        connection = juce::X11Symbols::getInstance()->xConnectionNumber (display);
    }

    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}

#else

XEventQueueDrain::XEventQueueDrain() = default;

void XEventQueueDrain::timerCallback() {}

#endif

XEventQueueDrain::~XEventQueueDrain()
{
    stopTimer();
}

}   // namespace zuvi
