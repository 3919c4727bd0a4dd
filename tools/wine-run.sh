#!/usr/bin/env bash
# Runs a program of the Windows build under Wine (Debian's wine64), in a Wine prefix of its own:
#
#   tools/wine-run.sh --prefix <folder> <program.exe> [arguments...]
#
# The prefix is made on first use (about 20 s); runs that start at the same time wait for that
# instead of making it twice. Wine's own messages are silenced, and it is asked not to offer
# to download Mono or Gecko, which nothing here needs.
#
# The programs run on a display without a window manager (xvfb-run). Wine's X11 driver by default
# hands its windows to a window manager, and each time such a window is hidden or closed it waits
# for the window manager's answer, which never comes there: 2 s per window ("wait_for_withdrawn_state
# ... wait timed out" under WINEDEBUG=fixme+event). A JUCE window is five of them (itself and the
# four of its drop shadow), so every window closed cost 10 s. The prefix is told that no window
# manager looks after its windows (the X11 driver's "Managed" setting); Wine then places them
# itself, as it does for menus and tooltips.
set -euo pipefail

if [ "${1:-}" != "--prefix" ] || [ $# -lt 3 ]; then
    echo "usage: $0 --prefix <wine prefix folder> <program.exe> [arguments...]" >&2
    exit 2
fi

export WINEPREFIX="$2"
shift 2

export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

unmanaged='"Managed"="N"'

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-run: making the Wine prefix $WINEPREFIX" >&2
        "$wine" wineboot --init >/dev/null 2>&1
        "$wineserver" --wait
    fi
    if ! grep -qxF "$unmanaged" "$WINEPREFIX/user.reg" 2>/dev/null; then
        "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        "$wineserver" --wait
        grep -qxF "$unmanaged" "$WINEPREFIX/user.reg" || {
            echo "wine-run: could not set the X11 driver's Managed=N in $WINEPREFIX" >&2
            exit 1
        }
    fi
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
