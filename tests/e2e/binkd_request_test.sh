#!/usr/bin/env bash
# A file request through a real mailer: two binkd on 127.0.0.1, node A
# (2:5020/1, our side) and node B (2:5020/2, answers requests through an
# SRIF script). Our request output writes the request into A's outbound.
#   file_request: A polls B; the file must arrive in A's inbound and binkd
#                 must have consumed our request and flow file.
#   busy_node:    a busy flag as binkd names it stands in A's outbound; our
#                 writer must refuse with its message and change nothing.
#   call_flag:    binkd A calls B, which answers and then says nothing: A
#                 holds only its call flag (.csy), and our writer must find
#                 the node busy.
#   password:     a node whose files need a request password: the request
#                 line carries it, B's request processor sees it and sends
#                 the protected file; without it nothing comes.
#   update:       an auto-request to a node that answers update requests
#                 asks only for a copy newer than the local one: B's file is
#                 no newer, and nothing comes; once it is newer, it comes.
# Usage: binkd_request_test.sh REQUEST-TOOL CASE
set -euo pipefail
tool=$1
case=$2

work=$(mktemp -d)
. "$(dirname "$0")/binkd_support.sh"

fail() {
  echo "FAIL: $*"
  binkd_logs
  exit 1
}

# One poll of A, which must have held its session: the request consumed.
poll_once() {
  timeout 30 binkd -p "$work/a/a.cfg" >"$work/a/stdout.txt" 2>&1 || true
  [ ! -e "$work/a/out/139c0002.req" ] || fail "A did not call B"
}

binkd_setup "$tool"
echo "The file node B offers." > "$work/b/files/HELLO.TXT"

outbound="$work/a/out/"

case "$case" in
file_request)
  "$tool" write "$outbound" 2:5020/1 2:5020/2 HELLO.TXT || fail "the request was not written"
  [ "$(ls "$work/a/out")" = "$(printf '139c0002.dlo\n139c0002.req')" ] || fail "outbound holds: $(ls "$work/a/out")"
  [ "$(od -An -c "$work/a/out/139c0002.req" | tr -s ' ')" = " H E L L O . T X T \r \n" ] || fail "request file bytes"

  binkd_serve || fail "binkd B does not listen"
  binkd_poll_for HELLO.TXT || fail "the requested file did not arrive"
  cmp -s "$work/a/in/HELLO.TXT" "$work/b/files/HELLO.TXT" || fail "the file arrived changed"
  [ -z "$(ls "$work/a/out")" ] || fail "binkd left in the outbound: $(ls "$work/a/out")"
  ;;
busy_node)
  : > "$work/a/out/139c0002.bsy"
  before=$(ls -l --time-style=+%s.%N "$work/a/out")
  if output=$("$tool" write "$outbound" 2:5020/1 2:5020/2 HELLO.TXT busy); then
    fail "the request was written past the busy flag"
  fi
  echo "$output" | grep -q "Node wird von anderem Programm bearbeitet" || fail "no busy message, got: $output"
  echo "$output" | LC_ALL=C grep -q "Request HELLO.TXT f.r Node 2:5020/2 konnte nicht erstellt werden" \
    || fail "busy message without request and node: $output"
  [ "$(ls -l --time-style=+%s.%N "$work/a/out")" = "$before" ] || fail "the outbound changed: $(ls "$work/a/out")"

  # Once binkd's flag is gone the same request goes through, and our own
  # flag is gone again afterwards.
  rm "$work/a/out/139c0002.bsy"
  "$tool" write "$outbound" 2:5020/1 2:5020/2 HELLO.TXT busy || fail "the request was not written without the flag"
  [ "$(ls "$work/a/out")" = "$(printf '139c0002.dlo\n139c0002.req')" ] || fail "outbound holds: $(ls "$work/a/out")"
  ;;
