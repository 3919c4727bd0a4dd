#pragma once

#include <vector>

namespace zuvi::test
{

/** The X11 side of the tests that open real windows (the unit tests and the test host).

    JUCE installs its X error handler only inside a full JUCE application, and a bare X server
    (Xvfb without a window manager) lacks the window-manager atoms that JUCE looks up without
    creating them; together these can end the process with a BadAtom error as soon as a window
    opens. prepare() fixes both for every X connection in the process, the plug-ins' included:
    it creates those atoms and installs an error handler that counts the error and carries on,
    printing each kind of error (error code and request) the first time it happens.

    It also lists X windows, so that a test can see what a plug-in put into a host window.
*/
class XDisplaySupport
{
public:
    /** Call before the first window opens, best first thing in main. Safe to call again.
        Returns false (and does nothing else) when there is no X display to talk to. */
    static bool prepare();

    /** True once prepare() found a display. */
    static bool hasDisplay();

    /** X errors logged since prepare(). */
    static int getNumErrors();

    /** One X window below a given window. */
    struct WindowInfo
    {
        unsigned long id = 0;
        unsigned long parent = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool viewable = false;

        bool operator== (const WindowInfo& other) const
        {
            return id == other.id && parent == other.parent && x == other.x && y == other.y
                && width == other.width && height == other.height && viewable == other.viewable;
        }
    };

    /** Every window below `window` (children, grandchildren, ...), parents before children. */
    static std::vector<WindowInfo> listDescendants (unsigned long window);

    /** The root window of the default screen (0 without a display). */
    static unsigned long getRootWindow();

    /** The part of `window`'s id that names the X client connection that created it. */
    static unsigned long getClientPart (unsigned long window);
};

} // namespace zuvi::test
