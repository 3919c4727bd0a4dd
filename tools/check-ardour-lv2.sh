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

usage() {
    echo "usage: $0 <absolute path of zuviChord2_lv2.lv2> <plug-in URI>" >&2
    exit 2
}

[ $# -eq 2 ] || usage
readonly bundle="$1" uri="$2"
case "$bundle" in /*) ;; *) echo "not an absolute path: $bundle" >&2; usage ;; esac
[ -d "$bundle" ] || { echo "no such bundle: $bundle" >&2; exit 2; }
command -v ardour7-lua >/dev/null || { echo "missing ardour7-lua (apt-get install ardour)" >&2; exit 2; }

# Ardour keeps its configuration under $HOME and writes a session folder: both throw-away.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/check.lua" <<'LUA'
local uri, session_folder = arg[1], arg[2]

local function report (key, ...)
    local values = {}
    for _, v in ipairs ({ ... }) do values[#values + 1] = tostring (v) end
    print ("report: " .. key .. " " .. table.concat (values, " "))
end

-- wait_until (condition): polls for up to 30 s; true once the condition holds.
local function wait_until (condition)
    for _ = 1, 300 do
        if condition () then return true end
        ARDOUR.LuaAPI.usleep (100000)
    end
    return condition ()
end

-- The dummy backend's "DC -6dBFS (+.5)" device puts a constant 0.5 on every capture port.
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
backend:set_device_name ("DC -6dBFS (+.5)")
backend:set_sample_rate (48000)
backend:set_buffer_size (256)
if AudioEngine:start (false) ~= 0 then report ("engine", "failed"); return end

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

report ("signal_before", wait_until (carries_signal))
report ("levels_before", table.unpack (audio_levels ()))

local processor = ARDOUR.LuaAPI.new_plugin (Session, uri, ARDOUR.PluginType.LV2, "")
if processor:isnil () then report ("loaded", false); close_session (); return end
report ("loaded", true)
report ("added", bus:add_processor_by_index (processor, 0, nil, true) == 0)

local insert = processor:to_insert ()
report ("plugin_inputs", insert:natural_input_streams ():n_audio (), insert:natural_input_streams ():n_midi ())
report ("plugin_outputs", insert:natural_output_streams ():n_audio (), insert:natural_output_streams ():n_midi ())

-- Ardour times every run of the plug-in; the statistics are valid once it has run a while.
report ("ran", wait_until (function () return (insert:get_stats (0, 0, 0, 0)) end))
report ("silent_after", wait_until (silent))
report ("levels_after", table.unpack (audio_levels ()))

close_session ()
report ("done", true)
LUA

lv2_folder="$(dirname "$bundle")"
# Our folder first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
output="$(cd "$work" && HOME="$work" LV2_PATH="$lv2_folder:/usr/lib/lv2" \
    timeout 180 ardour7-lua "$work/check.lua" "$uri" "$work/session" 2>&1)"
status=$?
printf '%s\n' "$output" | sed 's/^/[ardour7-lua] /' >&2
[ $status -eq 0 ] || echo "ardour7-lua exited with status $status" >&2

failures=0
expect() {
    local key="$1" expected="$2" actual
    actual="$(printf '%s\n' "$output" | sed -n "s/^report: $key //p" | tail -n 1)"
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: Ardour reported $key \"$actual\", expected \"$expected\"" >&2
        failures=$((failures + 1))
    fi
}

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
