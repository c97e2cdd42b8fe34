#!/usr/bin/env bash
# zarvo2-cli, each command through the built program, without a terminal
# (standard input /dev/null, no controlling terminal, an environment of
# PATH and HOME alone): its output, its exit status and the files it writes,
# checked byte for byte against the format tables (the result text and
# index, request and flow files), not against our own writers.
# Usage: companion_test.sh ZARVO2-CLI CONFIGURATION-TOOL
set -euo pipefail
cli=$1
configuration_tool=$2
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
lists=$work/lists
out=$work/out
cfg=$work/zarvo2.cfg
mkdir -p "$lists" "$out" "$work/home"

fail() {
    echo "FAIL: $*"
    [ -f "$work/stderr" ] && { echo "--- stderr"; cat "$work/stderr"; }
    exit 1
}
# run STATUS ARGUMENTS...: the program as cron runs it, from $work; its
# output in $work/stdout and $work/stderr, its status checked.
run() {
    local expected=$1 status=0
    shift
    (cd "$work" && setsid -w env -i PATH="$PATH" HOME="$work/home" "$cli" "$@" </dev/null \
        >"$work/stdout" 2>"$work/stderr") || status=$?
    [ "$status" = "$expected" ] || fail "zarvo2-cli $* ended with $status, not $expected"
}
# The bytes of a file (or of standard output) against a printf format.
expect_bytes() {
    [ "$(od -An -tx1 -v "$1")" = "$(printf "$2" | od -An -tx1 -v)" ] ||
        fail "$1 holds $(od -An -c "$1" 2>&1), not $(printf "$2" | od -An -c)"
}
expect_stderr() { grep -qF -- "$1" "$work/stderr" || fail "standard error does not say \"$1\""; }
nothing_out() { [ ! -s "$work/stdout" ] || fail "standard output holds $(cat "$work/stdout")"; }

# Two lists in code page 437: one with areas, one without.
printf ' Bergland Box\r\n\r\nArea: FIDO.TOOLS  Werkzeuge\r\n--------\r\n' >"$lists/BERGLAND.LST"
printf 'NLMAKE.ZIP     40960 01-01-24 Nodelistencompiler\r\n' >>"$lists/BERGLAND.LST"
printf 'FDREQ.ZIP      20480 02-02-24 Filerequests per Netmail\r\n' >>"$lists/BERGLAND.LST"
printf 'Area: OS2.UTILS  Hilfsprogramme f\201r OS/2\r\n--------\r\n' >>"$lists/BERGLAND.LST"
printf 'FM2.ZIP       614400 05-05-98 FM/2, Dateimanager\r\n' >>"$lists/BERGLAND.LST"
printf '                              mit PM-Oberfl\204che\r\n' >>"$lists/BERGLAND.LST"
printf ' Nordlicht Mailbox\r\n\r\nBINKD100.ZIP  612344 03-12-23 binkd, Mailer f\201r OS/2\r\n' >"$lists/NORDLICH.LST"
printf 'README.TXT      1024 03-12-23 Liesmich\r\n' >>"$lists/NORDLICH.LST"

configure() {
    "$configuration_tool" "$cfg" lists="$lists/" outbound="$out/" aka=2:240/5 \
        "list=2:2432/600|Bergland Box|BERGLAND.LST|" areas=1 "list=2:240/5|Nordlicht Mailbox|NORDLICH.LST|" "$@"
}
configure binkley=1 flow=2 rescan=

echo "help and usage errors"
run 0 --help
grep -q "^Aufruf: zarvo2-cli \[-c DATEI\] BEFEHL" "$work/stdout" || fail "the help has no usage line"
cp "$work/stdout" "$work/help"
for command in search request auto lists; do
    grep -q "^  $command " "$work/help" || fail "the help does not name $command"
    run 0 "$command" --help
    grep -q "^Aufruf: zarvo2-cli \[-c DATEI\] $command" "$work/stdout" || fail "$command --help has no usage line"
