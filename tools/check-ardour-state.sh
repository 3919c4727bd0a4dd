#!/usr/bin/env bash
# Checks that Ardour (Debian package "ardour") saves a project holding the LV2 instrument and
# reloads it with the instrument's state. Ardour's Lua cannot drive the plug-in's window, so the
# state comes in as an LV2 preset (a bundle of our own on LV2_PATH, holding a known state the way
# JUCE's LV2 wrapper stores it: the processor's XML, in JUCE's binary wrapping, in JUCE's base64,
# as the property <URI>:StateString):
#
#   1. a headless Lua session loads the plug-in by URI with that preset, and saves the session;
#      Ardour asks the plug-in for its state and writes it into the session folder
#      (plugins/<id>/state<n>/state.ttl, named by the processor's <lv2 state-dir> in the
#      .ardour file). That state must hold every value of the known state: the plug-in took the
#      preset and gives it back.
#   2. a second session loads the saved one (Ardour restores the plug-in's state into a new
#      instance) and saves it as snapshot "reloaded": Ardour asks the new instance for its state
#      again, writes it into a new state folder when it differs from the one restored, and else
#      names the restored folder again. The state that snapshot names must be byte for byte the
#      one saved in step 1.
#   3. as a control that step 2 sees the new instance's answer and not merely what Ardour kept,
#      the same session then loads a second preset and saves snapshot "changed", which must name
#      a new state folder holding that preset's values.
#
#   tools/check-ardour-state.sh <abs. path of zuviChord2_lv2.lv2> <plug-in URI>
#
# Exit status: 0 when the state comes back, 1 when something differs, 2 on wrong use.

set -u
source "$(dirname "$0")/ardour-common.sh"

ardour_begin "<absolute path of zuviChord2_lv2.lv2> <plug-in URI>" 2 "$@"
readonly bundle="$1" uri="$2"
ardour_require_plugin "$bundle"
[ -d "$bundle" ] || { echo "no such bundle: $bundle" >&2; exit 2; }
ardour_require_tools ardour7-lua python3 xmllint
readonly work="$ardour_work"

# The known state: nothing in it is a new instance's default. Panel 0 is the default mode's,
# panel 1 the circle of fifth mode's; mode 1 shows the circle.
cat > "$work/known-state.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<zuviChord2State version="1" mode="1" width="700" height="450">
  <Panel index="0" mainKey="7" chordRoot="62" chordType="min" octave="1" velocity="98"
         channel="3" showsChannel="1" inversion="1" circleRotation="0" circleStyle="0"/>
  <Panel index="1" mainKey="9" chordRoot="64" chordType="sus4" octave="-2" velocity="77"
         channel="5" showsChannel="0" inversion="2" circleRotation="9" circleStyle="4"/>
</zuviChord2State>
XML

cat > "$work/other-state.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<zuviChord2State version="1" mode="2">
  <Panel index="0" chordType="aug" octave="-1" velocity="50"/>
</zuviChord2State>
XML

# The states in JUCE's forms, and what Ardour saved of them: tools/ardour_state.py.
py() { ardour_state "$@"; }

# The preset bundle, in an LV2 folder of its own: the known state and the control's.
presets="$work/presets/zuviChord2-check-states.lv2"
mkdir -p "$presets"
readonly known_label="zuviChord2 known state" other_label="zuviChord2 other state"

cat > "$presets/manifest.ttl" <<TTL
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
TTL

# add_preset <name> <label> <xml file>
add_preset() {
    local name="$1" label="$2" state_string
    state_string="$(py encode "$3")" || exit 1

    cat >> "$presets/manifest.ttl" <<TTL

<$uri:check-$name>
    a pset:Preset ;
    lv2:appliesTo <$uri> ;
    rdfs:seeAlso <$name.ttl> .
TTL

    cat > "$presets/$name.ttl" <<TTL
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .

<$uri:check-$name>
    a pset:Preset ;
    lv2:appliesTo <$uri> ;
    rdfs:label "$label" ;
    state:state [
        <$uri:StateString> "$state_string"
    ] .
TTL
}

add_preset known-state "$known_label" "$work/known-state.xml"
add_preset other-state "$other_label" "$work/other-state.xml"

{ ardour_lua_prelude; cat <<'LUA'; } > "$work/session.lua"
-- session.lua create <uri> <folder> <preset label>: a session with the plug-in on a bus, the
--   preset loaded, saved as snapshot "state".
-- session.lua reload <folder> <preset label>: loads snapshot "state" and saves it as snapshot
--   "reloaded"; then loads the preset and saves snapshot "changed".
local step = arg[1]

-- Runs the engine for a while (a few hundred cycles), as a session does before it is saved.
local function run_for_a_while ()
    for _ = 1, 10 do ARDOUR.LuaAPI.usleep (50000) end
end

local function load_preset (plugin, label)
    local preset = plugin:preset_by_label (label)
    return preset ~= nil and preset.valid and plugin:load_preset (preset)
end

