#!/usr/bin/env bash
# The Windows standalone program under Wine, on a real (virtual) display: it starts, opens its
# window, and its close button ends it cleanly, having saved its settings in the Wine prefix.
#   windows_standalone_smoke_test.sh <tools/wine-run.sh> <wine prefix> <path of zuviChord2.exe>
set -u
wine_run="$1"
prefix="$2"
program="$3"
work="$(mktemp -d)"

fail() {
    echo "FAIL: $*"
    [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
    exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run)"

# JUCE writes the settings file only when it differs from what is there: start without one.
find "$prefix/drive_c/users" -name zuviChord2.settings -delete 2>/dev/null
bash "$wine_run" --prefix "$prefix" "$program" > "$work/program.log" 2>&1 &
pid=$!

# Generous: the first run makes the Wine prefix (about 20 s) before the program starts.
window=""
for _ in $(seq 1 600); do
    window="$(xdotool search --onlyvisible --name '^zuviChord2$' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.2
done
[ -n "$window" ] || fail "no window titled zuviChord2"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -ge 647 ] && [ "$HEIGHT" -ge 400 ] || fail "window of ${WIDTH}x${HEIGHT} is smaller than the editor"

shown() { xdotool search --onlyvisible --name '^zuviChord2$' 2>/dev/null | grep -qx "$window"; }

# JUCE draws the window's own title bar, its close button at the right end. The program closes
# its window as it ends: first wait for the window to go (the click was taken), then for the
# program to end, each within a generous bound (a busy machine), saying which one did not come.
xdotool mousemove $((X + WIDTH - 16)) $((Y + 13)) click 1
for _ in $(seq 1 600); do
    shown || break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
shown && fail "the close button did not close the window: still shown a minute after the click"
for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the close button closed the window, but the program did not end within a minute"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# %APPDATA%\zuvi\zuviChord2.settings, as a Windows program keeps its settings.
settings="$(find "$prefix/drive_c/users" -path "*/AppData/Roaming/zuvi/zuviChord2.settings" 2>/dev/null | head -1)"
[ -n "$settings" ] || fail "no settings saved in %APPDATA%\\zuvi under $prefix/drive_c/users"
grep -q "filterState" "$settings" || fail "the settings in $settings hold no processor state"

rm -rf "$work"
echo "PASS"