call_flag)
  port=$(grep -o '127.0.0.1:[0-9]*' "$work/a/a.cfg" | head -n 1 | cut -d: -f2)
  "$tool" silent-peer "$port" 30 >"$work/peer.txt" &
  peer=$!
  for _ in $(seq 100); do grep -qs listening "$work/peer.txt" && break; sleep 0.1; done
  "$tool" write "$outbound" 2:5020/1 2:5020/2 FIRST.TXT || fail "the first request was not written"
  binkd_poll_in_background
  for _ in $(seq 100); do [ -e "$work/a/out/139c0002.csy" ] && break; sleep 0.1; done
  [ -e "$work/a/out/139c0002.csy" ] || fail "binkd made no call flag: $(ls "$work/a/out")"
  [ ! -e "$work/a/out/139c0002.bsy" ] || fail "binkd holds its busy flag too; the call flag is not alone"
  if output=$("$tool" write "$outbound" 2:5020/1 2:5020/2 HELLO.TXT busy); then
    fail "the request was written while binkd called the node"
  fi
  echo "$output" | grep -q "Node wird von anderem Programm bearbeitet" || fail "no busy message, got: $output"
  printf 'FIRST.TXT\r\n' | cmp -s - "$work/a/out/139c0002.req" \
    || fail "the request file changed: $(od -c "$work/a/out/139c0002.req")"
  [ ! -e "$work/a/out/139c0002.bsy" ] || fail "our busy flag was left"
  kill "$peer"
  ;;
password)
  echo GEHEIM >"$work/b/password"
  echo "Only with the password." >"$work/b/protected/SECRET.ZIP"
  binkd_serve || fail "binkd B does not listen"

  echo "without the node's password nothing comes"
  "$tool" write "$outbound" 2:5020/1 2:5020/2 SECRET.ZIP || fail "the request was not written"
  poll_once
  [ ! -e "$work/a/in/SECRET.ZIP" ] || fail "the protected file came without the password"
  tr -d '\r' <"$work/b/requests.log" | grep -qx "SECRET.ZIP" || fail "B got: $(cat "$work/b/requests.log")"

  echo "with it, the line carries it and the file comes"
  printf 'node 2:5020/2 password=GEHEIM\n' >"$work/zarvo2.nodes"
  "$tool" write "$outbound" 2:5020/1 2:5020/2 SECRET.ZIP "nodes=$work/zarvo2.nodes" || fail "not written"
  printf 'SECRET.ZIP !GEHEIM\r\n' | cmp -s - "$work/a/out/139c0002.req" \
    || fail "request file bytes: $(od -c "$work/a/out/139c0002.req")"
  binkd_poll_for SECRET.ZIP || fail "the protected file did not arrive"
  cmp -s "$work/a/in/SECRET.ZIP" "$work/b/protected/SECRET.ZIP" || fail "the file arrived changed"
  tr -d '\r' <"$work/b/requests.log" | grep -qx "SECRET.ZIP !GEHEIM" \
    || fail "B's request processor got: $(cat "$work/b/requests.log")"
  ;;
update)
  echo "Node B's file list." >"$work/b/files/FILES.TXT"
  touch -d '3 days ago' "$work/b/files/FILES.TXT"
  mkdir -p "$work/lists"
  echo "The local copy." >"$work/lists/FILES.TXT"
  touch -d '2 days ago' "$work/lists/FILES.TXT"
  local_time=$(stat -c %Y "$work/lists/FILES.TXT")
  printf 'node 2:5020/2 update-requests\n' >"$work/zarvo2.nodes"
  binkd_serve || fail "binkd B does not listen"

  echo "B's copy is no newer than ours: nothing comes"
  "$tool" write "$outbound" 2:5020/1 2:5020/2 FILES.TXT "nodes=$work/zarvo2.nodes" "auto=$work/lists/FILES.TXT" \
    || fail "the auto-request was not written"
  printf 'FILES.TXT +%s\r\n' "$local_time" | cmp -s - "$work/a/out/139c0002.req" \
    || fail "request file: $(od -c "$work/a/out/139c0002.req")"
  poll_once
  [ ! -e "$work/a/in/FILES.TXT" ] || fail "a copy no newer than ours came"
  tr -d '\r' <"$work/b/requests.log" | grep -qx "FILES.TXT +$local_time" \
    || fail "B's request processor got: $(cat "$work/b/requests.log")"

  echo "once B's copy is newer, it comes"
  touch "$work/b/files/FILES.TXT"
  "$tool" write "$outbound" 2:5020/1 2:5020/2 FILES.TXT "nodes=$work/zarvo2.nodes" "auto=$work/lists/FILES.TXT" \
    || fail "the auto-request was not written"
  binkd_poll_for FILES.TXT || fail "the newer file did not arrive"
  cmp -s "$work/a/in/FILES.TXT" "$work/b/files/FILES.TXT" || fail "the file arrived changed"
  ;;
*)
  echo "unknown case $case"; exit 2 ;;
esac
