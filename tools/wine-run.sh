#!/usr/bin/env bash
# Runs a program of the Windows build under Wine (Debian's wine64), in a Wine prefix of its own:
#
#   tools/wine-run.sh --prefix <folder> <program.exe> [arguments...]
#
# The prefix is made on first use (about 20 s); runs that start at the same time wait for that
# instead of making it twice. Wine's own messages are silenced, and it is asked not to offer
# to download Mono or Gecko, which nothing here needs.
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

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-run: making the Wine prefix $WINEPREFIX" >&2
        "$wine" wineboot --init >/dev/null 2>&1
        "$wineserver" --wait
    fi
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