done
run 2
expect_stderr "kein Befehl angegeben"
run 2 suche x
expect_stderr 'unbekannter Befehl "suche"'
run 2 search '*zip*' --fast
expect_stderr 'unbekannte Option "--fast" für search'
run 2 search
expect_stderr "zu wenige Angaben für search"
expect_stderr "Aufruf: zarvo2-cli [-c DATEI] search AUSDRUCK"
run 2 lists extra
expect_stderr 'zu viele Angaben für lists: "extra"'
run 2 search '*zip*' --area
expect_stderr 'der Option "--area" fehlt ihr Wert'
run 2 -c "$work/none.cfg" lists
expect_stderr "Die Konfigurationsdatei konnte nicht geöffnet werden! ($work/none.cfg)"
nothing_out

echo "lists: the catalogue, zarvo2.cfg of the current directory"
run 0 lists
expect_bytes "$work/stdout" '2:2432/600\tBERGLAND.LST\t\tBergland Box\n2:240/5\tNORDLICH.LST\t\tNordlicht Mailbox\n'
run 0 --config="$cfg" lists
run 0 lists -c "$cfg"

echo "search: lines, areas of their own lists, UTF-8, exit status as grep's"
run 0 search '*zip*'
expect_bytes "$work/stdout" "2:2432/600\tBERGLAND.LST\tFIDO.TOOLS  Werkzeuge\tNLMAKE.ZIP     40960 01-01-24 Nodelistencompiler\n\
2:2432/600\tBERGLAND.LST\tFIDO.TOOLS  Werkzeuge\tFDREQ.ZIP      20480 02-02-24 Filerequests per Netmail\n\
2:2432/600\tBERGLAND.LST\tOS2.UTILS  Hilfsprogramme für OS/2\tFM2.ZIP       614400 05-05-98 FM/2, Dateimanager mit PM-Oberfläche\n\
2:240/5\tNORDLICH.LST\t\tBINKD100.ZIP  612344 03-12-23 binkd, Mailer für OS/2\n"
run 1 search '*nirgends*'
nothing_out
run 0 search '*oberfläche*' --area 'OS2*' --json
expect_bytes "$work/stdout" '{"node":"2:2432/600","list":"BERGLAND.LST","description":"Bergland Box","area":"OS2.UTILS  Hilfsprogramme für OS/2","name":"FM2.ZIP","size":614400,"entry":"FM2.ZIP       614400 05-05-98 FM/2, Dateimanager\\r\\n                              mit PM-Oberfläche\\r\\n"}\n'
run 1 search '*oberfl*' --case
run 0 search '*Oberfl*' --case
run 0 search '*zip*' --count
expect_bytes "$work/stdout" '2:2432/600\tBERGLAND.LST\t3\n2:240/5\tNORDLICH.LST\t1\n'
run 0 search '*zip*' --count --result counted.txt
expect_bytes "$work/stdout" '2:2432/600\tBERGLAND.LST\t3\n2:240/5\tNORDLICH.LST\t1\n'
grep -qa "Gefunden: 3 Eintr" "$work/counted.txt" && [ -s "$work/counted.rsl" ] || fail "--count --result wrote no result"
rm "$work/counted.txt" "$work/counted.rsl"
run 0 search '*.*' --list 2:240/5
expect_bytes "$work/stdout" "2:240/5\tNORDLICH.LST\t\tBINKD100.ZIP  612344 03-12-23 binkd, Mailer für OS/2\n\
2:240/5\tNORDLICH.LST\t\tREADME.TXT      1024 03-12-23 Liesmich\n"
run 0 search '@README*' --list bergland.lst --list NORDLICH.LST
expect_bytes "$work/stdout" "2:240/5\tNORDLICH.LST\t\tREADME.TXT      1024 03-12-23 Liesmich\n"
run 1 search '@README*' --list BERGLAND.LST
cp "$lists/NORDLICH.LST" "$work/00690042.LST"
run 0 search '@README*' --list 00690042.LST
expect_bytes "$work/stdout" "2:69/42\t$work/00690042.LST\t\tREADME.TXT      1024 03-12-23 Liesmich\n"
run 2 search '*zip*' --list 2:5020/2
expect_stderr 'keine Fileliste "2:5020/2" im Katalog und keine solche Datei'
run 2 search '*zip*' --marked
expect_stderr "Keine Fileliste markiert!"
run 2 search "$(head -c 256 /dev/zero | tr '\0' x)"
expect_stderr "höchstens 255 Zeichen"
mv "$lists/NORDLICH.LST" "$work/moved"
run 2 search '*zip*'
expect_stderr "Die Datei \"$lists/NORDLICH.LST\" existiert nicht!"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "the missing list was not named once"
grep -q "FM2.ZIP" "$work/stdout" || fail "the lists that are there were not searched"
mv "$work/moved" "$lists/NORDLICH.LST"
echo "search: a list whose archive cannot be unpacked is named, the others are searched, status 2"
printf 'PK\003\004 kein Archiv' >"$work/00690042.ZIP"
run 2 search '@README*' --list "$work/00690042.ZIP" --list NORDLICH.LST
expect_stderr "Fehler bei Entpacken des Archivs \"$work/00690042.ZIP\"!"
expect_bytes "$work/stdout" "2:240/5\tNORDLICH.LST\t\tREADME.TXT      1024 03-12-23 Liesmich\n"
run 2 search '*nirgends*' --list "$work/00690042.ZIP" --count
expect_stderr "Fehler bei Entpacken des Archivs"
nothing_out
rm "$work/00690042.ZIP"
# A file that stands there and may not be read, by root neither.
unreadable=/proc/sys/vm/drop_caches
if [ -f "$unreadable" ] && ! head -c 1 "$unreadable" >/dev/null 2>&1; then
    run 2 search '*zip*' --list "$unreadable" --count
    expect_stderr "Konnte Datei \"$unreadable\" nicht öffnen!"
