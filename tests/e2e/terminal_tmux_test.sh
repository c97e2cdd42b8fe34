#!/usr/bin/env bash
# Runs the terminal test program in tmux on a socket of its own, types into
# it, clicks with the mouse and reads the screen back. Every wait has a
# limit, and the tmux server is killed at the end, also on failure.
# Usage: terminal_tmux_test.sh PATH/TO/terminal_demo
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
demo=$1
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"

start() {
    open_pane "$work" "$demo"
    wait_for "Zarvo/2 Terminaltest"
}

start
echo "code page glyphs: an umlaut and box drawing"
wait_for "Grüße aus Zarvo/2: ÄÖÜ äöü ß"
wait_for "╔══════════╗"

echo "a menu opened by Alt+letter"
T send-keys -t app M-d
wait_for "Eingabe...     F4"
T send-keys -t app Escape
wait_gone "Eingabe...     F4"

echo "a menu opened by the mouse, an item chosen by the mouse"
click 9 1
wait_for "Info..."
click 10 3
wait_for "Zarvo/2 Terminaltest"
wait_for "für ncursesw"
T send-keys -t app Enter
wait_gone "für ncursesw"

echo "a right click opens the pop-up menu"
click 30 12 2
wait_for "│ Eingabe... │"
T send-keys -t app Escape
wait_gone "│ Eingabe... │"

echo "dialog 7008: typed text comes back, Escape changes nothing"
T send-keys -t app F4
wait_for "Manueller Request..."
wait_for "Request-File:"
T send-keys -t app -l "Grüße.zip"
T send-keys -t app Enter
wait_gone "Request-File:"
wait_for "Ergebnis: Grüße.zip"
T send-keys -t app F4
wait_for "Request-File:"
T send-keys -t app -l "anders"
T send-keys -t app Escape
wait_gone "Request-File:"
wait_for "Ergebnis: Grüße.zip"

echo "a drag moves the dialog by its title bar"
T send-keys -t app F4
wait_for "Request-File:"
[ "$(screen | sed -n 10p | grep -c 'Manueller Request')" = 1 ] || fail "the dialog is not centred"
report press 30 9 0
report move 30 7 32
report move 30 5 32
report release 30 5 0
wait_for "Request-File:"
for _ in $(seq 50); do
    [ "$(screen | sed -n 6p | grep -c 'Manueller Request')" = 1 ] && break
    sleep 0.1
done
[ "$(screen | sed -n 6p | grep -c 'Manueller Request')" = 1 ] || fail "the dialog did not follow the mouse"
T send-keys -t app Escape
wait_gone "Request-File:"

echo "a double click on the title bar restores the window, a resize is followed"
click 40 0
click 40 0
for _ in $(seq 50); do
    screen | sed -n 1p | grep -q "Terminaltest" || break
    sleep 0.1
done
screen | sed -n 1p | grep -q "Terminaltest" && fail "the window was not restored"
click 44 3
click 44 3
wait_for "║ Datei  Hilfe"
T resize-window -t app -x 100 -y 30
corner() {
    local line
    line=$(screen | sed -n 30p)
    [ "${line:99:1}" = "╝" ]
}
for _ in $(seq 50); do
    corner && break
    sleep 0.1
done
corner || fail "the maximised window does not fill the new size"

echo "Alt+X ends the program and the terminal is restored"
T send-keys -t app M-x
end=$(wait_end)
[ "$end" = 0 ] || fail "the program did not end with status 0 but $end"
terminal_restored

echo "Ctrl+C ends the program and the terminal is restored"
T kill-session -t app
start
T send-keys -t app C-c
end=$(wait_end)
[ "$end" = 130 ] || fail "Ctrl+C did not end the program by SIGINT but $end"
terminal_restored

echo "1 passed, 0 failed"
