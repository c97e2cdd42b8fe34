#!/usr/bin/env bash
# The built zarvo2 in tmux, from a search to the outbound: lists marked, a
# search with its progress dialog, the result in a view, requests made from
# result lines, the request window (F11 both ways, Space, F2, Ctrl+Insert,
# F3) and the windows arranged (F10, F9). The second marked list is packed,
# and its archiver waits on a named pipe, so the search waits while the
# test reads the progress dialog, until the test lets it go on (with an
# empty list). Every wait has a limit.
# Usage: request_window_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"
printf 'PK\003\004 a list whose archiver waits' >"$lists/02402000.ZIP"
gate=$work/gate
mkfifo "$gate"
archivers=$work/archivers
mkdir "$archivers"
for adapter in "$(dirname "$0")"/../../tools/archivers/*; do ln -s "$(realpath "$adapter")" "$archivers/"; done
rm "$archivers/unzip.exe"
printf '#!/bin/sh\nfor member; do :; done\ncat "%s" >/dev/null\n: >"${member##*/}"\n' "$gate" >"$archivers/unzip.exe"
chmod +x "$archivers/unzip.exe"
export ZARVO2_ARCHIVER_DIR=$archivers

echo "three lists marked, F7 with an expression"
open_pane "$workspace" "$zarvo2"
wait_for "Nordlicht Mailbox (Textliste)"
T send-keys -t app Home Space Space Down Space
T send-keys -t app F7
wait_for "Suche nach..."
T send-keys -t app -l '@*.ZIP'
T send-keys -t app Enter

echo "the progress dialog counts while the search waits in the second list"
wait_for "Filelisten Suche..."
wait_for "Durchsuche Fileliste: Hafenkante BBS (ZIP)"
screen | grep -q "Suche nach: *@\*\.ZIP" || fail "the expression is not shown"
# The first list's four matches are counted while the second is opened
# (the third, searched meanwhile, may be counted too).
found() { screen | sed -n 's/.*Gefunden: *\([0-9]*\) .*/\1/p' | head -1; }
for _ in $(seq 100); do [ "$(found)" -ge 4 ] 2>/dev/null && break; sleep 0.1; done
[ "$(found)" -ge 4 ] && [ "$(found)" -le 9 ] || fail "the first list's four matches are not counted: $(found)"
slider=$(screen | grep -F "░░░░" | grep -F "║  █" | head -1)
filled=$(printf '%s' "$slider" | grep -o "█" | wc -l)
[ "$filled" -ge 15 ] && [ "$filled" -lt 50 ] || fail "the slider does not stand past the first list: $slider"
for _ in $(seq 20); do
    screen | grep -qF "Es wurden 9 Übereinstimmungen gefunden." && break
    # The archiver goes on once the pipe is opened and closed: an empty list.
    timeout 1 sh -c ": >'$gate'" || true
    sleep 0.2
done
wait_for "Es wurden 9 Übereinstimmungen gefunden."
wait_gone "Filelisten Suche..."

echo "the result in a view; Enter on two result lines requests their files"
T send-keys -t app Enter
wait_for 'Suchergebnis: D:\FIDO\LISTS\'
result=$(ls "$lists" | grep -i '\.tmp$') || fail "no result file"
T send-keys -t app Down Down Down Enter
for _ in $(seq 50); do line_colours 6 | grep -q $'\e\[95mBINKD100.ZIP' && break; sleep 0.1; done
line_colours 6 | grep -q $'\e\[95mBINKD100.ZIP' || fail "the requested line is not pink"
T send-keys -t app Down Down Down Down Down Down Down Down Down Down Down Down Down Enter

echo "F11 opens the request window with both requests"
T send-keys -t app F11
wait_for "Request-Fenster"
wait_for "2:2432/600     4OS2.ZIP       360 KB"
line 3 | grep -q "2:240/5        BINKD100.ZIP   597 KB" || fail "the first request is not in the first row"

echo "F11 in the request window shows the request's line in its view, F11 there comes back"
T send-keys -t app F11
wait_for "BINKD100.ZIP  612344 03-12-23 binkd 1.1a"
wait_rest
line 3 | grep -q "BINKD100.ZIP  612344" || fail "the view does not show the line first"
T send-keys -t app F11
wait_for "Requests markiert mit insgesamt"

echo "Space marks both; F2 saves the request list"
T send-keys -t app Space Space
wait_for "2 Requests markiert mit insgesamt          957 KB"
T send-keys -t app F2
wait_for "Gesamte Request-Liste speichern unter..."
T send-keys -t app Enter
wait_gone "Gesamte Request-Liste speichern unter..."
wait_file "$lists/default.rql"
[ "$(head -c 21 "$lists/default.rql" | od -An -c)" = "$(printf '2:240/5\0BINKD100.ZIP\0' | od -An -c)" ] ||
    fail "the first record does not begin with address and name"
[ "$(tail -c 4 "$lists/default.rql" | od -An -tx1)" = " 00 a0 05 00" ] || fail "the last record does not end in 368640"

echo "Ctrl+Insert writes both into the outbound of their nodes"
T send-keys -t app C-IC
wait_for "0 Requests markiert mit insgesamt          0 Byte"
wait_written "$outbound/09800258.req"
expect_file "$outbound/00f00005.req" 'BINKD100.ZIP\r\n'
expect_file "$outbound/09800258.req" '4OS2.ZIP\r\n'
expect_file "$outbound/00f00005.dlo" ''
expect_file "$outbound/09800258.dlo" ''
[ -e "$outbound/RESCAN.NOW" ] || fail "the rescan semaphore was not touched"
wait_rest
line 3 | grep -q "BINKD100" && fail "the written request is still shown"

echo "F3 loads the saved list again"
T send-keys -t app F3
wait_for "Request-Liste laden (anfügen)..."
T send-keys -t app Enter
wait_for "2:2432/600     4OS2.ZIP       360 KB"
wait_rest
line 3 | grep -q "2:240/5        BINKD100.ZIP   597 KB" || fail "the loaded list is not shown"
screen | grep -q "0 Requests markiert" || fail "loaded requests are marked"

echo "F10 tiles the three windows, F9 cascades them"
T send-keys -t app F10
wait_rest
line 0 | grep -q "Zarvo/2 PM V1.1.*Request-Fenster" || fail "main and request window do not share the top row"
line 12 | grep -q "Suchergebnis" || fail "the view does not take the bottom row"
T send-keys -t app F9
wait_rest
line 0 | grep -q "Zarvo/2 PM V1.1" || fail "the main window is not on top of the cascade"
line 2 | grep -q "Request-Fenster" || fail "the request window is not one step down"
line 4 | grep -q "Suchergebnis" || fail "the view is not two steps down"

echo "Alt+X ends the program; the result files go with their view"
T send-keys -t app M-x
for _ in $(seq 30); do screen | grep -qF "Konfiguration speichern?" && T send-keys -t app Escape; [ -s "$work/status" ] && break; sleep 0.1; done
[ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
terminal_restored
[ -e "$lists/$result" ] && fail "the result file $result was left behind"
echo "PASS"