fi

echo "search --result: the result text and index as the format tables lay them out"
bar=$(printf '\315%.0s' $(seq 74))
heading() { printf '\311%s\273\r\n\272 %-20s %-50s  \272\r\n\310%s\274\r\n' "$bar" "$1" "$2" "$bar"; }
trailer() {
    printf -- '-----=======================================================-----\r\n'
    printf -- '-----=====                 END OF FILE                 =====-----\r\n'
    printf -- '-----=======================================================-----\r\n'
}
{
    heading 2:2432/600 "Bergland Box"
    printf '\304\304\304Area: OS2.UTILS  Hilfsprogramme f\201r OS/2\r\n'
    printf 'FM2.ZIP       614400 05-05-98 FM/2, Dateimanager\r\n                              mit PM-Oberfl\204che\r\n'
    printf -- '-----===== Gefunden: 1 Eintr\204ge =====-----\r\n\r\n'
} >"$work/section1"
{
    heading 2:240/5 "Nordlicht Mailbox"
    printf 'BINKD100.ZIP  612344 03-12-23 binkd, Mailer f\201r OS/2\r\n'
    printf -- '-----===== Gefunden: 1 Eintr\204ge =====-----\r\n\r\n'
} >"$work/section2"
{ cat "$work/section1" "$work/section2"; trailer; } >"$work/expected.txt"
first=$(stat -c %s "$work/section1")
second=$((first + $(stat -c %s "$work/section2")))
# The index: version, count, and each section's list record (its flags
# byte unmarked: areas for the first) with the section's start and end.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)))"; }
record() { printf '%s\0%s\0%s\0\0GX[[*]\0'"$4"'*Area: *\0\0' "$1" "$2" "$3"; le32 "$5"; le32 "$6"; }
{
    le32 $((0x10100))
    le32 2
    record 2:2432/600 "Bergland Box" BERGLAND.LST '\004' 0 "$first"
    record 2:240/5 "Nordlicht Mailbox" NORDLICH.LST '\0' "$first" "$second"
} >"$work/expected.rsl"
echo "an older result" >"$work/found.txt"
run 0 search '*dateimanager*|*binkd*&!*Werkzeug*' --result found.txt
cmp "$work/found.txt" "$work/expected.txt" || fail "the result text differs: $(od -c "$work/found.txt" | head -20)"
cmp "$work/found.rsl" "$work/expected.rsl" || fail "the result index differs: $(od -c "$work/found.rsl")"
[ -z "$(ls "$lists" | grep -v '\.LST$')" ] || fail "the search left $(ls "$lists") in the list directory"
echo "a result searched again: its entries keep their lists and areas"
run 0 search '@*.ZIP' --list "$work/found.txt"
expect_bytes "$work/stdout" "2:2432/600\tBERGLAND.LST\tOS2.UTILS  Hilfsprogramme für OS/2\tFM2.ZIP       614400 05-05-98 FM/2, Dateimanager mit PM-Oberfläche\n\
2:240/5\tNORDLICH.LST\t\tBINKD100.ZIP  612344 03-12-23 binkd, Mailer für OS/2\n"
rm "$work/found.txt" "$work/found.rsl"
echo "search --result where it cannot be written: the entries, the file named, status 2"
run 2 search '*dateimanager*' --result nirgends/found.txt
expect_stderr 'Fehler beim Schreiben der Datei "nirgends/found.rsl"!'
grep -q "FM2.ZIP" "$work/stdout" || fail "the entries found were not printed"
run 1 search '*nirgends*' --result found.txt
[ ! -e "$work/found.txt" ] && [ ! -e "$work/found.rsl" ] || fail "a search without matches wrote a result"

