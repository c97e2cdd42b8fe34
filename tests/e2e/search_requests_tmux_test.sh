#!/usr/bin/env bash
# The built zarvo2 in tmux, a search from two lists to two nodes: a list
# given areas in its catalogue entry, two lists marked, F7 with a regular
# expression on the file name and an area mask, the result text and its
# index checked byte for byte while the result is open in a view, files
# requested from lines of both lists, and the request window writing them
# into the outbound of each list's node. Every wait has a limit.
# Usage: search_requests_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"

# The Nordlicht list with areas; only the mailer area is searched, so
# POINT24.ZIP matches the expression but not the mask.
binkd=$'BINKD100.ZIP  612344 03-12-23 binkd 1.1a, FidoNet-Mailer f\x81r Linux\r\n                              und OS/2, Quellen\r\n'
hpt=$'HPT150.ZIP    498120 03-12-23 HPT 1.9, Tosser\r\n'
fm2=$'FM2.ZIP       614400 05-05-98 FM/2, Dateimanager mit PM-Oberfl\x84che\r\n'
{
    printf ' Nordlicht Mailbox - Dateien nach Bereichen\r\n\r\n'
    printf 'Area: FIDO.MAILER  Mailer und Tosser\r\n%s' "$binkd"
    printf 'GOLDED.ZIP   1044480 02-11-23 GoldED+, Nachrichteneditor\r\n%s\r\n' "$hpt"
    printf 'Area: FIDO.NODELIST  Nodelisten\r\n'
    printf 'POINT24.ZIP    40960 11-10-24 Pointliste der Region 24\r\n'
} >"$lists/NORDLICH.LST"

# What the search must write, from the result text's format: a framed
# heading per list, its area lines and entries, a count line, the trailer.
bar=$(printf '\315%.0s' $(seq 74))
heading() { printf '\311%s\273\r\n\272 %-20s %-50s  \272\r\n\310%s\274\r\n' "$bar" "$1" "$2" "$bar"; }
section() { printf -- '-----===== Gefunden: %d Eintr\204ge =====-----\r\n\r\n' "$1"; }
{
    heading 2:240/5 "Nordlicht Mailbox (Textliste)"
    printf '\304\304\304Area: FIDO.MAILER  Mailer und Tosser\r\n%s%s' "$binkd" "$hpt"
    section 2
} >"$work/section1"
{
    heading 2:2432/600 "Bergland Box (mit Areas)"
    printf '\304\304\304Area: OS2.UTILS  Hilfsprogramme f\201r OS/2\r\n%s' "$fm2"
    section 1
} >"$work/section2"
{
    cat "$work/section1" "$work/section2"
    printf -- '-----=======================================================-----\r\n'
    printf -- '-----=====                 END OF FILE                 =====-----\r\n'
    printf -- '-----=======================================================-----\r\n'
} >"$work/result"
# The index: version, count, and per section its list's catalogue record
# (flags without the mark) with the section's start and end.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)))"; }
record() { printf '%s\0%s\0%s\0\0GX[[*]\0\004*Area: *\0\0' "$1" "$2" "$3"; le32 "$4"; le32 "$5"; }
end1=$(stat -c %s "$work/section1")
end2=$((end1 + $(stat -c %s "$work/section2")))
{
    le32 $((0x10100)); le32 2
    record 2:240/5 "Nordlicht Mailbox (Textliste)" NORDLICH.LST 0 "$end1"
    record 2:2432/600 "Bergland Box (mit Areas)" BERGLAND.LST "$end1" "$end2"
} >"$work/index"

# Sets the cursor of the result view on text row $1 and requests its file.
request_row() {
    T send-keys -t app Home
    for _ in $(seq "$1"); do T send-keys -t app Down; done
    T send-keys -t app Enter
    for _ in $(seq 50); do line_colours $(($1 + 3)) | grep -q $'\e\[95m'"$2" && return 0; sleep 0.1; done
    fail "the requested line of $2 is not pink"
}

echo "the Nordlicht list gets areas in its catalogue entry"
open_pane "$workspace" "$zarvo2"
wait_for "Nordlicht Mailbox (Textliste)"
scan_areas_of_row 3

echo "two lists marked, F7 with a regular expression and an area mask"
T send-keys -t app Home Space Down Down Space F7
wait_for "Suche nach..."
T send-keys -t app -l '@{^[A-Z]+[0-9]+\.(ZIP|ARJ)$}'
T send-keys -t app Tab
T send-keys -t app -l 'OS2.*|*MAILER*'
T send-keys -t app Enter
wait_for "Es wurden 3 Übereinstimmungen gefunden."

echo "the result opens in a view; its text and index are as the format says"
T send-keys -t app Enter
wait_for 'Suchergebnis: D:\FIDO\LISTS\'
result=$(ls "$lists" | grep -i '\.tmp$') || fail "no result file"
cmp "$lists/$result" "$work/result" || fail "the result text differs: $(od -c "$lists/$result")"
cmp "$lists/${result%.*}.rsl" "$work/index" || fail "the result index differs: $(od -c "$lists/${result%.*}.rsl")"
line 7 | grep -q "BINKD100.ZIP" || fail "the first entry is not on row 4"

echo "files requested from lines of both lists"
request_row 4 BINKD100.ZIP
request_row 6 HPT150.ZIP
request_row 13 FM2.ZIP
line 23 | grep -q "2:2432/600 *Bergland Box" || fail "the status line does not name the FM2.ZIP list"

echo "the request window holds the three with their nodes; all marked and written"
T send-keys -t app F11
wait_for "Request-Fenster"
wait_for "2:2432/600     FM2.ZIP"
line 3 | grep -q "2:240/5        BINKD100.ZIP" || fail "the first request is not BINKD100.ZIP for 2:240/5"
line 4 | grep -q "2:240/5        HPT150.ZIP" || fail "the second request is not HPT150.ZIP for 2:240/5"
T send-keys -t app Space Space Space
wait_for "3 Requests markiert"
T send-keys -t app C-IC
wait_for "0 Requests markiert mit insgesamt          0 Byte"
wait_file "$outbound/RESCAN.NOW"
[ "$(ls "$outbound" | tr '\n' ' ')" = "00f00005.dlo 00f00005.req 09800258.dlo 09800258.req RESCAN.NOW " ] ||
    fail "the outbound holds $(ls "$outbound")"
expect_file "$outbound/00f00005.req" 'BINKD100.ZIP\r\nHPT150.ZIP\r\n'
expect_file "$outbound/00f00005.dlo" ''
expect_file "$outbound/09800258.req" 'FM2.ZIP\r\n'
expect_file "$outbound/09800258.dlo" ''

echo "Alt+X ends the program; the result files go with their view"
T send-keys -t app M-x
wait_for "Konfiguration speichern?"
T send-keys -t app Escape
[ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
terminal_restored
[ -e "$lists/$result" ] && fail "the result file $result was left behind"
echo "PASS"
