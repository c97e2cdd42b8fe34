#!/usr/bin/env bash
# The built zarvo2 stopped and continued by a shell's job control: Ctrl+Z
# hands the terminal back to the shell, `fg` takes it again with every mode
# the program set (the alternate screen, mouse reports with drags) and the
# whole screen drawn anew, and a drag over the catalogue still marks. The
# same after `kill -STOP`, which the program cannot see coming, when the
# shell has switched those modes off meanwhile, and after `kill -TSTP`.
# Every wait has a limit.
# Usage: suspend_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"

modes() { T display -p -t app '#{alternate_on}#{mouse_button_flag}'; }
wait_modes() {
    for _ in $(seq 100); do
        [ "$(modes)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the terminal's modes are $(modes), not $1"
}
# `fg` in the shell: the program's modes and screen come back, and a drag
# in column $3 over the three rows marks or unmarks them (yes or no
# afterwards). The drag waits for the program to be at rest: the main
# window may have just been activated, when a click only activates.
continue_and_drag() {
    T send-keys -t app -l "$1"
    T send-keys -t app Enter
    wait_modes 11
    wait_for "Nordlicht Mailbox (Textliste)"
    screen | grep -q "Stopped" && fail "the screen was not drawn anew"
    wait_rest
    drag_over_three_rows "$3"
    rows_marked "$2"
}
# Drags with button 1 held from the first catalogue row over the next two,
# in column $1: each drag in a column of its own, so that its press is
# never the second click of a double click.
drag_over_three_rows() {
    report press "$1" 3 0
    report press "$1" 4 32
    report press "$1" 5 32
    report release "$1" 5 0
}
row_marked() { line_colours "$1" | grep -q $'\e\[91m'; }
# The three rows are all marked (yes) or none is (no).
rows_marked() {
    for row in 3 4 5; do
        for _ in $(seq 50); do
            if [ "$1" = yes ]; then row_marked "$row" && break; else row_marked "$row" || break; fi
            sleep 0.1
        done
        if [ "$1" = yes ]; then
            row_marked "$row" || fail "row $row is not marked"
        else
            row_marked "$row" && fail "row $row is still marked"
        fi
    done
    return 0
}

echo "zarvo2 started from an interactive shell"
open_pane "$workspace" env PS1='$ ' bash --norc --noprofile -i
wait_for '$'
T send-keys -t app -l "$zarvo2"
T send-keys -t app Enter
wait_for "Nordlicht Mailbox (Textliste)"
wait_modes 11
wait_rest

echo "Ctrl+Z gives the terminal back to the shell, fg takes it again"
T send-keys -t app C-z
wait_for "Stopped"
wait_modes 00
continue_and_drag "fg" yes 10

echo "kill -STOP, the modes switched off in the shell, then fg"
# The pane runs the status wrapper, which runs the shell, which runs zarvo2.
shell=$(pgrep -P "$(T display -p -t app '#{pane_pid}')" | head -1)
program=$(pgrep -P "$shell" | head -1)
[ -n "$program" ] || fail "zarvo2 is not the shell's child"
kill -STOP "$program"
wait_for "Stopped"
continue_and_drag "printf '\\033[?1002l\\033[?1000l\\033[?1049l'; fg" no 12

echo "kill -TSTP hands the terminal back as Ctrl+Z does"
kill -TSTP "$program"
wait_modes 00
continue_and_drag "fg" yes 14

echo "Alt+X ends it and the shell has its terminal as it was"
T send-keys -t app M-x
wait_for '$ '
wait_modes 00
terminal_restored
T send-keys -t app -l "exit"
T send-keys -t app Enter
echo PASS
