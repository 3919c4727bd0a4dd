#!/usr/bin/env bash
# Plays a progression in time with Ardour's transport (Debian package "ardour"), in each of the
# instrument's three forms (LV2, VST3, VST2), and checks what the instrument plays. The instrument
# is given a known state holding a four-chord progression (C major for four beats, A minor for two,
# F major on channel 2 for one, G major for one: eight beats, repeating):
#   - the LV2 as an LV2 preset (a bundle of our own on LV2_PATH, holding the state the way JUCE's
#     LV2 wrapper stores it);
#   - the VST3 and the VST2 through the project: a first headless session ("prepare") is saved
#     with the instrument, its state in the session file is replaced with the known one
#     (tools/ardour_state.py), and Ardour restores it when it loads the session again.
# Per form, on the dummy audio backend at 48 kHz, the prepared session holds a bus with a MIDI
# stream into the instrument (Ardour sends an LV2 the transport's position only along one), the
# instrument, and "zuviChord2 check recorder" (a Lua DSP script of ours that records every MIDI
# event of the instrument's output with its sample on the transport). A second session loads it,
# sets the tempo map to 120 BPM, rolls the transport from 0 until the second time round has
# reached A minor (beat 12.5), stops it, and reads what was recorded: every chord at the sample of
# its beat (a beat is 24000 samples), each stopped where the next starts, the row starting again
# after eight beats; at the stop, the chord that sounded stops, and nothing sounds after it.
#
#   tools/check-ardour-transport.sh <abs. path of zuviChord2_lv2.lv2> <LV2 URI> \
#                                   <abs. path of zuviChord2_vst3.vst3> <abs. path of zuviChord2_vst2.so>
#
# Exit status: 0 when every form plays what is expected, 1 when something differs, 2 on wrong use.
# The set-up shared with the other Ardour checks is tools/ardour-common.sh.

set -u
source "$(dirname "$0")/ardour-common.sh"

ardour_begin "<abs. path of zuviChord2_lv2.lv2> <LV2 URI> <abs. path of zuviChord2_vst3.vst3> <abs. path of zuviChord2_vst2.so>" 4 "$@"
readonly lv2_bundle="$1" uri="$2" vst3_bundle="$3" vst2_library="$4"
ardour_require_plugin "$lv2_bundle" "$vst3_bundle" "$vst2_library"
ardour_require_tools ardour7-lua python3 "$ardour_lib_dir/ardour-vst3-scanner" "$ardour_lib_dir/ardour-vst-scanner"
readonly work="$ardour_work" preset_label="zuviChord2 check progression"
ardour_install_recorder

# Ardour sends an LV2 plug-in the transport's position only along a MIDI stream into it; a bus
# has none of its own, so a script of ours that plays nothing starts one before the instrument.
cat > "$work/.config/ardour7/scripts/zuvi_check_midi_stream.lua" <<'LUA'
ardour {
    ["type"] = "dsp",
    name = "zuviChord2 check MIDI stream",
    category = "Utility",
    license = "GPL-3.0",
    author = "zuvi",
    description = [[A MIDI output that sends nothing.]]
}

