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
# shellcheck source=standalone_window.sh
source "$(dirname "$0")/standalone_window.sh"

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

start_program_window

close_program_window

grep -q 'name="filterState"' "$settings" || fail "the program did not save its settings"
kept="$(xmllint --xpath 'string(//VALUE[@name="audioSetup"]/DEVICESETUP/MIDIINPUT[@identifier="zuvi-check-keyboard-1"]/@name)' "$settings" 2>/dev/null)"
[ "$kept" = "zuvi check keyboard" ] || { cat "$settings"; fail "the saved settings lost the chosen MIDI input"; }

rm -rf "$work"
echo "PASS"
