#!/usr/bin/env bash
# The built zarvo2 in tmux, a packed list in its view: the ZIP list of the
# catalogue told to scan its areas and opened, paged to its end and back,
# stepped by quick clicks on its scroll bar's arrows,
# two entries requested with Enter, one written at once with Insert, a block
# copied to the terminal's clipboard (OSC 52, which tmux keeps as a paste
# buffer), a word found with F7, an area with F8, the list saved with F2,
# and Alt+X. Every wait has a limit.
# Usage: view_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
zarvo2=$1
demo_configuration=$2
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"
echo "set -g set-clipboard on" >>"$work/tui.conf"

workspace=$work/workspace
export ZARVO2_DRIVE_D=$workspace/drive-d HOME=$work/home
lists=$ZARVO2_DRIVE_D/FIDO/LISTS
outbound=$ZARVO2_DRIVE_D/FIDO/OUTBOUND
mkdir -p "$lists" "$outbound" "$ZARVO2_DRIVE_D/FIDO/INBOUND" "$ZARVO2_DRIVE_D/FIDO/UNSECURE" "$HOME"
"$demo_configuration" "$workspace/zarvo2.cfg"

# The list of 2:240/2000: four areas of 30 entries, one of them with a word
# of its own, lines ended in CR LF; packed as FILES.BBS in 02402000.ZIP.
entry() { printf 'FILE%04d.ZIP %8d 01-01-24 %s\r\n' "$1" $(($1 * 1024)) "$2"; }
{
    printf ' Hafenkante BBS  2:240/2000  Gesamtliste\r\n\r\n'
    n=0
    for area in "FIDO.TOOLS  Werkzeuge rund um FidoNet" "OS2.UTILS  Hilfsprogramme" "DOS.GAMES  Spiele" \
        "BBS.DOORS  Tuerprogramme"; do
        printf 'Area: %s\r\n----------------------------------------------\r\n' "$area"
        for _ in $(seq 30); do
            n=$((n + 1))
            if [ $n = 77 ]; then entry $n "Zeppelin, ein Flugsimulator"; else entry $n "Datei Nummer $n"; fi
        done
        printf '\r\n'
    done
} >"$work/FILES.BBS"
(cd "$work" && zip -q -X "$lists/02402000.ZIP" FILES.BBS)
# Text line n (1 the first) of the list, with its line end.
list_line() { sed -n "${1}p" "$work/FILES.BBS"; }

# Waits until screen line $1 matches the pattern $2 (grep -E), with escapes
# when $3 is "colours".
wait_line() {
    local show=line
    [ "${3:-}" = colours ] && show=line_colours
    for _ in $(seq 50); do
        $show "$1" | grep -qE -- "$2" && return 0
        sleep 0.1
    done
    fail "screen line $1 is not $2: $($show "$1" | cat -v)"
}
# The cursor row is cyan, a requested name pink, another name dark green,
# a line of the block pale grey.
cyan=$'\e\[106m'
pink=$'\e\[95m'
green=$'\e\[32m'
grey=$'\e\[47m'

echo "the ZIP list of the catalogue told to scan its areas"
open_pane "$workspace" "$zarvo2"
wait_for "Hafenkante BBS (ZIP)"
scan_areas_of_row 4

echo "Enter opens it: unpacked, the first page"
T send-keys -t app Home Down Enter
wait_line 0 "2:240/2000 +Hafenkante BBS \(ZIP\)"
wait_line 3 "^║  Hafenkante BBS  2:240/2000  Gesamtliste"
line 1 | grep -q "Datei  Liste  Block  Suchen  Fenster" || fail "not the view's menu"
wait_line 7 "^║ FILE0001.ZIP     1024 01-01-24 Datei Nummer 1 "
wait_line 7 "${green}FILE0001.ZIP" colours
unpacked=$(echo "$workspace"/.zarvo2-list.*/FILES.BBS)
[ -f "$unpacked" ] || fail "the list was not unpacked into a directory of its own in the working directory"

