# shellcheck shell=bash
# Shared by the Ardour checks (tools/check-ardour-*.sh), which source it: what each of them sets
# up the same way. Debian's "ardour" package gives the plug-in scanners (in ARDOUR_LIB_DIR,
# default /usr/lib/ardour7) and the headless Lua session ardour7-lua; both keep their
# configuration and caches below $HOME, so every check runs them in a throw-away folder of its own
# ($ardour_work, made by ardour_begin) that is also their HOME.
#
#   ardour_begin <usage text> <number of arguments wanted> "$@"
#       checks the number of arguments (else prints the usage and exits 2) and makes $ardour_work;
#   ardour_require_plugin <path> ...      each an absolute path that exists (else exit 2);
#   ardour_require_tools <command> ...    each on PATH or an executable path (else exit 2);
#   ardour_scan <scanner> <plug-in path>  runs one of Ardour's scanners on the plug-in (a rescan
#       that prints the result as XML), shows its output on stderr and prints it;
#   ardour_cache_plugin <scanner> <VST3|VST2> <path>  the same, failing the check unless the
#       scanner put the plug-in into Ardour's cache (which ardour7-lua then lists);
#   ardour_lua_prelude                    prints the Lua every session script starts with;
#   ardour_install_recorder               installs the recorder DSP script into Ardour's scripts;
#   ardour_run_lua <label> <script> [arguments...]  runs a headless session in $ardour_work, with
#       the environment of the array ardour_lua_environment (LV2_PATH=..., VST3_PATH=...), at
#       most $ardour_lua_timeout seconds (default 180); its output goes to stderr, prefixed with
#       the label, and into $ardour_output; returns its exit status;
#   ardour_reported <key>                 the last value the session reported for the key;
#   ardour_expect <key> <expected> [what] fails the check unless the session reported that;
#   ardour_state <command> ...            tools/ardour_state.py: the plug-in's state in the forms
#       Ardour is given it and keeps it;
#   fail <text>                           counts a failure ($failures) and says what it was.
#
# Exit statuses of the checks: 0 when Ardour agrees, 1 when something differs, 2 on wrong use.

ardour_lib_dir="${ARDOUR_LIB_DIR:-/usr/lib/ardour7}"
ardour_tools_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ardour_lua_environment=()
ardour_lua_timeout=180
ardour_output=""
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

