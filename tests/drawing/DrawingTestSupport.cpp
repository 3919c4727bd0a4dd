/*
 * Lets tests drive JUCE components and judge their pixels with no user at the screen. Mouse events
 * are built by hand for a component's callbacks, and results that arrive later are awaited by
 * pumping the message loop. The display setup runs once per process and has to come before the
 * first real window, which relies on its atoms and error handler.
 */
#include "DrawingTestSupport.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace zuvi::test
{

juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys modifiers)
{
    // One time and one position serve both the event and its mouse-down, so it reads as a single
    // click without a drag.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                             1, false);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeLimitMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeLimitMs;

    // A condition that already holds returns without dispatching anything. The 5 ms slices keep
    // the wait short once it becomes true.
    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    // Asked again because the last slice may have fulfilled it, so the condition must tolerate
    // repeated calls.
    return condition();
}

namespace
{
    // Xlib is reached the way JUCE reaches it, through the shared library, so the tests need
    // no link-time dependency on it; both then share one instance of the library.
    using XErrorHandlerFn = int (*) (void*, void*);

    // Xlib's default handler ends the process; it ignores the value returned here.
    int logXError (void*, void*)
    {
        std::fprintf (stderr, "[drawing tests] X error ignored\n");
        return 0;
    }
}

bool prepareDisplayForWindows()
{
    // The static runs the setup on the first call only, and a failure is remembered as well.
    static const bool prepared = []
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return false;

        auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (xlib == nullptr)
            return false;

        auto openDisplay = reinterpret_cast<void* (*) (const char*)> (dlsym (xlib, "XOpenDisplay"));
        auto internAtom  = reinterpret_cast<unsigned long (*) (void*, const char*, int)> (dlsym (xlib, "XInternAtom"));
        auto sync        = reinterpret_cast<int (*) (void*, int)> (dlsym (xlib, "XSync"));
        auto setHandler  = reinterpret_cast<XErrorHandlerFn (*) (XErrorHandlerFn)> (dlsym (xlib, "XSetErrorHandler"));

        if (openDisplay == nullptr || internAtom == nullptr || sync == nullptr || setHandler == nullptr)
            return false;

        setHandler (logXError);

        // Kept open (and reachable) for the life of the process, so that the atoms stay.
        static auto* display = openDisplay (nullptr);

        if (display == nullptr)
            return false;

        // The final 0 asks the server to create an atom that does not exist yet.
        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                            "_NET_WM_STATE_HIDDEN", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS" })
            internAtom (display, name, 0);

        // Waits until the server has handled the requests, so the atoms exist before a window is
        // made.
        sync (display, 0);
        return true;
    }();

    return prepared;
}

juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance)
{
    // The limit is inclusive: at tolerance 2, 253 matches 255 and 252 does not.
    const auto close = [tolerance] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= tolerance; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed())
        && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
}

} // namespace zuvi::test
