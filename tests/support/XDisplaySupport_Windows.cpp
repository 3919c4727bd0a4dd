// The Windows side of XDisplaySupport (see its header): the same questions about windows,
// answered with Win32 calls. Under Wine these windows are X windows too, but a Windows program
// knows them only as HWNDs, and Wine keeps the display's set-up to itself.

#include "tests/support/XDisplaySupport.h"

#include <windows.h>

namespace zuvi::test
{

namespace
{
bool prepared = false;

HWND toHandle (XDisplaySupport::WindowId window)
{
    return reinterpret_cast<HWND> (window);
}

XDisplaySupport::WindowId toId (HWND window)
{
    return reinterpret_cast<XDisplaySupport::WindowId> (window);
}
}

bool XDisplaySupport::prepare()
{
    prepared = GetDesktopWindow() != nullptr;
    return prepared;
}

bool XDisplaySupport::hasDisplay() { return prepared; }
int XDisplaySupport::getNumErrors() { return 0; }

XDisplaySupport::WindowId XDisplaySupport::getRootWindow()
{
    return toId (GetDesktopWindow());
}

std::vector<XDisplaySupport::WindowInfo> XDisplaySupport::listDescendants (WindowId window)
{
    std::vector<WindowInfo> result;
    std::vector<HWND> toVisit { toHandle (window) };

    for (size_t next = 0; next < toVisit.size(); ++next)
    {
        const auto parent = toVisit[next];

        for (auto child = GetWindow (parent, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
        {
            RECT rect {};

            if (! GetWindowRect (child, &rect))
                continue;

            result.push_back ({ toId (child), toId (parent), (int) rect.left, (int) rect.top,
                                (int) (rect.right - rect.left), (int) (rect.bottom - rect.top),
                                IsWindowVisible (child) != FALSE });
            toVisit.push_back (child);
        }
    }

    return result;
}

XDisplaySupport::WindowId XDisplaySupport::getClientPart (WindowId window)
{
    // The module whose window class the window is of: JUCE registers its class with the module
    // it is compiled into, the program's or the plug-in DLL's.
    return (WindowId) GetClassLongPtrW (toHandle (window), GCLP_HMODULE);
}

XDisplaySupport::ScreenArea XDisplaySupport::getScreenArea (WindowId window)
{
    RECT client {};
    POINT origin {};

    if (! GetClientRect (toHandle (window), &client) || ! ClientToScreen (toHandle (window), &origin))
        return {};

    return { (int) origin.x, (int) origin.y, (int) (client.right - client.left), (int) (client.bottom - client.top) };
}

}   // namespace zuvi::test
