#!/usr/bin/env bash
# The standalone program on a real display, as a musician meets it: it opens its window, a chord
# button plays under real X mouse events without the program failing (there is no audio device
# under Xvfb, so its own clock runs the processor), and its close button ends it cleanly, having
# saved its settings, with the instrument's state, in ~/.config/zuvi.
#   standalone_smoke_test.sh <path of the zuviChord2 program>
set -u
program="$1"
work="$(mktemp -d)"
export HOME="$work/home"
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; exit 1; }
# shellcheck source=standalone_window.sh
source "$(dirname "$0")/standalone_window.sh"

[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run)"

start_program_window
[ "$WIDTH" -ge 647 ] && [ "$HEIGHT" -ge 400 ] || fail "window of ${WIDTH}x${HEIGHT} is smaller than the editor"

# The window's title bar is 28 pixels high, the editor's menu bar 30; the second column of chord
# buttons spans the second quarter of the width. Hover, press and release one of its slots.
x=$((X + 647 * 3 / 8))
y=$((Y + 28 + 30 + 368 * 3 / 14))
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended after a chord press"

close_program_window
[ -s "$HOME/.config/zuvi/zuviChord2.settings" ] || fail "no settings in ~/.config/zuvi/zuviChord2.settings"
grep -q "filterState" "$HOME/.config/zuvi/zuviChord2.settings" || fail "the settings hold no processor state"
# The instrument's own state (the window's settings as XML, in JUCE's encoding) is kept there too:
# far longer than the few characters of an empty one.
state="$(grep -o 'name="filterState" val="[^"]*"' "$HOME/.config/zuvi/zuviChord2.settings" | sed 's/.*val="//; s/"$//')"
[ "${#state}" -gt 200 ] || fail "the kept processor state is empty (${#state} characters)"

rm -rf "$work"
echo "PASS"
