#!/usr/bin/env bash
# A file request through a real mailer: two binkd on 127.0.0.1, node A
# (2:5020/1, our side) and node B (2:5020/2, answers requests through an
# SRIF script). Our request output writes the request into A's outbound.
#   file_request: A polls B; the file must arrive in A's inbound and binkd
#                 must have consumed our request and flow file.
#   busy_node:    a busy flag as binkd names it stands in A's outbound; our
#                 writer must refuse with its message and change nothing.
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
*)
  echo "unknown case $case"; exit 2 ;;
esac
