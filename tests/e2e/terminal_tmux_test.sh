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

# Starts the program in a terminal of the given size (80 x 25 without one);
# it writes the answer to its closing question beside its status.
start() {
    rm -f "$work/status.answer"
    PANE_SIZE="${1:-80} ${2:-25}" open_pane "$work" "$demo" "$work/status.answer"
    wait_for "Zarvo/2 Terminaltest"
}
# The program's process: the child of the shell in the pane.
program() { pgrep -P "$(T display -p -t app '#{pane_pid}')"; }
# The character at a 0-based column of a 1-based screen line.
cell() {
    local line
    line=$(screen | sed -n "$2p")
    printf '%s' "${line:$1:1}"
}
# Waits for the program's end, expects status 0, the given answer to the
# question it asks before it ends, and the terminal as it was.
expect_end() {
    local end
    end=$(wait_end)
    [ "$end" = 0 ] || fail "the program did not end with status 0 but $end"
    [ "$(cat "$work/status.answer")" = "$1" ] || fail "the question was answered $(cat "$work/status.answer")"
    terminal_restored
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

echo "a double click on the title bar, each click in one read, restores the window; a resize is followed"
double_click 40 0
for _ in $(seq 50); do
    screen | sed -n 1p | grep -q "Terminaltest" || break
    sleep 0.1
done
screen | sed -n 1p | grep -q "Terminaltest" && fail "the window was not restored"
double_click 44 3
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

echo "keys: a shifted function key, keypad keys, Ctrl+M apart from Enter"
T send-keys -t app S-F2
wait_for "Taste: Umschalt+F2"
for key in KP+:+ KP-:- KP*:'*' KP1:1 KP0:0 KPEnter:Enter; do
    T send-keys -t app "${key%%:*}"
    wait_for "Taste: ${key#*:}"
done
T send-keys -t app -H 1b 5b 32 37 3b 35 3b 31 30 39 7e # modifyOtherKeys: Ctrl+M
wait_for "Taste: Strg+m"
T send-keys -t app Enter
wait_for "Taste: Enter"
T send-keys -t app -H 1b 5b 31 30 35 3b 35 75 # the kitty protocol: Ctrl+I
wait_for "Taste: Strg+i"
T send-keys -t app F4
wait_for "Request-File:"
T send-keys -t app KP1 KP+ KP0 KPEnter
wait_gone "Request-File:"
wait_for "Ergebnis: 1+0"

echo "the wheel steps the scroll bar of the window under the pointer"
wheel() {
    local button=$1 column=$2 row=$3
    if [ "$(T display -p -t app '#{mouse_sgr_flag}')" = 1 ]; then
        T send-keys -t app -l $'\e'"[<$button;$((column + 1));$((row + 1))M"
    else
        T send-keys -t app -H 1b 5b 4d "$(printf '%02x' $((32 + button)))" \
            "$(printf '%02x' $((33 + column)))" "$(printf '%02x' $((33 + row)))"
    fi
}
wheel 65 30 12
wait_for "Rad: runter"
wheel 64 30 12
wait_for "Rad: hoch"

echo "Alt+X ends the program after its question and the terminal is restored"
T send-keys -t app M-x
wait_for "Einstellungen speichern?"
T send-keys -t app Enter
expect_end OK

echo "started in 132 x 43 the program uses 132 x 43"
T kill-session -t app
start 132 43
[ "$(cell 131 1)" = "╗" ] || fail "the window does not reach column 132"
[ "$(cell 131 43)" = "╝" ] || fail "the window does not reach line 43"

echo "Ctrl+C closes the main window: its question comes, then the program ends"
T send-keys -t app C-c
wait_for "Einstellungen speichern?"
T send-keys -t app Escape
expect_end Abbrechen

for signal in TERM HUP; do
    echo "SIG$signal ends the program through its shutdown, nobody asked"
    T kill-session -t app
    start
    kill -"$signal" "$(program)"
    expect_end Abbrechen
done

echo "1 passed, 0 failed"
