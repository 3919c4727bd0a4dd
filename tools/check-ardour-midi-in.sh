#!/usr/bin/env bash
# Plays keys into the instrument in Ardour (Debian package "ardour") in each of its three forms
# (LV2, VST3, VST2) and checks what the instrument plays back. One headless Lua session per form,
# on the dummy audio backend, holds a bus with three processors:
#
#   1. "zuviChord2 check keys", a Lua DSP script of ours that plays a fixed sequence of keys,
#      sustain pedal and pitch bend into the bus's MIDI once the session tells it to start (its
#      shared memory word 0), and says when it is through (word 1);
#   2. the instrument, loaded by URI (LV2) or name (VST3, VST2) as Ardour loads it;
#   3. "zuviChord2 check recorder", a Lua DSP script of ours that records every MIDI event of the
#      instrument's output into its shared memory, with its sample on a running count.
#
# Ardour finds the VST3 and VST2 in the folders named by VST3_PATH and LXVST_PATH once its own
# scanners have scanned them into its cache (below a throw-away HOME). The session waits (bounded)
# for the sequence to end and for the recorder to have run half a second past it, then reads what
# was recorded: the chords of the default state ("Maj" rooted on each key, at the key's sample,
# with its velocity), a note shared by two keys kept until the last is released, the pedal and
# the bend in place, and nothing sounding at the end.
#
#   tools/check-ardour-midi-in.sh <abs. path of zuviChord2_lv2.lv2> <LV2 URI> \
#                                 <abs. path of zuviChord2_vst3.vst3> <abs. path of zuviChord2_vst2.so>
#
# Exit status: 0 when every form plays what is expected, 1 when something differs, 2 on wrong use.

set -u
source "$(dirname "$0")/ardour-common.sh"

ardour_begin "<abs. path of zuviChord2_lv2.lv2> <LV2 URI> <abs. path of zuviChord2_vst3.vst3> <abs. path of zuviChord2_vst2.so>" 4 "$@"
readonly lv2_bundle="$1" uri="$2" vst3_bundle="$3" vst2_library="$4"
ardour_require_plugin "$lv2_bundle" "$vst3_bundle" "$vst2_library"
ardour_require_tools ardour7-lua "$ardour_lib_dir/ardour-vst3-scanner" "$ardour_lib_dir/ardour-vst-scanner"
readonly work="$ardour_work"
scripts="$work/.config/ardour7/scripts"
mkdir -p "$scripts"
ardour_install_recorder

# The sequence, on the keys script's own clock (samples since it started; 48 kHz, 256-sample
# cycles): a key, the pedal, the key's release; two keys sharing E (C major and E major), the
# second released by a note-on of velocity 0; the pedal up; a bend.
cat > "$scripts/zuvi_check_keys.lua" <<'LUA'
ardour {
    ["type"] = "dsp",
    name = "zuviChord2 check keys",
    category = "Utility",
    license = "GPL-3.0",
    author = "zuvi",
    description = [[Plays a fixed sequence of MIDI events once shared memory word 0 is 1; sets word 1 to 1 once through.]]
}

local sequence = {
    { 17, { 0x90, 60, 90 } },
    { 30, { 0xB0, 64, 127 } },
    { 2565, { 0x80, 60, 0 } },
    { 3072, { 0x90, 60, 100 } },
    { 3073, { 0x90, 64, 90 } },
    { 5120, { 0x80, 60, 0 } },
    { 5632, { 0x90, 64, 0 } },
    { 6144, { 0xB0, 64, 0 } },
    { 6200, { 0xE0, 0x10, 0x50 } },
}

local played = 0
local next_event = 1

