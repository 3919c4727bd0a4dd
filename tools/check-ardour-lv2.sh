#!/usr/bin/env bash
# Checks the LV2 plug-in in Ardour (Debian package "ardour"): its headless Lua session, on the
# dummy audio backend, lists the plug-in found through LV2_PATH, loads it by URI onto a bus whose
# inputs carry a constant signal, and runs it. The plug-in must show as an instrument with two
# audio outputs, one MIDI output, one MIDI input and no audio input, and replace the signal with
# silence.
#
#   tools/check-ardour-lv2.sh <abs. path of zuviChord2_lv2.lv2> <plug-in URI>
#
# Exit status: 0 when Ardour reports what is expected, 1 when something differs, 2 on wrong use.

set -u
source "$(dirname "$0")/ardour-common.sh"

ardour_begin "<absolute path of zuviChord2_lv2.lv2> <plug-in URI>" 2 "$@"
readonly bundle="$1" uri="$2"
ardour_require_plugin "$bundle"
[ -d "$bundle" ] || { echo "no such bundle: $bundle" >&2; exit 2; }
ardour_require_tools ardour7-lua

{ ardour_lua_prelude; cat <<'LUA'; } > "$ardour_work/check.lua"
local uri, session_folder = arg[1], arg[2]

-- The dummy backend's "DC -6dBFS (+.5)" device puts a constant 0.5 on every capture port.
if not start_dummy_engine ("DC -6dBFS (+.5)") then report ("engine", "failed"); return end

if create_session (session_folder, "check", 48000) == nil then report ("session", "failed"); return end

local found = 0
for info in ARDOUR.LuaAPI.list_plugins ():iter () do
    if info.type == ARDOUR.PluginType.LV2 and info.unique_id == uri then
        found = found + 1
        report ("name", info.name)
        report ("creator", info.creator)
        report ("category", info.category)
        report ("is_instrument", info:is_instrument ())
        report ("inputs", info.n_inputs:n_audio (), info.n_inputs:n_midi ())
        report ("outputs", info.n_outputs:n_audio (), info.n_outputs:n_midi ())
    end
end
report ("listed", found)

local bus = Session:new_audio_route (2, 2, nil, 1, "check", ARDOUR.PresentationInfo.Flag.AudioBus,
                                     ARDOUR.PresentationInfo.max_order):front ()
bus:input ():audio (0):connect ("system:capture_1")
bus:input ():audio (1):connect ("system:capture_2")

-- Peak levels of the bus's audio channels in dB; the meter counts MIDI channels first.
local function audio_levels ()
    local meter = bus:peak_meter ()
    local midi = meter:input_streams ():n_midi ()
    local levels = {}
    for i = 0, meter:input_streams ():n_audio () - 1 do
        levels[#levels + 1] = meter:meter_level (midi + i, ARDOUR.MeterType.MeterPeak)
    end
    return levels
end

local function all_levels (predicate)
    local levels = audio_levels ()
    for _, level in ipairs (levels) do
        if not predicate (level) then return false end
    end
    return #levels > 0
end

local function carries_signal () return all_levels (function (db) return db > -10 end) end
local function silent () return all_levels (function (db) return db == -math.huge end) end

report ("signal_before", wait_until (carries_signal, 30))
report ("levels_before", table.unpack (audio_levels ()))

local processor = ARDOUR.LuaAPI.new_plugin (Session, uri, ARDOUR.PluginType.LV2, "")
if processor:isnil () then report ("loaded", false); close_session (); return end
report ("loaded", true)
report ("added", bus:add_processor_by_index (processor, 0, nil, true) == 0)

local insert = processor:to_insert ()
report ("plugin_inputs", insert:natural_input_streams ():n_audio (), insert:natural_input_streams ():n_midi ())
report ("plugin_outputs", insert:natural_output_streams ():n_audio (), insert:natural_output_streams ():n_midi ())

-- Ardour times every run of the plug-in; the statistics are valid once it has run a while.
report ("ran", wait_until (function () return (insert:get_stats (0, 0, 0, 0)) end, 30))
report ("silent_after", wait_until (silent, 30))
report ("levels_after", table.unpack (audio_levels ()))

close_session ()
report ("done", true)
LUA

# Our folder first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
ardour_lua_environment=(LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2")
ardour_run_lua lv2 "$ardour_work/check.lua" "$uri" "$ardour_work/session" || echo "ardour7-lua exited with status $?" >&2

expect() { ardour_expect "$@"; }

expect listed 1
expect name zuviChord2
expect creator zuvi
expect category "Instrument Plugin"
expect is_instrument true
expect inputs "0 1"
expect outputs "2 1"
expect signal_before true
expect loaded true
expect added true
expect plugin_inputs "0 1"
expect plugin_outputs "2 1"
expect ran true
expect silent_after true
expect done true

if [ "$failures" -ne 0 ]; then
    echo "Ardour's Lua session disagrees with the LV2 plug-in in $failures place(s)" >&2
    exit 1
fi

echo "Ardour loads $uri as zuviChord2 by zuvi, an instrument with 2 audio outputs and 1 MIDI output, runs it and hears silence"