# expect_history LINE STYLE NODE FILE REQUEST-FILE MESSAGE-FILE: line LINE
# of zarvo2.history after a '#' line, as the history's table lays a record
# out: the id (the time written, the process, a counter), written, the time
# (ISO 8601 with its offset) within $before and $after, node, file, size 0,
# no list, the style, request and message file, nothing changed or
# arrived, no description, no list line.
expect_history() {
    local history=$work/zarvo2.history line id time seconds
    [ "$(head -c 1 "$history")" = "#" ] || fail "the history does not begin with a comment line"
    line=$(sed -n "$(($1 + 1))p" "$history")
    id=$(printf '%s' "$line" | cut -f1)
    time=$(printf '%s' "$line" | cut -f3)
    [[ $time =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{4}$ ]] || fail "written at \"$time\""
    seconds=$(date -d "$time" +%s)
    [ "$seconds" -ge "$before" ] && [ "$seconds" -le "$after" ] || fail "written at $time, not within the run"
    [[ $id =~ ^$seconds-[0-9]+-[0-9]+$ ]] || fail "the id \"$id\" is not time, process, counter"
    printf '%s\n' "$line" >"$work/history.line"
    expect_bytes "$work/history.line" "$id\twritten\t$time\t$3\t$4\t0\t\t$2\t$5\t$6\t\t\t\t\t\t\n"
}