ardour_begin() {
    ardour_usage_text="$1"
    local wanted="$2"
    shift 2
    [ $# -eq "$wanted" ] || ardour_usage
    ardour_work="$(mktemp -d)"
    trap 'rm -rf "$ardour_work"' EXIT
}

ardour_usage() {
    echo "usage: $0 $ardour_usage_text" >&2
    exit 2
}

ardour_require_plugin() {
    local path
    for path in "$@"; do
        case "$path" in /*) ;; *) echo "not an absolute path: $path" >&2; ardour_usage ;; esac
        [ -e "$path" ] || { echo "no such plug-in: $path" >&2; exit 2; }
    done
}

ardour_require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install ardour libxml2-utils python3)" >&2; exit 2; }
    done
}

ardour_scan() {
    local scanner="$1" path="$2" output
    output="$(HOME="$ardour_work" LD_LIBRARY_PATH="$ardour_lib_dir" timeout 120 "$ardour_lib_dir/$scanner" -f -v "$path" 2>&1)"
    printf '%s\n' "$output" | sed "s/^/[$scanner] /" >&2
    printf '%s\n' "$output"
}

ardour_cache_plugin() {
    ardour_scan "$1" "$3" | grep -q "Saved $2 plugin cache" || fail "$2: Ardour's scanner did not cache $3"
}

ardour_run_lua() {
    local label="$1" status
    shift
    ardour_output="$(cd "$ardour_work" && env HOME="$ardour_work" "${ardour_lua_environment[@]}" \
        timeout "$ardour_lua_timeout" ardour7-lua "$@" 2>&1)"
    status=$?
    printf '%s\n' "$ardour_output" | sed "s/^/[ardour7-lua $label] /" >&2
    return $status
}

ardour_state() {
    python3 "$ardour_tools_dir/ardour_state.py" "$@"
}

ardour_reported() {
    printf '%s\n' "$ardour_output" | sed -n "s/^report: $1 //p" | tail -n 1
}

ardour_expect() {
    local key="$1" expected="$2" what="${3:-}" actual
    actual="$(ardour_reported "$key")"
    [ "$actual" = "$expected" ] || fail "${what:+$what: }Ardour reported $key \"$actual\", expected \"$expected\""
}

# report (key, values...): a line "report: <key> <values>" for ardour_reported;
# wait_until (condition, seconds): polls every 0.1 s for up to that long (default 60 s), true once
#   the condition holds;
# start_dummy_engine (device): the dummy backend at 48 kHz with 256-sample cycles, on the device
#   named (or its default); false when the engine does not start;
# recorded_events (memory, origin, clock): the events the recorder (ardour_install_recorder) holds,
#   as texts "@<sample> on <channel>:<note>/<velocity>", "off", "cc", "bend", with their samples
#   on the recorder's running count ("running", the default) or on the transport ("transport"),
#   minus origin; and how many notes (channel and note) sound after them.
ardour_lua_prelude() {
    cat <<'LUA'
local function report (key, ...)
    local values = {}
    for _, v in ipairs ({ ... }) do values[#values + 1] = tostring (v) end
    print ("report: " .. key .. " " .. table.concat (values, " "))
end

local function wait_until (condition, seconds)
    for _ = 1, 10 * (seconds or 60) do
        if condition () then return true end
        ARDOUR.LuaAPI.usleep (100000)
    end
    return condition ()
end

local function start_dummy_engine (device)
    local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
    if device then backend:set_device_name (device) end
    backend:set_sample_rate (48000)
    backend:set_buffer_size (256)
    return AudioEngine:start (false) == 0
end

local function recorded_events (memory, origin, clock)
    local count = memory:atomic_get_int (0)
    local events = memory:to_int (4):array ()
    local texts, held, sounding = {}, {}, 0

    for i = 0, count - 1 do
        local base = 6 * i
        local sample = clock == "transport" and events[base + 2] or events[base + 1]
        local status, data1, data2 = events[base + 4], events[base + 5], events[base + 6]
        local kind, channel = status >> 4, (status & 15) + 1
        local at = "@" .. (sample - origin) .. " "
        local text
        local key = channel * 128 + data1
        if kind == 9 and data2 > 0 then
            text = at .. "on " .. channel .. ":" .. data1 .. "/" .. data2
            held[key] = (held[key] or 0) + 1
        elseif kind == 8 or kind == 9 then
            text = at .. "off " .. channel .. ":" .. data1
            held[key] = math.max ((held[key] or 0) - 1, 0)
        elseif kind == 11 then
            text = at .. "cc " .. channel .. ":" .. data1 .. "=" .. data2
        elseif kind == 14 then
            text = at .. "bend " .. channel .. ":" .. (data1 + 128 * data2)
        else
            text = at .. string.format ("%02x %d %d", status, data1, data2)
        end
        texts[#texts + 1] = text
    end

    for _, count in pairs (held) do
        if count > 0 then sounding = sounding + 1 end
    end

    return texts, sounding
end
LUA
}

# The recorder: a Lua DSP script that passes MIDI on and records every event with its sample on
# a running count of the samples it has run and on the transport. Its shared memory: word 0 the
# events, word 1 the samples run, word 2 the transport's position in the first cycle that did not
# roll after one that did (-1 until then); from word 4 on six words an event (running sample,
# transport sample, 1 when the transport rolled, status, data 1, data 2). Ardour loads it by name
# ("zuviChord2 check recorder").
ardour_install_recorder() {
    local scripts="$ardour_work/.config/ardour7/scripts"
    mkdir -p "$scripts"
    cat > "$scripts/zuvi_check_recorder.lua" <<'LUA'
ardour {
    ["type"] = "dsp",
    name = "zuviChord2 check recorder",
    category = "Utility",
    license = "GPL-3.0",
    author = "zuvi",
    description = [[Passes MIDI on and records it: word 0 counts the events, word 1 the samples run, word 2 where the transport stopped; from word 4 on, six words an event (sample, transport sample, rolling, status, data 1, data 2).]]
}

local capacity = 512
local heard = 0
local rolled = false

function dsp_ioconfig ()
    return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
    self:shmem ():allocate (4 + 6 * capacity)
    self:shmem ():atomic_set_int (0, 0)
    self:shmem ():atomic_set_int (1, 0)
    self:shmem ():atomic_set_int (2, -1)
end

function dsp_run (_, _, n_samples)
    local count = self:shmem ():atomic_get_int (0)
    local events = self:shmem ():to_int (4):array ()
    local rolling = Session:transport_rolling ()
    local position = Session:transport_sample ()

    for i, e in ipairs (midiin) do
        midiout[i] = e
        if count < capacity then
            local base = 6 * count
            events[base + 1] = heard + e.time - 1
            events[base + 2] = position + e.time - 1
            events[base + 3] = rolling and 1 or 0
            events[base + 4] = e.data[1] or 0
            events[base + 5] = e.data[2] or 0
            events[base + 6] = e.data[3] or 0
            count = count + 1
        end
    end

    if rolling then
        rolled = true
    elseif rolled and self:shmem ():atomic_get_int (2) < 0 then
        self:shmem ():atomic_set_int (2, position)
    end

    heard = heard + n_samples
    self:shmem ():atomic_set_int (0, count)
    self:shmem ():atomic_set_int (1, heard)
end
LUA
}
