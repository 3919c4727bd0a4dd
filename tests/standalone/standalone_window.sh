# Shared by the standalone program's tests on a real window (sourced, not run): starting the
# program and finding its window, and ending it with its close button. Each waits, within a
# generous bound, for what it can see (the window mapped, the program gone), never a fixed time.
# The sourcing script defines fail() and the variables program and work.

# start_program_window: starts "$program" and sets pid, window and the window's X, Y, WIDTH and
# HEIGHT once the window is mapped (up to a minute).
start_program_window() {
    "$program" > "$work/program.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 1 300); do
        window="$(xdotool search --onlyvisible --name '^zuviChord2$' 2>/dev/null | head -1)"
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window titled zuviChord2 was shown within a minute"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# close_program_window: clicks the close button at the right end of JUCE's own title bar and waits
# (up to a minute) for the program to end; it must end with status 0.
close_program_window() {
    local status
    xdotool mousemove $((X + WIDTH - 16)) $((Y + 13)) click 1
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the close button did not end the program within a minute"
    wait "$pid"
    status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