function dsp_ioconfig ()
    return { { midi_in = 0, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_run (_, _, _) end
LUA

# The known state: the progression, played with the host's transport (Sync on).
cat > "$work/progression.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<zuviChord2State version="1" progressionSync="1">
  <Progression voiceLeading="0" selected="-1">
    <Slot notes="60 64 67" channel="1" velocity="100" halfBeats="8"/>
    <Slot notes="57 60 64" channel="1" velocity="90" halfBeats="4"/>
    <Slot notes="65 69 72" channel="2" velocity="80" halfBeats="2"/>
    <Slot notes="67 71 74" channel="1" velocity="70" halfBeats="2"/>
  </Progression>
</zuviChord2State>
XML

# The LV2 preset bundle, in an LV2 folder of its own.
presets="$work/presets/zuviChord2-check-progression.lv2"
mkdir -p "$presets"
state_string="$(ardour_state encode "$work/progression.xml")" || exit 2

cat > "$presets/manifest.ttl" <<TTL
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .

<$uri:check-progression>
    a pset:Preset ;
    lv2:appliesTo <$uri> ;
    rdfs:seeAlso <progression.ttl> .
TTL

cat > "$presets/progression.ttl" <<TTL
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .

<$uri:check-progression>
    a pset:Preset ;
    lv2:appliesTo <$uri> ;
    rdfs:label "$preset_label" ;
    state:state [
        <$uri:StateString> "$state_string"
    ] .
TTL

{ ardour_lua_prelude; cat <<'LUA'; } > "$work/transport.lua"
-- transport.lua prepare <form> <name or URI> <folder> <preset label>: a session "transport" with a
--   bus holding the MIDI stream, the instrument (the LV2 with the preset loaded) and the recorder,
--   saved for the check to put the known state into (the VST3 and the VST2).
-- transport.lua roll <folder>: the session loaded, the tempo map set to 120 BPM, the transport
--   rolled from 0 to beat 12.5 and stopped; what the instrument played.
local step = arg[1]
local types = { lv2 = ARDOUR.PluginType.LV2, vst3 = ARDOUR.PluginType.VST3, vst2 = ARDOUR.PluginType.LXVST }
local samples_per_beat = 48000 * 60 / 120

if not start_dummy_engine () then report ("engine", "failed"); return end

if step == "prepare" then
    local form, id, folder, label = arg[2], arg[3], arg[4], arg[5]
    if create_session (folder, "transport", 48000) == nil then report ("session", "failed"); return end

    local bus = Session:new_audio_route (2, 2, nil, 1, "transport", ARDOUR.PresentationInfo.Flag.AudioBus,
                                         ARDOUR.PresentationInfo.max_order):front ()
    local stream = ARDOUR.LuaAPI.new_luaproc (Session, "zuviChord2 check MIDI stream")
    local instrument = ARDOUR.LuaAPI.new_plugin (Session, id, types[form], "")
    local recorder = ARDOUR.LuaAPI.new_luaproc (Session, "zuviChord2 check recorder")
    report ("loaded", not stream:isnil (), not instrument:isnil (), not recorder:isnil ())
    if stream:isnil () or instrument:isnil () or recorder:isnil () then close_session (); return end

    report ("added", bus:add_processor_by_index (stream, 0, nil, true) == 0,
                     bus:add_processor_by_index (instrument, 1, nil, true) == 0,
                     bus:add_processor_by_index (recorder, 2, nil, true) == 0)

    if form == "lv2" then
        local plugin = instrument:to_insert ():plugin (0)
        local preset = plugin:preset_by_label (label)
        report ("preset_loaded", preset ~= nil and preset.valid and plugin:load_preset (preset))
    end

    report ("saved", Session:save_state ("", false, false, false, false, false) == 0)
    close_session ()
elseif step == "roll" then
    local folder = arg[2]
    if load_session (folder, "transport") == nil then report ("session", "failed"); return end

    local map = Temporal.TempoMap.write_copy ()
    map:set_tempo (Temporal.Tempo (120, 4, 4), Temporal.timepos_t (0))
    Temporal.TempoMap.update (map)
    report ("tempo", Temporal.TempoMap.read ():tempo_at (Temporal.timepos_t (0)):note_types_per_minute ())

    local recorder = nil
    for route in Session:get_routes ():iter () do
        for i = 0, 2 do
            local processor = route:nth_plugin (i)
            if not processor:isnil () and processor:display_name () == "zuviChord2 check recorder" then recorder = processor end
        end
    end
    report ("recorder", recorder ~= nil)
    if recorder == nil then close_session (); return end

    local recorded = recorder:to_insert ():plugin (0):to_luaproc ():shmem ()

    -- The recorder runs: the instrument has had blocks before the transport rolls, and with the
    -- transport stopped it plays nothing.
    report ("running", wait_until (function () return recorded:atomic_get_int (1) >= 48000 / 2 end))
    report ("before_roll", recorded:atomic_get_int (0))

    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    report ("rolled", wait_until (function () return Session:transport_rolling () end))
    report ("reached", wait_until (function () return Session:transport_sample () >= 12.5 * samples_per_beat end))

    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    report ("stopped", wait_until (function () return recorded:atomic_get_int (2) >= 0 end))

    -- Half a second more, for anything that comes late.
    local through = recorded:atomic_get_int (1)
    report ("ran_after", wait_until (function () return recorded:atomic_get_int (1) >= through + 24000 end))

    local events, sounding = recorded_events (recorded, 0, "transport")
    for _, text in ipairs (events) do report ("event", text) end
    report ("stopped_at", recorded:atomic_get_int (2))
    report ("sounding_at_end", sounding)
    close_session ()
end
report ("done", step)
LUA

# The slots: start in beats within the row of eight, channel, velocity, notes.
readonly slots=("0 1 100 60 64 67" "4 1 90 57 60 64" "6 2 80 65 69 72" "7 1 70 67 71 74")

# expected_events <stop sample>: what the instrument plays from the roll at 0 to the stop: each
# chord at the sample of its beat (24000 samples a beat), the one before stopping there; at the
# stop, the chord that sounds stops twice: by the instrument, and by Ardour, which stops every note
# a plug-in left sounding when its transport stops (one stop only would be Ardour's: the
# instrument would have left the chord sounding).
expected_events() {
    local stop="$1" round=0 start beat channel velocity notes sample
    local before_channel="" before_notes=""
    while :; do
        for slot in "${slots[@]}"; do
            read -r beat channel velocity notes <<< "$slot"
            sample=$(((8 * round + beat) * 24000))
            if [ "$sample" -ge "$stop" ]; then
                for note in $before_notes $before_notes; do echo "@$stop off $before_channel:$note"; done | sort -t: -k2 -n -s
                return
            fi
            for note in $before_notes; do echo "@$sample off $before_channel:$note"; done
            for note in $notes; do echo "@$sample on $channel:$note/$velocity"; done
            before_channel="$channel" before_notes="$notes"
        done
        round=$((round + 1))
    done
}

ardour_cache_plugin ardour-vst3-scanner VST3 "$vst3_bundle"
ardour_cache_plugin ardour-vst-scanner VST2 "$vst2_library"

# Our folders first; then Debian's LV2 folder, whose core bundles define the plug-in classes.
ardour_lua_environment=(LV2_PATH="$(dirname "$lv2_bundle"):$work/presets:/usr/lib/lv2"
                        VST3_PATH="$(dirname "$vst3_bundle")" LXVST_PATH="$(dirname "$vst2_library")")
ardour_lua_timeout=240

# roll <form> <name or URI> [<type of its state in the session file>]: one session prepared with
# the known state and rolled; checks what the instrument played.
roll() {
    local form="$1" id="$2" kind="${3:-}" folder="$work/session-$1"
    expect() { ardour_expect "$1" "$2" "$form"; }

    ardour_run_lua "$form prepare" "$work/transport.lua" prepare "$form" "$id" "$folder" "$preset_label" \
        || fail "$form: ardour7-lua exited with status $?"
    expect loaded "true true true"
    expect added "true true true"
    [ "$form" != lv2 ] || expect preset_loaded true
    expect saved true
    expect done prepare

    if [ -n "$kind" ]; then
        ardour_state session-state "$folder/transport.ardour" "$kind" "$work/progression.xml" \
            || fail "$form: the session's state of the instrument cannot be rewritten"
    fi

    ardour_run_lua "$form" "$work/transport.lua" roll "$folder" || fail "$form: ardour7-lua exited with status $?"
    expect tempo 120.0
    expect recorder true
    expect running true
    expect before_roll 0
    expect rolled true
    expect reached true
    expect stopped true
    expect ran_after true
    expect sounding_at_end 0
    expect done roll

    local events stopped_at expected
    events="$(printf '%s\n' "$ardour_output" | sed -n 's/^report: event //p')"
    stopped_at="$(ardour_reported stopped_at)"

    # The stop comes once the transport has passed beat 12.5 (and well before the row's third
    # time round).
    if [ -z "$stopped_at" ] || [ "$stopped_at" -lt 300000 ] || [ "$stopped_at" -ge 384000 ]; then
        fail "$form: the transport stopped at \"$stopped_at\", not between beats 12.5 and 16"
        stopped_at=0
    fi

    expected="$(expected_events "$stopped_at")"

    if [ "$events" != "$expected" ]; then
        fail "$form: the instrument's output differs from the progression in time:"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$events") | sed 's/^/    /' >&2
    fi
}

roll lv2 "$uri"
roll vst3 zuviChord2 vst3
roll vst2 zuviChord2 lxvst

if [ "$failures" -ne 0 ]; then
    echo "Ardour's rolling transport and the progression disagree in $failures place(s)" >&2
    exit 1
fi

echo "In Ardour at 120 BPM, the LV2, the VST3 and the VST2 play the four-chord progression at the samples of its beats, and nothing sounds after the transport stops"
