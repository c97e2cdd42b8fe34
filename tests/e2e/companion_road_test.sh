#!/usr/bin/env bash
# zarvo2-cli on the road of a request, beside a pair of Debian's binkd on
# 127.0.0.1 (binkd_support.sh): `request` from a shell writes into node
# A's outbound and binkd fetches the file from B; then `auto`, run as cron
# runs it (env -i with PATH and HOME alone, no controlling terminal,
# standard input /dev/null), queues and writes the due auto-request, and
# binkd fetches that file too.
# Usage: companion_road_test.sh ZARVO2-CLI CONFIGURATION-TOOL REQUEST-TOOL
set -euo pipefail
cli=$1
configuration_tool=$2
request_tool=$3
work=$(mktemp -d)
. "$(dirname "$0")/binkd_support.sh"

fail() {
    echo "FAIL: $*"
    for log in "$work"/stderr "$work"/stdout; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
    binkd_logs
    exit 1
}
expect_bytes() {
    [ "$(od -An -tx1 -v "$1")" = "$(printf "$2" | od -An -tx1 -v)" ] || fail "$1 holds $(od -An -c "$1" 2>&1), not $2"
}

binkd_setup "$request_tool"
out=$work/a/out
inbound=$work/a/in
mkdir -p "$work/home" "$work/lists"
printf 'HELLO.ZIP      1234 12-01-26 Ein Gruss von Node B\r\n' >"$work/lists/NODEB.LST"
echo "The file node B offers." >"$work/b/files/HELLO.ZIP"
echo "Node B's list, new." >"$work/b/files/NODEB.LST"
"$configuration_tool" "$work/zarvo2.cfg" binkley=1 flow=2 busy=1 aka=2:5020/1 outbound="$out/" \
    lists="$work/lists/" rescan= "list=2:5020/2|Node B|NODEB.LST|" "auto=2:5020/2|NODEB.LST|$work/lists/NODEB.LST|7"
binkd_serve || fail "binkd B does not listen"

echo "request from a shell: the file the search names, fetched by binkd"
name=$("$cli" -c "$work/zarvo2.cfg" search '@HELLO*' --json | sed 's/.*"name":"\([^"]*\)".*/\1/')
[ "$name" = HELLO.ZIP ] || fail "the search gave the name \"$name\""
"$cli" -c "$work/zarvo2.cfg" request 2:5020/2 "$name" 2>"$work/stderr" || fail "request failed"
expect_bytes "$out/139c0002.req" 'HELLO.ZIP\r\n'
expect_bytes "$out/139c0002.dlo" ''
binkd_poll_for HELLO.ZIP || fail "the requested file did not arrive"
cmp -s "$inbound/HELLO.ZIP" "$work/b/files/HELLO.ZIP" || fail "the file arrived changed"

echo "auto from cron: the list is older than its days, so it is requested anew"
touch -d '8 days ago' "$work/lists/NODEB.LST"
(cd "$work/home" && setsid -w env -i PATH="$PATH" HOME="$work/home" "$cli" -c "$work/zarvo2.cfg" auto \
    </dev/null >"$work/stdout" 2>"$work/stderr") || fail "auto ended with $?"
expect_bytes "$work/stdout" '2:5020/2\tNODEB.LST\n'
expect_bytes "$out/139c0002.req" 'NODEB.LST\r\n'
binkd_poll_for NODEB.LST || fail "the auto-requested file did not arrive"
cmp -s "$inbound/NODEB.LST" "$work/b/files/NODEB.LST" || fail "the list arrived changed"
[ -z "$(ls "$out")" ] || fail "binkd left in the outbound: $(ls "$out")"
echo "PASS"