function dsp_ioconfig ()
    return { { midi_in = 0, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
    self:shmem ():allocate (2)
    self:shmem ():atomic_set_int (0, 0)
    self:shmem ():atomic_set_int (1, 0)
end

function dsp_run (_, _, n_samples)
    if self:shmem ():atomic_get_int (0) ~= 1 or next_event > #sequence then return end

    local n = 1
    while next_event <= #sequence and sequence[next_event][1] < played + n_samples do
        local e = sequence[next_event]
        midiout[n] = { time = e[1] - played + 1, data = e[2] }   -- times count from 1
        n = n + 1
        next_event = next_event + 1
    end

    played = played + n_samples
    if next_event > #sequence then self:shmem ():atomic_set_int (1, 1) end
end
LUA

{ ardour_lua_prelude; cat <<'LUA'; } > "$work/play.lua"
-- play.lua <form> <name or URI> <session folder>
local form, id, folder = arg[1], arg[2], arg[3]
local types = { lv2 = ARDOUR.PluginType.LV2, vst3 = ARDOUR.PluginType.VST3, vst2 = ARDOUR.PluginType.LXVST }

if not start_dummy_engine () then report ("engine", "failed"); return end
if create_session (folder, "keys", 48000) == nil then report ("session", "failed"); return end

local listed = 0
for info in ARDOUR.LuaAPI.list_plugins ():iter () do
    if info.type == types[form] and (info.name == id or info.unique_id == id) then
        listed = listed + 1
        report ("is_instrument", info:is_instrument ())
        report ("inputs", info.n_inputs:n_audio (), info.n_inputs:n_midi ())
        report ("outputs", info.n_outputs:n_audio (), info.n_outputs:n_midi ())
    end
end
report ("listed", listed)

local bus = Session:new_audio_route (2, 2, nil, 1, "keys", ARDOUR.PresentationInfo.Flag.AudioBus,
                                     ARDOUR.PresentationInfo.max_order):front ()
local keys = ARDOUR.LuaAPI.new_luaproc (Session, "zuviChord2 check keys")
local instrument = ARDOUR.LuaAPI.new_plugin (Session, id, types[form], "")
local recorder = ARDOUR.LuaAPI.new_luaproc (Session, "zuviChord2 check recorder")
report ("loaded", not keys:isnil (), not instrument:isnil (), not recorder:isnil ())
if keys:isnil () or instrument:isnil () or recorder:isnil () then close_session (); return end

report ("added", bus:add_processor_by_index (keys, 0, nil, true) == 0,
                 bus:add_processor_by_index (instrument, 1, nil, true) == 0,
                 bus:add_processor_by_index (recorder, 2, nil, true) == 0)

local insert = instrument:to_insert ()
report ("instrument_inputs", insert:natural_input_streams ():n_audio (), insert:natural_input_streams ():n_midi ())
report ("instrument_outputs", insert:natural_output_streams ():n_audio (), insert:natural_output_streams ():n_midi ())

local keys_memory = keys:to_insert ():plugin (0):to_luaproc ():shmem ()
local recorded = recorder:to_insert ():plugin (0):to_luaproc ():shmem ()

-- The recorder runs: the instrument has had blocks before any key.
report ("running", wait_until (function () return recorded:atomic_get_int (1) >= 48000 / 4 end))
report ("before_keys", recorded:atomic_get_int (0))

keys_memory:atomic_set_int (0, 1)
report ("sequence_played", wait_until (function () return keys_memory:atomic_get_int (1) == 1 end))

-- Half a second more, for anything that comes late.
local through = recorded:atomic_get_int (1)
report ("ran_after", wait_until (function () return recorded:atomic_get_int (1) >= through + 24000 end))

-- On the keys script's clock: the first key (and with it the first output) came at 17.
local count = recorded:atomic_get_int (0)
local first = count > 0 and recorded:to_int (4):array ()[1] or 0
local events, sounding = recorded_events (recorded, first - 17)
for _, text in ipairs (events) do report ("event", text) end
report ("events", count)
report ("sounding_at_end", sounding)

close_session ()
report ("done", true)
LUA

readonly expected_events="@17 on 1:60/90
@17 on 1:64/90
@17 on 1:67/90
@30 cc 1:64=127
@2565 off 1:60
@2565 off 1:64
@2565 off 1:67
@3072 on 1:60/100
@3072 on 1:64/100
@3072 on 1:67/100
@3073 off 1:64
@3073 on 1:64/90
@3073 on 1:68/90
@3073 on 1:71/90
@5120 off 1:60
@5120 off 1:67
@5632 off 1:64
@5632 off 1:68
@5632 off 1:71
@6144 cc 1:64=0
@6200 bend 1:10256"

ardour_cache_plugin ardour-vst3-scanner VST3 "$vst3_bundle"
ardour_cache_plugin ardour-vst-scanner VST2 "$vst2_library"

# play <form> <name or URI>: one session; checks what the instrument played.
play() {
    local form="$1" id="$2"
    # Our folders first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
    ardour_lua_environment=(LV2_PATH="$(dirname "$lv2_bundle"):/usr/lib/lv2"
                            VST3_PATH="$(dirname "$vst3_bundle")" LXVST_PATH="$(dirname "$vst2_library")")
    ardour_lua_timeout=240
    ardour_run_lua "$form" "$work/play.lua" "$form" "$id" "$work/session-$form" \
        || fail "$form: ardour7-lua exited with status $?"

    expect() { ardour_expect "$1" "$2" "$form"; }

    expect listed 1
    expect is_instrument true
    expect inputs "0 1"
    expect outputs "2 1"
    expect loaded "true true true"
    expect added "true true true"
    expect instrument_inputs "0 1"
    expect instrument_outputs "2 1"
    expect running true
    expect before_keys 0
    expect sequence_played true
    expect ran_after true
    expect sounding_at_end 0
    expect done true

    local events
    events="$(printf '%s\n' "$ardour_output" | sed -n 's/^report: event //p')"
    if [ "$events" != "$expected_events" ]; then
        fail "$form: the instrument's output differs from what the keys should play:"
        diff <(printf '%s\n' "$expected_events") <(printf '%s\n' "$events") | sed 's/^/    /' >&2
    fi
}

play lv2 "$uri"
play vst3 zuviChord2
play vst2 zuviChord2

if [ "$failures" -ne 0 ]; then
    echo "Ardour's sessions disagree with what the keys should play in $failures place(s)" >&2
    exit 1
fi

echo "In Ardour, keys played into the LV2, the VST3 and the VST2 come out as their chords, in place, and nothing sounds at the end"
