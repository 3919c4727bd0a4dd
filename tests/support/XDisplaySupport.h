#pragma once

#include <cstdint>
#include <vector>

namespace zuvi::test
{

/** The display of the tests that open real windows (the unit tests and the test host), and the
    questions they ask about its windows.

    Two implementations, chosen at compile time: XDisplaySupport.cpp talks to the X server with
    Xlib; XDisplaySupport_Windows.cpp answers the same questions with Win32 calls, for the
    Windows build run under Wine (whose windows are X windows too, but are known to a Windows
    program only as HWNDs). Window ids are X window ids or HWNDs accordingly.

    On X, JUCE installs its X error handler only inside a full JUCE application, and a bare X
    server (Xvfb without a window manager) lacks the window-manager atoms that JUCE looks up
    without creating them; together these can end the process with a BadAtom error as soon as a
    window opens. prepare() fixes both for every X connection in the process, the plug-ins'
    included: it creates those atoms and installs an error handler that counts the error and
    carries on, printing each kind of error (error code and request) the first time it happens.
*/
class XDisplaySupport
{
public:
    /** An X window id, or an HWND on Windows. */
    using WindowId = std::uintptr_t;

    /** Call before the first window opens, best first thing in main. Safe to call again.
        Returns false (and does nothing else) when there is no display to talk to. */
    static bool prepare();

    /** True once prepare() found a display. */
    static bool hasDisplay();

    /** X errors logged since prepare() (always 0 on Windows, where there are none to catch). */
    static int getNumErrors();

    /** One window below a given window. */
    struct WindowInfo
    {
        WindowId id = 0;
        WindowId parent = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool viewable = false;

        bool operator== (const WindowInfo& other) const
        {
            return id == other.id && parent == other.parent && x == other.x && y == other.y
                && width == other.width && height == other.height && viewable == other.viewable;
        }
    };

    /** Every window below `window` (children, grandchildren, ...), parents before children. */
    static std::vector<WindowInfo> listDescendants (WindowId window);

    /** The root window of the default screen (on Windows the desktop window; 0 without a
        display). */
    static WindowId getRootWindow();

    /** What names the maker of a window: on X the part of its id that names the client
        connection that created it; on Windows the module (program or DLL) that registered its
        window class. A plug-in's JUCE makes its windows on its own X connection, or from its
        own DLL, so this tells them from the host's. */
    static WindowId getClientPart (WindowId window);

    /** A window below `hostWindow` of exactly `width` x `height` pixels, shown, and made by
        another client than `hostWindow` (see getClientPart): where a plug-in draws its editor
        inside a host's window. An id of 0 when there is none. */
    static WindowInfo findWindowOfAnotherClient (WindowId hostWindow, int width, int height)
    {
        const auto hostClient = getClientPart (hostWindow);

        for (const auto& window : listDescendants (hostWindow))
            if (window.viewable && getClientPart (window.id) != hostClient && window.width == width
                && window.height == height)
                return window;

        return {};
    }

    /** Where a window's drawable area lies on the screen, in the X root window's coordinates.
        (Under Wine without a virtual desktop, Windows screen coordinates are X root
        coordinates.) */
    struct ScreenArea
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static ScreenArea getScreenArea (WindowId window);
};

} // namespace zuvi::test
