#!/usr/bin/env bash
# Checks both plug-ins with Ardour's plug-in scanners (Debian package "ardour"): a host that
# shares no code with ours, our VST2 interface declarations included. Each scanner loads the
# plug-in the way Ardour does and saves what it found as XML; this script compares that with
# the plug-ins' identity.
#
#   tools/check-ardour-scan.sh <abs. path of zuviChord2_vst3.vst3> <abs. path of zuviChord2_vst2.so>
#
# Exit status: 0 when both scans match, 1 when something differs, 2 on wrong use.
# ARDOUR_LIB_DIR overrides where the scanners live (default /usr/lib/ardour7).
# The set-up shared with the other Ardour checks is tools/ardour-common.sh.

set -u
source "$(dirname "$0")/ardour-common.sh"

ardour_begin "<absolute path of zuviChord2_vst3.vst3> <absolute path of zuviChord2_vst2.so>" 2 "$@"
readonly vst3_bundle="$1" vst2_library="$2"
ardour_require_plugin "$vst3_bundle" "$vst2_library"
ardour_require_tools "$ardour_lib_dir/ardour-vst3-scanner" "$ardour_lib_dir/ardour-vst-scanner" xmllint

# scan <scanner> <kind: VST3|VST2> <plug-in path>: runs the scanner and prints the path of the
# cache file it saved, or nothing when the scan failed (the scanners exit 0 either way).
scan() {
    ardour_scan "$1" "$3" | sed -n "s/^.*Saved $2 plugin cache to //p" | tail -n 1
}

# attribute <cache file> <xpath of an attribute>
attribute() {
    xmllint --xpath "string($2)" "$1" 2>/dev/null
}

# expect <kind> <cache file> <element> <attribute> <expected value>
expect() {
    local kind="$1" cache="$2" element="$3" name="$4" expected="$5" actual
    actual="$(attribute "$cache" "/*/$element/@$name")"
    [ "$actual" = "$expected" ] || fail "$kind: Ardour read $name=\"$actual\", expected \"$expected\""
}

# check <kind> <cache file> <info element> <path attribute> <plug-in path> then pairs of
# attribute and expected value.
check() {
    local kind="$1" cache="$2" element="$3" path_attribute="$4" path="$5"
    shift 5

    if [ -z "$cache" ] || [ ! -f "$cache" ]; then
        fail "$kind: the scanner did not save a plug-in cache (no \"Saved $kind plugin cache\" line)"
        return
    fi

    local count
    count="$(attribute "$cache" "count(/*/$element)")"
    [ "$count" = "1" ] || { fail "$kind: $count $element entries in $cache, expected 1"; return; }

    expect "$kind" "$cache" "." "$path_attribute" "$path"

    while [ $# -ge 2 ]; do
        expect "$kind" "$cache" "$element" "$1" "$2"
        shift 2
    done

    echo "$kind: $(xmllint --xpath "/*/$element" "$cache" 2>/dev/null)"
}

# Four-character codes as Ardour prints them: VST3 class ids in hex, VST2 ids in decimal.
hex_code() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'; }
decimal_code() { printf '%d' "0x$(hex_code "$1")"; }

# JUCE's VST3 wrapper builds the class id from two fixed words and the manufacturer and
# plug-in codes.
readonly vst3_class_id="ABCDEF019182FAEB$(hex_code zuvi)$(hex_code Sk1b)"

vst3_cache="$(scan ardour-vst3-scanner VST3 "$vst3_bundle")"
check VST3 "$vst3_cache" VST3Info bundle "$vst3_bundle" \
    uid "$vst3_class_id" \
    name zuviChord2 \
    vendor zuvi \
    version 2.0.0 \
    category "Instrument|Synth" \
    n_inputs 0 \
    n_outputs 2 \
    n_aux_inputs 0 \
    n_aux_outputs 0 \
    n_midi_inputs 1 \
    n_midi_outputs 1

# For VST2, Ardour leaves the version empty whatever the plug-in reports, and gives every
# instrument a MIDI input of its own accord (the test host asks the plug-in itself whether it
# takes MIDI input); neither field says anything about the plug-in, so neither is checked.
vst2_cache="$(scan ardour-vst-scanner VST2 "$vst2_library")"
check VST2 "$vst2_cache" VST2Info binary "$vst2_library" \
    id "$(decimal_code Skkh)" \
    name zuviChord2 \
    creator zuvi \
    category Instrument \
    is_instrument 1 \
    n_inputs 0 \
    n_outputs 2 \
    n_midi_inputs 1 \
    n_midi_outputs 1 \
    has_editor 1

if [ "$failures" -ne 0 ]; then
    echo "Ardour's scanners disagree with the plug-ins' identity in $failures place(s)" >&2
    exit 1
fi

echo "Ardour's scanners list both plug-ins as zuviChord2 by zuvi, an instrument with 2 outputs, MIDI in and MIDI out"