if not start_dummy_engine () then report ("engine", "failed"); return end

if step == "create" then
    local uri, folder, label = arg[2], arg[3], arg[4]
    if create_session (folder, "state", 48000) == nil then report ("session", "failed"); return end

    local bus = Session:new_audio_route (2, 2, nil, 1, "instrument", ARDOUR.PresentationInfo.Flag.AudioBus,
                                         ARDOUR.PresentationInfo.max_order):front ()
    local processor = ARDOUR.LuaAPI.new_plugin (Session, uri, ARDOUR.PluginType.LV2, "")
    if processor:isnil () then report ("loaded", false); close_session (); return end
    report ("loaded", true)
    report ("added", bus:add_processor_by_index (processor, 0, nil, true) == 0)

    local plugin = processor:to_insert ():plugin (0)
    report ("preset_loaded", load_preset (plugin, label))

    run_for_a_while ()
    report ("saved", Session:save_state ("", false, false, false, false, false) == 0)
    close_session ()
elseif step == "reload" then
    local folder, label = arg[2], arg[3]
    if load_session (folder, "state") == nil then report ("reloaded", false); return end
    report ("reloaded", true)

    local plugins = {}
    for route in Session:get_routes ():iter () do
        local processor = route:nth_plugin (0)
        if not processor:isnil () and processor:display_name () == "zuviChord2" then
            plugins[#plugins + 1] = processor:to_insert ():plugin (0)
        end
    end
    report ("instances", #plugins)

    run_for_a_while ()
    report ("saved_again", Session:save_state ("reloaded", false, false, false, false, false) == 0)

    if #plugins == 1 then
        report ("other_preset_loaded", load_preset (plugins[1], label))
        run_for_a_while ()
        report ("saved_changed", Session:save_state ("changed", false, false, false, false, false) == 0)
    end

    close_session ()
end
report ("done", step)
LUA

# Our folders first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
ardour_lua_environment=(LV2_PATH="$(dirname "$bundle"):$work/presets:/usr/lib/lv2")

# run <step arguments...>: one headless Ardour session; its output goes to stderr and
# $ardour_output.
run() {
    ardour_run_lua "$1" "$work/session.lua" "$@" || fail "ardour7-lua exited with status $?"
}

expect() { ardour_expect "$@"; }

# The state file that a snapshot's .ardour file names for the plug-in's processor.
state_file_of() {
    local snapshot="$work/session/$1.ardour" id dir
    id="$(xmllint --xpath "string(//Processor[@unique-id='$uri']/@id)" "$snapshot" 2>/dev/null)"
    dir="$(xmllint --xpath "string(//Processor[@unique-id='$uri']/lv2/@state-dir)" "$snapshot" 2>/dev/null)"
    [ -n "$id" ] && [ -n "$dir" ] || { echo "no LV2 state of $uri in $snapshot" >&2; return 1; }
    echo "$work/session/plugins/$id/$dir/state.ttl"
}

run create "$uri" "$work/session" "$known_label"
expect loaded true
expect added true
expect preset_loaded true
expect saved true
expect done create

saved_state="$(state_file_of state)" && [ -f "$saved_state" ] || fail "the saved session holds no state file of the plug-in"

if [ "$failures" -eq 0 ]; then
    echo "The plug-in's state in the saved session ($saved_state):" >&2
    py decode "$saved_state" "$uri" >&2
    not_held="$(py holds "$work/known-state.xml" "$saved_state" "$uri")" || fail "the saved state cannot be read"
    [ -z "$not_held" ] || fail "the saved state lacks what the preset set: $not_held"
    saved_string="$(py string "$saved_state" "$uri")"

    run reload "$work/session" "$other_label"
    expect reloaded true
    expect instances 1
    expect saved_again true
    expect other_preset_loaded true
    expect saved_changed true
    expect done reload

    reloaded_state="$(state_file_of reloaded)" && [ -f "$reloaded_state" ] \
        || fail "the session saved after reloading holds no state file of the plug-in"

    if [ "$failures" -eq 0 ]; then
        echo "The plug-in's state saved after reloading ($reloaded_state):" >&2
        py decode "$reloaded_state" "$uri" >&2
        [ "$(py string "$reloaded_state" "$uri")" = "$saved_string" ] \
            || fail "the state saved after reloading differs from the state saved before"

        changed_state="$(state_file_of changed)" || fail "snapshot \"changed\" holds no state file of the plug-in"

        if [ -f "${changed_state:-}" ]; then
            [ "$changed_state" != "$saved_state" ] || fail "Ardour kept the old state file after the plug-in's state changed"
            not_held="$(py holds "$work/other-state.xml" "$changed_state" "$uri")" || fail "the changed state cannot be read"
            [ -z "$not_held" ] || fail "the state saved after the second preset lacks: $not_held"
        fi
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "Ardour did not bring the plug-in's state back: $failures failure(s)" >&2
    exit 1
fi

echo "Ardour saves a session with $uri in a known state and reloads it with the same state"