echo "Page Down to the end of the list and Page Up back"
for _ in $(seq 9); do T send-keys -t app NPage; done
wait_line 19 "^║ FILE0120.ZIP   122880 01-01-24 Datei Nummer 120 "
wait_line 3 "^║ FILE0104.ZIP"
wait_line 20 "$cyan" colours
for _ in $(seq 9); do T send-keys -t app PPage; done
wait_line 3 "^║  Hafenkante BBS"
wait_line 3 "$cyan" colours

echo "quick clicks on the scroll bar's arrows: each one line, the cursor first, then the list"
for _ in $(seq 20); do click 79 23; done
wait_line 3 "^║ -{20}"
wait_line 20 "${cyan}FILE0017.ZIP" colours
for _ in $(seq 20); do click 79 2; done
wait_line 3 "^║  Hafenkante BBS"
wait_line 3 "$cyan" colours

echo "Enter on two entries: their names turn pink"
T send-keys -t app Down Down Down Down Enter Enter
wait_line 8 "${pink}FILE0002.ZIP" colours
wait_line 7 "${pink}FILE0001.ZIP" colours
# The cursor moved on after each Enter.
wait_line 9 "${cyan}FILE0003.ZIP" colours

echo "Insert writes the request of the cursor line into the outbound"
T send-keys -t app Up Insert
wait_file "$outbound/00f007d0.req"
wait_line 8 "${green}${cyan}FILE0002.ZIP" colours
expect_file "$outbound/00f007d0.req" 'FILE0002.ZIP\r\n'
expect_file "$outbound/00f007d0.dlo" ''
expect_file "$outbound/RESCAN.NOW" ''
[ "$(ls "$outbound" | tr '\n' ' ')" = "00f007d0.dlo 00f007d0.req RESCAN.NOW " ] ||
    fail "other files in the outbound: $(ls "$outbound")"
line_colours 7 | grep -q "${pink}FILE0001.ZIP" || fail "the other request was written too"

echo "B, E above it and C: the block's bytes reach the terminal's clipboard"
T send-keys -t app Down Down b Up Up e
wait_line 9 "${grey}FILE0003.ZIP" colours
wait_line 10 "${grey}FILE0004.ZIP" colours
wait_line 11 "${green}FILE0005.ZIP" colours
[ -z "$(T list-buffers)" ] || fail "a paste buffer before the copy"
T send-keys -t app c
for _ in $(seq 50); do [ -n "$(T list-buffers)" ] && break; sleep 0.1; done
T save-buffer "$work/clipboard" 2>/dev/null || fail "no OSC 52 copy reached tmux"
cmp -s "$work/clipboard" <(list_line 6; list_line 7; list_line 8) ||
    fail "the clipboard holds $(od -An -c "$work/clipboard")"

echo "F7 finds a word from the beginning of the list"
T send-keys -t app F7
enter_in_dialog "Suche nach..." '*zeppelin*'
wait_line 3 "^║ FILE0077.ZIP    78848 01-01-24 Zeppelin, ein Flugsimulator"
wait_line 3 "$cyan" colours

echo "F8 jumps to an area"
T send-keys -t app F8
enter_in_dialog "Goto Area..." 'BBS*'
wait_line 3 "^║ Area: BBS.DOORS  Tuerprogramme"
wait_line 5 "^║ FILE0091.ZIP"

echo "F2 saves the unpacked list byte for byte"
T send-keys -t app F2
wait_for 'Verzeichnis: D:\FIDO\LISTS\'
enter_in_dialog "Liste speichern unter..." 'HAFEN.TXT'
for _ in $(seq 50); do cmp -s "$lists/HAFEN.TXT" "$work/FILES.BBS" && break; sleep 0.1; done
cmp "$lists/HAFEN.TXT" "$work/FILES.BBS" || fail "the saved list differs from the list"

echo "Alt+X ends the program; the unpacked list goes with it"
T send-keys -t app M-x
wait_for "Konfiguration speichern?"
T send-keys -t app Enter
[ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
terminal_restored
[ -e "$unpacked" ] && fail "the unpacked list was left behind"
[ -z "$(ls -A "$workspace" | grep zarvo2-list)" ] || fail "its directory was left behind"
[ "$(ls "$outbound" | tr '\n' ' ')" = "00f007d0.dlo 00f007d0.req RESCAN.NOW " ] ||
    fail "the outbound changed at the end: $(ls "$outbound")"
echo "PASS"
