#!/usr/bin/env bash
# The built zarvo2 in tmux, auto-requests at start-up: the demo's entry
# asks 2:240/2000 for FILES when D:\FIDO\LISTS\02402000.ZIP is more than 30
# days old. Without -a and with the switch off nothing runs; -a runs it
# (a file of exactly 30 days is not due, one of 31 is); the queued request
# stands marked in the request window and goes into the node's outbound;
# the switch "Autorequest bei Programmstart durchführen" set and saved runs
# it at the next start, once also when -a is given. Every wait has a limit.
# Usage: auto_request_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"
reference=$lists/02402000.ZIP

# The reference file last changed at noon $1 calendar days ago.
reference_age() { touch -d "$(date -d "$(date +%F) 12:00 $1 days ago" '+%F %T')" "$reference"; }
start() { open_pane "$workspace" "$zarvo2" "$@"; }
# The start-up box with the count $1, answered; then the catalogue.
reported() {
    wait_for "Es wurden $1 Auto-Requests im Request-Fenster vorgemerkt."
    screen | grep -q "Auto-Request Ergebnis..." || fail "the box has not its title"
    T send-keys -t app Enter
    wait_for "Nordlicht Mailbox (Textliste)"
}
# The request window holds one marked FILES request for 2:240/2000.
one_request_queued() {
    T send-keys -t app F11
    wait_for "Request-Fenster"
    wait_for "1 Requests markiert"
    line 3 | grep -q "2:240/2000     FILES .*Auto-Request" || fail "the auto-request is not the first row"
    line 4 | grep -q "[^║ ▲█▼]" && fail "more than one request is queued"
    return 0
}
# Alt+X (the save prompt answered with $1 when given) and status 0.
quit() {
    T send-keys -t app M-x
    if [ $# = 1 ]; then
        wait_for "Konfiguration speichern?"
        T send-keys -t app "$1"
    fi
    [ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
    terminal_restored
    T kill-session -t app
}

echo "no -a and the switch off: nothing is queued, no box"
reference_age 400
start
wait_for "Nordlicht Mailbox (Textliste)"
screen | grep -q "Auto-Request" && fail "the auto-request ran"
T send-keys -t app F11
wait_for "0 Requests markiert mit insgesamt          0 Byte"
line 3 | grep -q "FILES" && fail "a request is queued"
quit

echo "-a with a reference file of exactly 30 days: not due, 0 reported"
reference_age 30
start -a
reported 0
T send-keys -t app F11
wait_for "0 Requests markiert mit insgesamt          0 Byte"
quit

echo "-a with a reference file of 31 days: queued, marked, written to the node"
reference_age 31
start -a
reported 1
one_request_queued
T send-keys -t app C-IC
wait_for "0 Requests markiert mit insgesamt          0 Byte"
wait_written "$outbound/00f007d0.req"
expect_file "$outbound/00f007d0.req" 'FILES\r\n'
expect_file "$outbound/00f007d0.dlo" ''
quit

echo "the switch set in the auto-request dialog and saved at the end"
start
wait_for "Nordlicht Mailbox (Textliste)"
T send-keys -t app M-k
wait_for "Konfiguration Speichern"
T send-keys -t app -
wait_for "Konfiguration - Auto-Requests"
T send-keys -t app Tab Tab Tab Tab Space
wait_for "[X] Autorequest bei Programmstart durchführen"
T send-keys -t app Enter
wait_gone "Konfiguration - Auto-Requests"
quit Enter

echo "the switch on: the next start queues it, and -a beside it runs it once"
start
reported 1
one_request_queued
quit
start -a
reported 1
one_request_queued
quit
echo "PASS"
