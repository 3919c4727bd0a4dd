// JUCE declares its X11 layer only to files that ask before including it; this file is compiled
// on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "tests/support/XEventSupport.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <X11/Xlib.h>
#include <poll.h>

namespace zuvi::test
{
namespace
{
::Window windowOf (juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
}
}

bool runMessageLoopUntilXIsQuiet (int quietMs, int timeLimitMs)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto start = juce::Time::getMillisecondCounter();
    auto quietSince = start;
    auto lastRequest = NextRequest (display);

    while (juce::Time::getMillisecondCounter() - start < (juce::uint32) timeLimitMs)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // Quiet: JUCE sent the server nothing (a paint, say, whose completion would come back as
        // an event), and nothing came to read.
        bool waiting = false, busy = false;

        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            pollfd socket { ConnectionNumber (display), POLLIN, 0 };
            waiting = XEventsQueued (display, QueuedAlready) > 0;
            busy = waiting || NextRequest (display) != lastRequest || poll (&socket, 1, 0) > 0;
            lastRequest = NextRequest (display);
        }

        // Events that already wait in Xlib's queue would wait for ever: JUCE is handed them here,
        // so that none of the window's own is left behind.
        if (waiting)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));

        const auto now = juce::Time::getMillisecondCounter();

        if (busy)
            quietSince = now;
        else if (now - quietSince >= (juce::uint32) quietMs)
            return true;
    }

    return false;
}

bool sendClick (juce::ComponentPeer& peer, juce::Point<int> position, int button)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    const auto window = windowOf (peer);
    const unsigned int buttonMasks[] = { Button1Mask, Button2Mask, Button3Mask };
    bool sent = true;

    for (const auto type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        auto& b = event.xbutton;
        b.type = type;
        b.display = display;
        b.window = window;
        b.root = DefaultRootWindow (display);
        b.subwindow = None;
        b.time = CurrentTime;
        b.x = position.x;
        b.y = position.y;
        b.state = type == ButtonRelease ? buttonMasks[button - 1] : 0;
        b.button = (unsigned int) button;
        b.same_screen = True;

        const long mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
        sent = XSendEvent (display, window, False, mask, &event) != 0 && sent;
    }

    XSync (display, False);
    XCloseDisplay (display);
    return sent;
}

bool readAheadOfJuce (juce::ComponentPeer& peer, int timeLimitMs)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeLimitMs;

    struct Wanted
    {
        ::Window window;
        bool found;
    } wanted { windowOf (peer), false };

    // The predicate only looks: it never matches, so XCheckIfEvent takes nothing out of the
    // queue, but it reads what the socket holds into the queue before it looks.
    const auto look = [] (::Display*, XEvent* event, XPointer argument) -> Bool
    {
        auto* w = reinterpret_cast<Wanted*> (argument);
        w->found = w->found || (event->type == ButtonRelease && event->xany.window == w->window);
        return False;
    };

    while (! wanted.found && juce::Time::getMillisecondCounter() < deadline)
    {
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XEvent unused;
            XCheckIfEvent (display, &unused, look, reinterpret_cast<XPointer> (&wanted));
        }

        if (! wanted.found)
            juce::Thread::sleep (1);
    }

    return wanted.found;
}

}   // namespace zuvi::test
