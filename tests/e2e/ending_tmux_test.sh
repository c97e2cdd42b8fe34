#!/usr/bin/env bash
# The built zarvo2 in tmux, ended during a search: the user turns from the
# search's progress dialog to the main window and presses Alt+X; the save
# question comes, and the search, which ends while it waits for an answer,
# opens no box above it (nor a view). The search is held in the unpacking
# of its packed list: the ZIP adapter waits for a gate file the test makes.
# Every wait has a limit.
# Usage: ending_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"
adapters=$(cd "$(dirname "$0")/../../tools/archivers" && pwd)

packing=$work/packing
mkdir -p "$packing" "$work/archivers"
cp "$3/FILES.BBS" "$packing/"
(cd "$packing" && zip -q -X "$lists/02402000.ZIP" FILES.BBS)
cat >"$work/archivers/unzip.exe" <<GATE
#!/bin/sh
for _ in \$(seq 300); do [ -e '$work/gate' ] && break; sleep 0.1; done
'$adapters/unzip.exe' "\$@"
status=\$?
: >'$work/unpacked'
exit \$status
GATE
chmod +x "$work/archivers/unzip.exe"
export ZARVO2_ARCHIVER_DIR=$work/archivers
# A save writes a new file and puts it in the old one's place.
saved_before=$(stat -c %i "$workspace/zarvo2.cfg")

echo "a setting changed, the packed list marked, F7"
open_pane "$workspace" "$zarvo2"
wait_for "Hafenkante BBS (ZIP)"
T send-keys -t app M-k
wait_for "Verschiedenes"
T send-keys -t app v
wait_for "Konfiguration - Verschiedenes"
T send-keys -t app Enter
wait_gone "Konfiguration - Verschiedenes"
T send-keys -t app Home Down Space
T send-keys -t app F7
wait_for "Suche nach..."
T send-keys -t app -l '*'
T send-keys -t app Enter
wait_for "Filelisten Suche..."

echo "the user turns to the main window and presses Alt+X"
click 5 21
T send-keys -t app M-x
wait_for "Konfiguration speichern?"

echo "the search ends meanwhile: nothing comes above the question"
: >"$work/gate"
wait_file "$work/unpacked"
for _ in $(seq 100); do
    ls "$lists" | grep -qi '\.tmp$' || break
    sleep 0.1
done
ls "$lists" | grep -qi '\.tmp$' && fail "the search kept its result file"
screen | grep -q "Konfiguration speichern?" || fail "the save question was hidden"
screen | grep -q "Übereinstimmungen" && fail "the search's box came above the save question"

echo "OK saves, and the program ends"
T send-keys -t app Enter
[ "$(wait_end)" = 0 ] || fail "zarvo2 did not end with status 0"
[ "$(stat -c %i "$workspace/zarvo2.cfg")" != "$saved_before" ] || fail "the configuration was not saved"
terminal_restored
echo PASS
