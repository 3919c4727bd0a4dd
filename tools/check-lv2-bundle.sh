#!/usr/bin/env bash
# Checks the LV2 bundle with readers that share no code with ours (Debian packages "serdi" and
# "lilv-utils"):
#   - serdi parses every .ttl of the bundle without an error or warning;
#   - in what serdi read: version 2.0.0, and MIDI events on the input and the output port;
#   - lv2ls lists the URI once, with LV2_PATH at the bundle's folder;
#   - lv2info shows the name, vendor and class, two audio outputs and no audio input, an atom
#     input and an atom output, and the editor as an X11 UI, all from this bundle.
#
#   tools/check-lv2-bundle.sh <abs. path of zuviChord2_lv2.lv2> <plug-in URI>
#
# Exit status: 0 when everything matches, 1 when something differs, 2 on wrong use.

set -u

usage() {
    echo "usage: $0 <absolute path of zuviChord2_lv2.lv2> <plug-in URI>" >&2
    exit 2
}

[ $# -eq 2 ] || usage
readonly bundle="${1%/}" uri="$2"
case "$bundle" in /*) ;; *) echo "not an absolute path: $bundle" >&2; usage ;; esac
[ -d "$bundle" ] || { echo "no such bundle: $bundle" >&2; exit 2; }

for tool in serdi lv2ls lv2info; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install serdi lilv-utils)" >&2; exit 2; }
done

readonly lv2="http://lv2plug.in/ns/lv2core#"
readonly rdf_type="<http://www.w3.org/1999/02/22-rdf-syntax-ns#type>"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_equal <what> <actual> <expected>
expect_equal() {
    [ "$2" = "$3" ] || fail "$1: \"$2\", expected \"$3\""
}

# --- serdi -------------------------------------------------------------------------------------

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
turtle_files=("$bundle"/*.ttl)
[ ${#turtle_files[@]} -gt 0 ] || fail "no .ttl file in $bundle"

for file in "${turtle_files[@]}"; do
    name="$(basename "$file")"
    serdi -i turtle -o ntriples "$file" "file://$file" > "$work/$name.nt" 2> "$work/$name.err"
    status=$?
    triples="$(grep -c . "$work/$name.nt")"
    echo "serdi: $name: status $status, $triples triples"
    sed "s/^/[serdi $name] /" "$work/$name.err" >&2
    [ $status -eq 0 ] || fail "serdi could not parse $name (status $status)"
    [ -s "$work/$name.err" ] && fail "serdi complained about $name"
    [ "$triples" -gt 0 ] || fail "serdi read no triples from $name"
done

if [ -f "$work/dsp.ttl.nt" ]; then
    revision="$(sed -n 's|^.* <http://usefulinc.com/ns/doap#revision> "\(.*\)" \.$|\1|p' "$work/dsp.ttl.nt")"
    expect_equal "doap:revision in dsp.ttl" "$revision" "2.0.0"

    # The direction of every port that declares MIDI events.
    midi_ports="$(
        for node in $(awk '$2 == "<http://lv2plug.in/ns/ext/atom#supports>" && $3 == "<http://lv2plug.in/ns/ext/midi#MidiEvent>" { print $1 }' "$work/dsp.ttl.nt"); do
            awk -v node="$node" -v type="$rdf_type" -v lv2="$lv2" \
                '$1 == node && $2 == type && ($3 == "<" lv2 "InputPort>" || $3 == "<" lv2 "OutputPort>") { sub(/.*#/, "", $3); sub(/>/, "", $3); print $3 }' \
                "$work/dsp.ttl.nt"
        done | sort | tr '\n' ' ' | sed 's/ $//')"
    echo "serdi: ports with MIDI events: ${midi_ports:-none}"
    expect_equal "ports with MIDI events" "$midi_ports" "InputPort OutputPort"
else
    fail "the bundle has no dsp.ttl"
fi

# --- lilv --------------------------------------------------------------------------------------

# Our folder first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
export LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2"

listed="$(lv2ls 2>"$work/lv2ls.err" | grep -cxF "$uri")"
sed 's/^/[lv2ls] /' "$work/lv2ls.err" >&2
echo "lv2ls: $uri listed $listed time(s)"
expect_equal "times lv2ls lists $uri" "$listed" "1"

lv2info "$uri" > "$work/lv2info.txt" 2> "$work/lv2info.err"
status=$?
sed 's/^/[lv2info] /' "$work/lv2info.err" >&2
[ $status -eq 0 ] || fail "lv2info $uri failed (status $status)"

# field <label>: the value lv2info prints after "<label>:" at the plug-in level.
field() {
    sed -n "s/^\t$1: *//p" "$work/lv2info.txt" | head -n 1
}

expect_equal "lv2info Name" "$(field Name)" "zuviChord2"
expect_equal "lv2info Author" "$(field Author)" "zuvi"
expect_equal "lv2info Class" "$(field Class)" "Instrument Plugin"
expect_equal "lv2info Bundle" "$(field Bundle)" "file://$bundle/"

# The UIs section: each UI's URI, then its Class, Binary and Bundle.
ui_classes="$(awk -v ui="$uri:UI" '
    /^\tUIs:/ { inside = 1; next }
    inside && /^\t[^\t]/ { inside = 0 }
    inside && $1 == ui { current = 1; next }
    inside && current && $1 == "Class:" { print $2; current = 0 }' "$work/lv2info.txt")"
echo "lv2info: UI $uri:UI of class ${ui_classes:-none}"
expect_equal "class of the UI $uri:UI" "$ui_classes" "http://lv2plug.in/ns/extensions/ui#X11UI"

# One line per port: its types, short names sorted ("AudioPort OutputPort").
awk '
    function flush() { if (types != "") print types; types = "" }
    function add(uri) { sub(/.*#/, "", uri); types = types (types == "" ? "" : " ") uri }
    /^\tPort [0-9]+:/ { flush(); in_port = 1; in_type = 0; next }
    in_port && /^\t\tType:/ { in_type = 1; add($2); next }
    in_port && in_type && /^\t\t +[a-z]+:/ { add($1); next }
    { in_type = 0 }
    END { flush() }' "$work/lv2info.txt" |
    while read -r a b; do printf '%s\n' "$a $b" | tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ $/\n/'; done \
    > "$work/ports.txt"

count_ports() { grep -cxF "$1" "$work/ports.txt"; }

echo "lv2info: ports: $(count_ports "AudioPort OutputPort") audio out, $(count_ports "AudioPort InputPort") audio in," \
     "$(count_ports "AtomPort OutputPort") atom out, $(count_ports "AtomPort InputPort") atom in," \
     "$(count_ports "ControlPort OutputPort") control out, $(count_ports "ControlPort InputPort") control in"
expect_equal "audio output ports" "$(count_ports "AudioPort OutputPort")" "2"
expect_equal "audio input ports" "$(count_ports "AudioPort InputPort")" "0"
expect_equal "atom output ports" "$(count_ports "AtomPort OutputPort")" "1"
expect_equal "atom input ports" "$(count_ports "AtomPort InputPort")" "1"

if [ "$failures" -ne 0 ]; then
    sed 's/^/[lv2info] /' "$work/lv2info.txt" >&2
    echo "serdi and lilv disagree with the LV2 bundle in $failures place(s)" >&2
    exit 1
fi

echo "serdi parses the bundle; lv2ls and lv2info find $uri: zuviChord2 by zuvi, an instrument with" \
     "2 audio outputs, MIDI in and out, and an X11 UI"