echo "request: BinkleyTerm style into the zone's outbound, the node's password, the history"
printf 'node 2:2432/600 password=GEHEIM\n' >"$work/zarvo2.nodes"
before=$(date +%s)
run 0 request 2:2432/600 FM2.ZIP NLMAKE.ZIP
after=$(date +%s)
nothing_out
expect_bytes "$out/09800258.req" 'FM2.ZIP !GEHEIM\r\nNLMAKE.ZIP !GEHEIM\r\n'
expect_bytes "$out/09800258.dlo" ''
expect_history 1 binkley 2:2432/600 FM2.ZIP "$out/09800258.req" ""
expect_history 2 binkley 2:2432/600 NLMAKE.ZIP "$out/09800258.req" ""
[ "$(wc -l <"$work/zarvo2.history")" = 3 ] || fail "the history holds $(cat "$work/zarvo2.history")"
run 0 request 2:2432/600 FM2.ZIP
expect_bytes "$out/09800258.req" 'FM2.ZIP !GEHEIM\r\nNLMAKE.ZIP !GEHEIM\r\n'
run 0 request 1:105/42 HELLO.ZIP
expect_bytes "$work/out.001/0069002a.req" 'HELLO.ZIP\r\n'
rm "$work/zarvo2.nodes"
run 2 request 2:2432/600 'ZWEI WORTE' 'a/b' GUT.ZIP
expect_stderr 'Der Dateiname "ZWEI WORTE" kann nicht angefordert werden!'
expect_stderr 'Der Dateiname "a/b" kann nicht angefordert werden!'
expect_bytes "$out/09800258.req" 'FM2.ZIP !GEHEIM\r\nNLMAKE.ZIP !GEHEIM\r\nGUT.ZIP\r\n'
run 2 request 2:BIG/ X.ZIP
expect_stderr "Ursache: Die Adresse nennt keinen Node (Zone:Netz/Node)."
rm -rf "$out"/* "$work/out.001"

echo "request with busy flags: a node held by another program is left alone"
configure binkley=1 flow=3 busy=1 rescan="$work/RESCAN.NOW"
echo $$ >"$out/09800258.bsy"
run 2 request 2:2432/600 FM2.ZIP
expect_stderr "Request FM2.ZIP für Node 2:2432/600 konnte nicht erstellt werden!"
expect_stderr "Ursache: Node wird von anderem Programm bearbeitet."
[ "$(ls "$out")" = 09800258.bsy ] || fail "the outbound holds $(ls "$out")"
[ ! -e "$work/RESCAN.NOW" ] || fail "the rescan semaphore was touched for nothing"
rm "$out/09800258.bsy"
: >"$out/09800258.csy"
run 2 request 2:2432/600 FM2.ZIP
expect_stderr "Ursache: Node wird von anderem Programm bearbeitet."
rm "$out/09800258.csy"
gone=$(sh -c 'echo $$')
echo "$gone" >"$out/09800258.bsy"
run 2 request 2:2432/600 FM2.ZIP
expect_stderr "Das Busy-Flag ist veraltet; --take-stale entfernt es."
[ "$(cat "$out/09800258.bsy")" = "$gone" ] || fail "the stale flag was touched without --take-stale"
run 0 request 2:2432/600 FM2.ZIP --take-stale
expect_bytes "$out/09800258.req" 'FM2.ZIP\r\n'
expect_bytes "$out/09800258.hlo" ''
[ "$(ls "$out")" = "$(printf '09800258.hlo\n09800258.req')" ] || fail "the outbound holds $(ls "$out")"
[ -e "$work/RESCAN.NOW" ] && [ ! -s "$work/RESCAN.NOW" ] || fail "the rescan semaphore was not made"
rm -rf "$out"/*

echo "request in FrontDoor style: the request file and its netmail"
configure binkley=0 rescan= user="Test Sysop"
echo "older" >"$out/7.MSG"
rm "$work/zarvo2.history"
before=$(date +%s)
run 0 request 2:2432/600 FM2.ZIP
after=$(date +%s)
expect_history 1 frontdoor 2:2432/600 FM2.ZIP "$out/09800258.req" "$out/8.msg"
expect_bytes "$out/09800258.req" 'FM2.ZIP\r\n'
[ "$(ls "$out")" = "$(printf '09800258.req\n7.MSG\n8.msg')" ] || fail "the outbound holds $(ls "$out")"
[ "$(head -c 36 "$out/8.msg" | tr -d '\0')" = "Test Sysop" ] || fail "the message is not from the user"
[ "$(head -c 144 "$out/8.msg" | tail -c 72 | tr -d '\0')" = "$out/09800258.req" ] ||
    fail "the message does not attach the request file"
tail -c +191 "$out/8.msg" | grep -qa $'\001MSGID: 2:240/5 ffffffff' || fail "the message has no MSGID line"
rm -rf "$out"/*

echo "auto: the due auto-requests, listed or written, an update request where the node answers them"
configure binkley=1 flow=2 rescan= "auto=2:240/5|FILES|$lists/NORDLICH.LST|30" \
    "auto=2:2432/600|FILES|$lists/BERGLAND.LST|30" "auto=2:2432/600|ALLFILES|$work/missing|0"
touch -d "$(date -d "$(date +%F) 12:00 31 days ago" '+%F %T')" "$lists/NORDLICH.LST"
touch -d "$(date -d "$(date +%F) 12:00 30 days ago" '+%F %T')" "$lists/BERGLAND.LST"
printf 'node 2:240/5 update-requests\n' >"$work/zarvo2.nodes"
run 0 auto --dry-run
expect_bytes "$work/stdout" '2:240/5\tFILES\n'
[ -z "$(ls "$out")" ] || fail "--dry-run wrote $(ls "$out")"
run 0 auto
expect_bytes "$work/stdout" '2:240/5\tFILES\n'
expect_bytes "$out/00f00005.req" "FILES +$(stat -c %Y "$lists/NORDLICH.LST")\r\n"
expect_bytes "$out/00f00005.dlo" ''
[ "$(ls "$out")" = "$(printf '00f00005.dlo\n00f00005.req')" ] || fail "the outbound holds $(ls "$out")"
touch "$lists/NORDLICH.LST"
rm -rf "$out"/*
run 0 auto
nothing_out
[ -z "$(ls "$out")" ] || fail "nothing is due, but $(ls "$out") was written"
echo "pending: the requests zarvo2 keeps beside the configuration, listed and written"
rm -rf "$out"/* "$work/zarvo2.nodes"
configure binkley=1 flow=2 busy=1 rescan=
run 0 pending
nothing_out
# Two records as the request list table lays them out: node, name,
# description (a line break inside), each with its NUL, the size in four
# bytes least significant first.
rql_record() { printf '%s\0%s\0%s\0' "$1" "$2" "$3"; le32 "$4"; }
{
    rql_record 2:2432/600 FM2.ZIP $'FM/2, Dateimanager\r\nmit PM' 614400
    rql_record 2:240/5 BINKD100.ZIP $'binkd f\201r OS/2' 612344
} >"$work/zarvo2.rql"
echo $$ >"$out/00f00005.bsy"
run 0 pending
expect_bytes "$work/stdout" '2:2432/600\tFM2.ZIP\t614400\tFM/2, Dateimanager\n2:240/5\tBINKD100.ZIP\t612344\tbinkd für OS/2\n'
(exec 9>>"$work/zarvo2.lock" && flock 9 && exec sleep 30) &
holder=$!
for _ in $(seq 50); do flock -n "$work/zarvo2.lock" true || break; sleep 0.1; done
run 0 pending
grep -q BINKD100.ZIP "$work/stdout" || fail "the journal held by another program was not listed"
run 2 pending --write
expect_stderr "Die vorgemerkten Requests in \"zarvo2.rql\" hält ein anderes Zarvo/2."
[ -z "$(ls "$out" | grep -v bsy)" ] || fail "a journal held by another program was written: $(ls "$out")"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=
run 2 pending --write
expect_bytes "$work/stdout" '2:2432/600\tFM2.ZIP\n'
expect_stderr "Request BINKD100.ZIP für Node 2:240/5 konnte nicht erstellt werden!"
expect_bytes "$out/09800258.req" 'FM2.ZIP\r\n'
{ rql_record 2:240/5 BINKD100.ZIP $'binkd f\201r OS/2' 612344; } >"$work/expected.rql"
cmp "$work/zarvo2.rql" "$work/expected.rql" || fail "the journal kept $(od -c "$work/zarvo2.rql")"
rm "$out/00f00005.bsy"
run 0 pending --write
expect_bytes "$work/stdout" '2:240/5\tBINKD100.ZIP\n'
expect_bytes "$out/00f00005.req" 'BINKD100.ZIP\r\n'
[ ! -s "$work/zarvo2.rql" ] || fail "the journal still holds $(od -c "$work/zarvo2.rql")"
run 0 pending
nothing_out
echo "pending: a journal cut inside a record shows the requests before the cut, status 2"
{ rql_record 2:240/5 BINKD100.ZIP 'binkd' 612344; printf '2:2432/600\0FM2'; } >"$work/zarvo2.rql"
run 2 pending
expect_bytes "$work/stdout" '2:240/5\tBINKD100.ZIP\t612344\tbinkd\n'
expect_stderr 'Die vorgemerkten Requests in "zarvo2.rql" enden mitten in einem Request; die Requests davor wurden übernommen.'
echo "PASS"
