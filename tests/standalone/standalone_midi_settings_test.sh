#!/usr/bin/env bash
# The standalone program keeps the MIDI inputs chosen in its settings: given settings in which a
# MIDI input was ticked (a keyboard that is not plugged in now: this machine has no MIDI
# devices), the program opens, and when its close button ends it, the settings it saves
# (~/.config/zuvi/zuviChord2.settings, rewritten with the instrument's state) still name that
# input, so that it is used again once it is back.
#   standalone_midi_settings_test.sh <path of the zuviChord2 program>
set -u
program="$1"
work="$(mktemp -d)"
export HOME="$work/home"
settings="$HOME/.config/zuvi/zuviChord2.settings"
mkdir -p "$(dirname "$settings")"

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run)"
command -v xmllint >/dev/null || fail "missing xmllint (apt-get install libxml2-utils)"

# JUCE's device manager keeps its setup as XML in the value "audioSetup"; each ticked MIDI input
# is a MIDIINPUT element with the device's name and identifier.
cat > "$settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="ALSA" audioOutputDeviceName="" audioInputDeviceName="">
      <MIDIINPUT name="zuvi check keyboard" identifier="zuvi-check-keyboard-1"/>
    </DEVICESETUP>
  </VALUE>
</PROPERTIES>
XML

"$program" > "$work/program.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 150); do
    window="$(xdotool search --name '^zuviChord2$' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.2
done
[ -n "$window" ] || fail "no window titled zuviChord2"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The close button sits at the right end of the title bar.
xdotool mousemove $((X + WIDTH - 16)) $((Y + 13)) click 1
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the close button did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

grep -q 'name="filterState"' "$settings" || fail "the program did not save its settings"
kept="$(xmllint --xpath 'string(//VALUE[@name="audioSetup"]/DEVICESETUP/MIDIINPUT[@identifier="zuvi-check-keyboard-1"]/@name)' "$settings" 2>/dev/null)"
[ "$kept" = "zuvi check keyboard" ] || { cat "$settings"; fail "the saved settings lost the chosen MIDI input"; }

rm -rf "$work"
echo "PASS"
