#!/usr/bin/env bash
# The built zarvo2 as a user works it, in tmux on a socket of its own: the
# command line and the terminal check; then, on a fresh workspace, lists
# loaded into the catalogue, marked, edited, a setting changed and saved,
# the program ended and started again on what was saved, and ended once
# more through the save prompt. Every wait has a limit.
# Usage: zarvo2_tmux_test.sh PATH/TO/zarvo2 PATH/TO/demo/lists
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
zarvo2=$1
demo_lists=$2
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"

workspace=$work/workspace
mkdir -p "$workspace/lists" "$workspace/out" "$work/home"
export HOME=$work/home
cp "$demo_lists/NORDLICH.LST" "$workspace/lists/00690042.LST"
cp "$demo_lists/BERGLAND.LST" "$workspace/lists/24320600.LST"
cfg=$workspace/zarvo2.cfg

start() {
    open_pane "$workspace" "$zarvo2"
}
# The catalogue's text row n (0 the first) is screen line n + 4.
row() { screen | sed -n "$(($1 + 4))p"; }
# The cursor and mark colours of text row n: the escapes of its first cell.
row_colours() { T capture-pane -p -e -t app | sed -n "$(($1 + 4))p" | cut -c1-60; }
# F3 with a file typed into the file dialog, then the edit dialog.
load_list() {
    T send-keys -t app F3
    wait_for "Liste laden..."
    T send-keys -t app -l "$1"
    T send-keys -t app Enter
    wait_for "Konfiguration - Fileliste Editieren"
}
# Leaves the view a list opened in, once its line $1 is shown. The main
# window, active again, takes a click only for activation for a moment:
# the test goes on once the program is at rest.
close_view() {
    wait_for "$1"
    T send-keys -t app M-F4
    wait_gone "$1"
    wait_rest
}
# An item of the menu "~Konfiguration", by its mnemonic.
configuration_menu() {
    T send-keys -t app M-k
    wait_for "Konfiguration Speichern"
    T send-keys -t app "$1"
}
ended_with() {
    local end
    end=$(wait_end)
    [ "$end" = "$1" ] || fail "the program ended with $end, not $1"
    terminal_restored
    T kill-session -t app
}

echo "a refused argument: the usage text and status 1, no window"
out=$("$zarvo2" -x </dev/null 2>&1) && fail "-x was accepted"
[ "$out" = "$(printf 'Kommandozeilenoptionen:\n-c[configfile]\n-a (Autorequest)')" ] || fail "usage text: $out"

echo "no terminal: one line on standard error, status 1, no file touched"
(cd "$workspace" && "$zarvo2" </dev/null >"$work/stdout" 2>"$work/stderr") && fail "ran without a terminal"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "not one line: $(cat "$work/stderr")"
[ -s "$work/stdout" ] && fail "wrote to standard output"
[ -e "$cfg" ] && fail "a configuration was made"
open_pane "$workspace" env TERM=no-such-terminal "$zarvo2"
[ "$(wait_end)" = 1 ] || fail "an unusable terminal did not end with 1"
T capture-pane -p -S -50 -t app | grep -q 'zarvo2: Das Terminal "no-such-terminal" kann nicht benutzt werden.' ||
    fail "no word on the terminal"
[ -e "$cfg" ] && fail "a configuration was made"
[ -n "$(ls -A "$work/home")" ] && fail "files were made in the home directory"
T kill-session -t app

echo "a fresh workspace: the missing configuration is noted"
start
wait_for "Die Konfigurationsdatei konnte nicht geöffnet werden!"
T send-keys -t app Enter
wait_for "Zarvo/2 PM V1.1"

echo "F3 loads a list into the catalogue: address from its name, the question"
load_list "$workspace/lists/00690042.LST"
screen | grep -q "Node Adresse *2:69/42" || fail "the address was not taken from the name"
T send-keys -t app Tab Tab
T send-keys -t app -l "Nordlicht Demo"
T send-keys -t app Enter
wait_for "In Liste der Filelisten aufnehmen?"
T send-keys -t app Enter
close_view "BINKD100.ZIP"
row 0 | grep -q "2:69/42 *Nordlicht Demo" || fail "the list is not in the catalogue"
load_list "$workspace/lists/24320600.LST"
T send-keys -t app Enter
wait_for "In Liste der Filelisten aufnehmen?"
T send-keys -t app Enter
close_view "NLMAKE.ZIP"
row 1 | grep -q "2:2432/600 *Neue Box" || fail "the second list is not in the catalogue"

echo "Space marks the list under the cursor and moves on"
T send-keys -t app Home Space
for _ in $(seq 50); do row_colours 0 | grep -q $'\e\[91m' && break; sleep 0.1; done
row_colours 0 | grep -q $'\e\[91m' || fail "the first list is not shown marked"

echo "the mouse marks the row it drags over"
report press 10 4 0
report release 10 4 0
for _ in $(seq 50); do row_colours 1 | grep -q $'\e\[91m' && break; sleep 0.1; done
row_colours 1 | grep -q $'\e\[91m' || fail "the click did not mark the second list"

echo "the pop-up menu edits the clicked entry"
click 10 4 2
wait_for "Ändern"
T send-keys -t app Enter
enter_in_dialog "Konfiguration - Fileliste Editieren" "2:2432/601"
wait_for "2:2432/601"

echo "a setting changed in a dialog and saved"
configuration_menu a
enter_in_dialog "Konfiguration - Pfade" "$workspace/out"
configuration_menu s
for _ in $(seq 50); do [ -s "$cfg" ] && break; sleep 0.1; done
grep -qa "$workspace/out/" "$cfg" || fail "the saved configuration lacks the outbound path"

echo "Alt+X ends without a question: nothing changed since the save"
T send-keys -t app M-x
ended_with 0

echo "started again: the saved catalogue"
start
wait_for "2:2432/601"
row 0 | grep -q "2:69/42 *Nordlicht Demo" || fail "the first list was not saved"
screen | grep -q "Datei Fehler" && fail "the saved configuration was not read"

echo "a change, Alt+X and the save prompt answered OK"
configuration_menu a
enter_in_dialog "Konfiguration - Pfade" "$workspace/outbound"
T send-keys -t app M-x
wait_for "Konfiguration speichern?"
T send-keys -t app Enter
ended_with 0
grep -qa "$workspace/outbound/" "$cfg" || fail "the answer OK did not save"
echo "PASS"
