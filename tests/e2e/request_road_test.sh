#!/usr/bin/env bash
# The road of one request, as a sysop goes it: zarvo2 in tmux (a socket of
# its own, every wait limited, the screen read back) on a fresh workspace,
# beside a pair of Debian's binkd on 127.0.0.1; zarvo2 writes into node
# A's outbound, B offers the files of the list.
#   binkley:   a packed list opened from the catalogue, Enter on an entry,
#              its description saved (Ctrl+F), F11, Insert: request and flow
#              file in the zone's outbound; binkd fetches the file, and the
#              description stands in the inbound's FILES.BBS.
#   frontdoor: FrontDoor style with busy flags and the rescan semaphore:
#              the message with the request attached, byte for byte; then
#              binkd in session with B holds the node's busy flag, and a
#              second request is refused with its message, nothing written.
#   history:   two requests written from the request window, followed in
#              the window "Request-Verlauf" (Ctrl+R): binkd fetches the
#              one B has, which turns picked up and arrived, with its path
#              (binkd's log confirms it); the one B has not is picked up and
#              turns not arrived after a day of two seconds; the view draws
#              the arrived file's name blue.
#   zones:     a request to a node of another zone goes into that zone's
#              outbound (made when missing) and binkd fetches it from there; in FrontDoor style
#              a point's own address fills the message's point fields.
# Usage: request_road_test.sh ZARVO2 CONFIGURATION-TOOL REQUEST-TOOL CASE
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
zarvo2=$1
configuration_tool=$2
request_tool=$3
case=$4
[ "$case" = zones ] && BINKD_B=1:105/42
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"
. "$(dirname "$0")/binkd_support.sh"

fail() {
    echo "FAIL: $*"
    screen || true
    binkd_logs
    exit 1
}

binkd_setup "$request_tool"
out=$work/a/out
inbound=$work/a/in
lists=$work/lists
export HOME=$work/home
mkdir -p "$lists" "$HOME"

# The list node B publishes, packed as B packs it, and B's files.
cat >"$work/FILES.BBS" <<'LIST'
 Node B  Dateiliste
 ------------------

HELLO.ZIP      1234 12-01-26 Ein Gruss von Node B
                             zweite Zeile der Beschreibung
OTHER.ZIP    204800 11-30-26 Ein zweites File

 Ende der Liste
LIST
cat >"$lists/NORDLICH.LST" <<'LIST'
NORDLICH.ZIP   2048 12-01-26 Die Liste der Nordlicht Mailbox
LIST
(cd "$work" && zip -q -X "$lists/NODEB.ZIP" FILES.BBS)
echo "The file node B offers." >"$work/b/files/HELLO.ZIP"
echo "Another file of node B." >"$work/b/files/OTHER.ZIP"

