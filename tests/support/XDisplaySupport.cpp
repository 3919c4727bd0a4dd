#include "tests/support/XDisplaySupport.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <tuple>

// Last: Xlibint.h defines min and max as macros.
#include <X11/Xlib.h>
#include <X11/Xlibint.h> // the connection's resource id mask

namespace zuvi::test
{

namespace
{
    // Our own connection, kept open for the life of the process: it owns nothing JUCE needs,
    // but the atoms it creates must stay, and the window listing uses it.
    Display* display = nullptr;
    std::atomic<int> numErrors { 0 };

    // Counts every error; prints each kind (error code, request, minor request) once, so that a
    // repeated harmless error does not bury the test log.
    int logXError (Display* errorDisplay, XErrorEvent* event)
    {
        ++numErrors;

        static std::mutex printedLock;
        static std::set<std::tuple<int, int, int>> printed;

        {
            const std::lock_guard<std::mutex> lock (printedLock);

            if (! printed.insert ({ event->error_code, event->request_code, event->minor_code }).second)
                return 0;
        }

        char text[128] = {};
        XGetErrorText (errorDisplay, event->error_code, text, (int) sizeof (text));
        std::fprintf (stderr, "[tests] X error ignored: %s (request %d.%d, resource 0x%lx); "
                              "further errors of this kind are counted, not printed\n",
                      text, (int) event->request_code, (int) event->minor_code, event->resourceid);
        return 0;
    }

    // The atoms JUCE (in the host and in the plug-ins) looks up only if they already exist.
    // A window manager would have made them; on a bare server nobody has.
    constexpr const char* windowManagerAtoms[] =
    {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS"
    };
}

bool XDisplaySupport::prepare()
{
    if (display != nullptr)
        return true;

    // The VST2 plug-in runs its own message thread, so several threads use Xlib at once.
    XInitThreads();
    XSetErrorHandler (logXError);

    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (auto* name : windowManagerAtoms)
        XInternAtom (display, name, False);

    XSync (display, False);
    return true;
}

bool XDisplaySupport::hasDisplay()     { return display != nullptr; }
int XDisplaySupport::getNumErrors()    { return numErrors.load(); }

XDisplaySupport::WindowId XDisplaySupport::getRootWindow()
{
    return display != nullptr ? DefaultRootWindow (display) : 0;
}

std::vector<XDisplaySupport::WindowInfo> XDisplaySupport::listDescendants (WindowId window)
{
    std::vector<WindowInfo> result;

    if (display == nullptr)
        return result;

    XSync (display, False);

    std::vector<Window> toVisit { window };

    for (size_t next = 0; next < toVisit.size(); ++next)
    {
        const auto parent = toVisit[next];

        Window root = 0, parentOfParent = 0;
        Window* children = nullptr;
        unsigned int numChildren = 0;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &numChildren) == 0)
            continue;

        for (unsigned int i = 0; i < numChildren; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) == 0)
                continue;

            result.push_back ({ children[i], parent, attributes.x, attributes.y, attributes.width, attributes.height,
                                attributes.map_state == IsViewable });
            toVisit.push_back (children[i]);
        }

        if (children != nullptr)
            XFree (children);
    }

    return result;
}

XDisplaySupport::WindowId XDisplaySupport::getClientPart (WindowId window)
{
    // Every client's resource ids share the server's mask; what is left is the client's base.
    if (display == nullptr)
        return 0;

    return window & ~display->resource_mask;
}

XDisplaySupport::ScreenArea XDisplaySupport::getScreenArea (WindowId window)
{
    if (display == nullptr)
        return {};

    XWindowAttributes attributes {};
    int x = 0, y = 0;
    Window child = 0;

    if (XGetWindowAttributes (display, window, &attributes) == 0
        || ! XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child))
        return {};

    return { x, y, attributes.width, attributes.height };
}

} // namespace zuvi::test
