#!/usr/bin/env bash
# The standalone program opens its window centred, where the pointer often rests: a window that
# opens under a pointer at rest must make no chord current until the pointer moves. Seen on the
# message line: with the pointer still over a chord button it keeps the greeting of a window
# opened with the pointer away; the first move of the pointer names the chord.
#   standalone_resting_pointer_test.sh <path of the zuviChord2 program>
set -u
program="$1"
work="$(mktemp -d)"
export HOME="$work/home"
mkdir -p "$HOME"

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    kill "$keeper" 2>/dev/null
    rm -rf "$work"
    exit 1
}
# shellcheck source=standalone_window.sh
source "$(dirname "$0")/standalone_window.sh"

[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run)"

# An X server resets (and puts the pointer back in the middle of the screen) when its last client
# leaves: between the program's runs one client stays, so that the pointer stays where it is put.
xdotool sleep 600 &
keeper=$!
sleep 0.5

# The message line of the window (JUCE's title bar is 28 pixels high; the line sits in the
# editor's menu bar from x 222, 240 x 26 pixels).
line_shot() {
    import -window root -crop "240x26+$((X + 222))+$((Y + 28 + 2))" +repage "$1" 2> /dev/null
}

# line_settled <file>: the line once two shots a fifth of a second apart are the same (up to a
# minute).
line_settled() {
    line_shot "$work/previous.png"
    for _ in $(seq 1 300); do
        sleep 0.2
        line_shot "$1"
        [ "$(compare -metric AE "$1" "$work/previous.png" null: 2>&1)" = "0" ] && return 0
        cp "$1" "$work/previous.png"
    done
    fail "the message line did not settle within a minute"
}

# line_changes_from <file>: waits (up to a minute) until the line differs from the shot.
line_changes_from() {
    for _ in $(seq 1 300); do
        line_shot "$work/now.png"
        [ "$(compare -metric AE "$work/now.png" "$1" null: 2>&1)" != "0" ] && return 0
        sleep 0.2
    done
    return 1
}

# Opened with the pointer away from the window: the line greets.
xdotool mousemove 0 0
start_program_window
line_settled "$work/greeting.png"

# The second column's second chord button ("min"), which is not the current chord ("Maj").
x=$((X + 241))
y=$((Y + 28 + 125))
xdotool mousemove "$x" "$y"
line_changes_from "$work/greeting.png" || fail "moving onto a chord button named nothing: the test proves nothing"
close_program_window

# Opened again with the pointer resting where that button comes.
xdotool mousemove "$x" "$y"
start_program_window
[ "$((X + 241))" -eq "$x" ] && [ "$((Y + 28 + 125))" -eq "$y" ] || fail "the window opened elsewhere the second time"
line_settled "$work/rested.png"
[ "$(compare -metric AE "$work/rested.png" "$work/greeting.png" null: 2>&1)" = "0" ] \
    || fail "a window opened under a still pointer named a chord"

# The first move names it.
xdotool mousemove "$((x + 1))" "$y"
line_changes_from "$work/greeting.png" || fail "the first move of the pointer made no chord current"

close_program_window
kill "$keeper" 2>/dev/null
rm -rf "$work"
echo "PASS"