configure() {
    "$configuration_tool" "$work/zarvo2.cfg" lists="$lists/" inbound="$inbound/" user="Test Sysop" \
        prefix="| " indent=4 "list=2:240/5|Nordlicht Mailbox|NORDLICH.LST|" "$@"
}
# zarvo2 started from a directory of its own, on the workspace's configuration.
start() {
    open_pane "$HOME" "$zarvo2" "-c$work/zarvo2.cfg"
    wait_for "Zarvo/2 PM V1.1"
}
stop() {
    T send-keys -t app M-x
    for _ in $(seq 30); do
        [ -s "$work/status" ] && break
        sleep 0.1
    done
    [ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
    terminal_restored
    T kill-server
}
# Opens the catalogue's second entry (the list of node B) and puts the
# cursor on the line of HELLO.ZIP.
open_list_of_b() {
    wait_for "Node B (ZIP)"
    T send-keys -t app Home Down Enter
    wait_for "OTHER.ZIP    204800"
    T send-keys -t app Down Down Down
}
# Enter on the cursor line; its name turns pink, the cursor goes down.
request_line() {
    T send-keys -t app Enter
    for _ in $(seq 50); do
        T capture-pane -p -e -t app | grep -q $'\e\[95m'"$1" && return 0
        sleep 0.1
    done
    fail "the requested line of $1 is not pink"
}
# What a directory holds, with sizes and times to the nanosecond.
listing() { ls -l --time-style=+%s.%N "$1"; }

# The bytes of a stored message as the format table lays it out: from, to
# and subject NUL-filled to 36, 36 and 72 bytes (at most 35, 35 and 71
# characters), the date text in 20, thirteen 16-bit words least
# significant byte first, then the text and its NUL.
text_field() {
    local text=${1:0:$(($2 - 1))}
    printf '%s' "$text"
    head -c $(($2 - ${#text})) /dev/zero
}
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
# expected_message FROM TO SUBJECT DATE WORDS(13, in file order) TEXT
expected_message() {
    text_field "$1" 36
    text_field "$2" 36
    text_field "$3" 72
    text_field "$4" 20
    local i
    for i in $(seq 5 17); do word "${!i}"; done
    printf '%s\0' "${18}"
}
# A stored message as a reader sees it: the four texts of the header, its
# thirteen words, the text with ^A and CR shown.
read_message() {
    local offset
    for offset in 0:36 36:36 72:72 144:20; do
        head -c $((${offset%:*} + ${offset#*:})) "$1" | tail -c "${offset#*:}" | tr -d '\0'
        echo
    done
    od -An -tu2 --endian=little -j 164 -N 26 "$1"
    tail -c +191 "$1" | od -An -c
}
# check_message FILE SUBJECT WORDS(13) TEXT: its date must be the time the
# file was written (or the second before: the date is taken first).
check_message() {
    local file=$1 subject=$2 stamp written
    shift 2
    stamp=$(head -c 163 "$file" | tail -c 19)
    written=$(stat -c %Y "$file")
    [ "$stamp" = "$(date -d "@$written" '+%d %b %y  %H:%M:%S')" ] ||
        [ "$stamp" = "$(date -d "@$((written - 1))" '+%d %b %y  %H:%M:%S')" ] ||
        fail "the date \"$stamp\" of $file is not the time it was written"
    expected_message "Test Sysop" "Sysop" "$subject" "$stamp" "$@" >"$work/expected.msg"
    cmp -s "$file" "$work/expected.msg" || {
        echo "--- $file"
        read_message "$file"
        echo "--- expected"
        read_message "$work/expected.msg"
        fail "$file is not the expected message"
    }
}

case "$case" in
binkley)
    configure binkley=1 flow=2 aka=2:5020/1 outbound="$out/" rescan="$out/RESCAN.NOW" \
        "list=2:5020/2|Node B (ZIP)|NODEB.ZIP|FILES.BBS"
    # Zone 1's outbound beside it must stay untouched.
    mkdir "$work/a/out.001"
    start

    echo "the packed list from the catalogue; Enter on HELLO.ZIP, Up, Ctrl+F"
    open_list_of_b
    request_line HELLO.ZIP
    T send-keys -t app Up C-f
    wait_file "$inbound/FILES.BBS"
    expect_file "$inbound/FILES.BBS" \
        'HELLO.ZIP\r\n    | Ein Gruss von Node B\r\n    | zweite Zeile der Beschreibung\r\n'

    echo "F11 shows the request, Insert writes it"
    T send-keys -t app F11
    wait_for "Request-Fenster"
    wait_for "2:5020/2       HELLO.ZIP      1234 Byte"
    T send-keys -t app IC
    wait_file "$out/139c0002.req"
    wait_gone "2:5020/2       HELLO.ZIP"
    expect_file "$out/139c0002.req" 'HELLO.ZIP\r\n'
    expect_file "$out/139c0002.dlo" ''
    [ -z "$(ls "$work/a/out.001")" ] || fail "zone 1's outbound holds $(ls "$work/a/out.001")"
    [ "$(ls "$out")" = "$(printf '139c0002.dlo\n139c0002.req\nRESCAN.NOW')" ] || fail "the outbound holds $(ls "$out")"

    echo "binkd calls B for the flow file; the file arrives"
    binkd_serve || fail "binkd B does not listen"
    binkd_poll_for HELLO.ZIP || fail "the requested file did not arrive"
    cmp -s "$inbound/HELLO.ZIP" "$work/b/files/HELLO.ZIP" || fail "the file arrived changed"
    [ "$(ls "$out")" = RESCAN.NOW ] || fail "binkd left in the outbound: $(ls "$out")"
    stop
    ;;
frontdoor)
    configure binkley=0 busy=1 aka=2:5020/1 outbound="$out/" rescan="$work/RESCAN.NOW" \
        "list=2:5020/2|Node B (ZIP)|NODEB.ZIP|FILES.BBS"
    # A message the tosser left: the new one takes the next number.
    echo "an older message" >"$out/7.MSG"
    echo "stale" >"$work/RESCAN.NOW"
    start

    echo "Enter on HELLO.ZIP, Up, Insert in the view: request file and message"
    open_list_of_b
    request_line HELLO.ZIP
    T send-keys -t app Up IC
    wait_written "$out/8.msg"
    expect_file "$out/139c0002.req" 'HELLO.ZIP\r\n'
    [ "$(ls "$out")" = "$(printf '139c0002.req\n7.MSG\n8.msg')" ] || fail "the outbound holds $(ls "$out")"
    [ -e "$work/RESCAN.NOW" ] && [ ! -s "$work/RESCAN.NOW" ] || fail "the rescan semaphore was not touched"
    # Words: times read, destination node, origin node, cost, origin net,
    # destination net, destination and origin zone, destination and origin
    # point, reply, attributes (kill, crash as configured; private, file
    # attached, local), next reply.
    check_message "$out/8.msg" "$out/139c0002.req" 0 2 1 0 5020 5020 2 2 0 0 0 0x193 0 \
        $'\001FLAGS KFS DIR IMM\r\001MSGID: 2:5020/1 ffffffff\r\001PID: ZARVO/2 PM V1.1'

    echo "binkd in session with B holds the node's busy flag"
    binkd_serve || fail "binkd B does not listen"
    binkd_hold
    binkd_poll_in_background -P 2:5020/2
    binkd_wait_held || fail "binkd did not reach B's request processor"
    [ -e "$out/139c0002.bsy" ] || fail "binkd holds no busy flag: $(ls "$out")"
    before=$(listing "$out")

    echo "a request for OTHER.ZIP is refused with its message"
    T send-keys -t app Down Down
    request_line OTHER.ZIP
    T send-keys -t app Up IC
    wait_for "Request Fehler..."
    screen | grep -qF "Request OTHER.ZIP für Node 2:5020/2 konnte nicht erstellt werden!" ||
        fail "the message does not name request and node"
    screen | grep -qF "Ursache: Node wird von anderem Programm bearbeitet." || fail "the message gives no cause"
    T send-keys -t app Enter
    wait_gone "Request Fehler..."
    [ "$(listing "$out")" = "$before" ] || fail "the outbound changed: $(ls "$out")"

    echo "B answers; once binkd is done, the request kept goes through"
    binkd_release
    for _ in $(seq 100); do
        [ -e "$inbound/HELLO.ZIP" ] && [ ! -e "$out/139c0002.bsy" ] && [ ! -e "$out/139c0002.req" ] && break
        sleep 0.1
    done
    [ -e "$inbound/HELLO.ZIP" ] || fail "the requested file did not arrive"
    [ ! -e "$out/139c0002.bsy" ] && [ ! -e "$out/139c0002.req" ] || fail "binkd is not done: $(ls "$out")"
    T send-keys -t app IC
    wait_written "$out/9.msg"
    expect_file "$out/139c0002.req" 'OTHER.ZIP\r\n'
    stop
    ;;
history)
    configure binkley=1 flow=2 aka=2:5020/1 outbound="$out/" rescan= \
        "list=2:5020/2|Node B (ZIP)|NODEB.ZIP|FILES.BBS"
    # B has no OTHER.ZIP to give; a day lasts two seconds.
    rm "$work/b/files/OTHER.ZIP"
    export ZARVO2_DAY_SECONDS=2
    printf 'arrival-days 1\nmailer-log %s\n' "$work/a/binkd.log" >"$work/zarvo2.tracking"
    PANE_SIZE="132 43" start

    echo "HELLO.ZIP and OTHER.ZIP requested; kill -9 loses neither"
    open_list_of_b
    request_line HELLO.ZIP
    T send-keys -t app Down
    request_line OTHER.ZIP
    for _ in $(seq 50); do grep -q OTHER.ZIP "$work/zarvo2.rql" 2>/dev/null && break; sleep 0.1; done
    grep -q HELLO.ZIP "$work/zarvo2.rql" && grep -q OTHER.ZIP "$work/zarvo2.rql" || fail "the journal lacks a request"
    program=$(pgrep -P "$(T display -p -t app '#{pane_pid}')" -x zarvo2) || fail "the program's process is not found"
    kill -KILL "$program"
    [ "$(wait_end)" = 137 ] || fail "the program did not end by the kill"
    T kill-server
    PANE_SIZE="132 43" start
    echo "back at the next start: marked in the view again, written from the request window"
    wait_for "Node B (ZIP)"
    T send-keys -t app Home Down Enter
    wait_for "OTHER.ZIP    204800"
    for name in HELLO.ZIP OTHER.ZIP; do
        for _ in $(seq 50); do T capture-pane -p -e -t app | grep -q $'\e\[95m'"$name" && break; sleep 0.1; done
        T capture-pane -p -e -t app | grep -q $'\e\[95m'"$name" || fail "the kept request of $name is not pink"
    done
    T send-keys -t app F11
    wait_for "2:5020/2       OTHER.ZIP"
    T send-keys -t app + C-IC
    wait_file "$out/139c0002.req"
    wait_gone "2:5020/2       OTHER.ZIP"
    expect_file "$out/139c0002.req" 'HELLO.ZIP\r\nOTHER.ZIP\r\n'

    echo "Ctrl+R: both written"
    T send-keys -t app C-r
    wait_for "Request-Verlauf"
    wait_for "geschrieben      2:5020/2       HELLO.ZIP      1234 Byte"
    wait_for "geschrieben      2:5020/2       OTHER.ZIP      200 KB"

    echo "binkd fetches HELLO.ZIP; it arrived, with its path; OTHER.ZIP is picked up"
    binkd_serve || fail "binkd B does not listen"
    binkd_poll_for HELLO.ZIP || fail "the requested file did not arrive"
    grep -q "rcvd: HELLO.ZIP" "$work/a/binkd.log" || fail "binkd's log names no rcvd HELLO.ZIP"
    wait_for "angekommen       2:5020/2       HELLO.ZIP"
    screen | grep -F "angekommen       2:5020/2       HELLO.ZIP" | grep -qF "$inbound/HELLO.ZIP" ||
        fail "the arrived row shows no path"
    wait_for "Angekommen: $inbound/HELLO.ZIP (24 Byte)"
    grep -qP '\tpicked-up\t[^\t]*\t2:5020/2\tOTHER.ZIP\t' "$work/zarvo2.history" ||
        grep -qP '\tnot-arrived\t[^\t]*\t2:5020/2\tOTHER.ZIP\t' "$work/zarvo2.history" ||
        fail "OTHER.ZIP was not picked up: $(cat "$work/zarvo2.history")"

    echo "OTHER.ZIP turns not arrived once its day is up"
    wait_for "nicht angekommen 2:5020/2       OTHER.ZIP"
    grep -q $'\tnot-arrived\t.*\tOTHER.ZIP\t' "$work/zarvo2.history" || fail "the history keeps no not-arrived"
    T send-keys -t app Down
    wait_for "Nicht angekommen; EINF fordert die Datei erneut an."

    echo "the view draws the arrived file's name blue"
    T send-keys -t app 0
    blue_line() { T capture-pane -p -e -t app | grep -F "Ein Gruss von Node B" | grep -q $'\e\[94mHELLO.ZIP'; }
    for _ in $(seq 50); do
        blue_line && break
        sleep 0.1
    done
    blue_line || fail "the arrived file's name is not blue"
    stop
    ;;
zones)
    configure binkley=1 flow=2 aka=2:5020/1 outbound="$out/" rescan= \
        "list=1:105/42|Node B (ZIP)|NODEB.ZIP|FILES.BBS"
    start

    echo "BinkleyTerm style: a node of zone 1 is requested into zone 1's outbound, made as binkd names it"
    [ ! -e "$work/a/out.001" ] || fail "zone 1's outbound stands already"
    open_list_of_b
    request_line HELLO.ZIP
    T send-keys -t app F11
    wait_for "1:105/42       HELLO.ZIP      1234 Byte"
    T send-keys -t app IC
    wait_written "$work/a/out.001/0069002a.req"
    expect_file "$work/a/out.001/0069002a.req" 'HELLO.ZIP\r\n'
    expect_file "$work/a/out.001/0069002a.dlo" ''
    [ -z "$(ls "$out")" ] || fail "the outbound of zone 2 holds $(ls "$out")"
    binkd_serve || fail "binkd B does not listen"
    binkd_poll_for HELLO.ZIP || fail "the file from zone 1 did not arrive"
    [ -z "$(ls "$work/a/out.001")" ] || fail "binkd left in zone 1's outbound: $(ls "$work/a/out.001")"
    stop

    echo "FrontDoor style from a point: the message's zones and points"
    netmail=$work/netmail
    mkdir "$netmail"
    configure binkley=0 aka=2:5020/1.7 outbound="$netmail/" rescan= \
        "list=1:105/42|Node B (ZIP)|NODEB.ZIP|FILES.BBS"
    start
    open_list_of_b
    request_line HELLO.ZIP
    T send-keys -t app Up IC
    wait_written "$netmail/1.msg"
    expect_file "$netmail/0069002a.req" 'HELLO.ZIP\r\n'
    check_message "$netmail/1.msg" "$netmail/0069002a.req" 0 42 1 0 5020 105 1 2 0 7 0 0x193 0 \
        $'\001INTL 1:105/42 2:5020/1.7\r\001FMPT 7\r\001FLAGS KFS DIR IMM\r\001MSGID: 2:5020/1.7 ffffffff\r\001PID: ZARVO/2 PM V1.1'
    stop
    ;;
*)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "PASS"
