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

command -v binkd >/dev/null || { echo "FAIL: binkd is not installed (tools/setup.sh installs it)"; exit 1; }

work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/a/binkd.log "$work"/b/binkd.log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 30 "$log"; }
  done
  exit 1
}

mkdir -p "$work"/a/in "$work"/a/out "$work"/b/in "$work"/b/out "$work"/b/files
port=$("$tool" port)

cat > "$work/a/a.cfg" <<CFG
sysname "Node A"
sysop "Sysop A"
location "Test"
nodeinfo 115200,TCP,BINKP
address 2:5020/1@fidonet
domain fidonet $work/a/out 2
inbound $work/a/in
log $work/a/binkd.log
loglevel 4
node 2:5020/2@fidonet 127.0.0.1:$port secret
CFG

cat > "$work/b/b.cfg" <<CFG
sysname "Node B"
sysop "Sysop B"
location "Test"
nodeinfo 115200,TCP,BINKP
address 2:5020/2@fidonet
domain fidonet $work/b/out 2
inbound $work/b/in
listen 127.0.0.1:$port
log $work/b/binkd.log
loglevel 4
node 2:5020/1@fidonet - secret
exec "$work/b/freq.sh *S" *.req
CFG

# SRIF request processor: answers every requested name found in b/files.
cat > "$work/b/freq.sh" <<SH
#!/bin/sh
srif="\$1"
dir=$work/b/files
req=\$(sed -n 's/^RequestList[[:space:]]*//p' "\$srif" | tr -d '\r')
rsp=\$(sed -n 's/^ResponseList[[:space:]]*//p' "\$srif" | tr -d '\r')
: > "\$rsp"
tr -d '\r' < "\$req" | while read -r name rest; do
  [ -n "\$name" ] || continue
  case "\$name" in */*|.*) continue ;; esac
  [ -f "\$dir/\$name" ] && echo "+\$dir/\$name" >> "\$rsp"
done
exit 0
SH
chmod +x "$work/b/freq.sh"
echo "The file node B offers." > "$work/b/files/HELLO.TXT"

outbound="$work/a/out/"

case "$case" in
file_request)
  "$tool" write "$outbound" 2:5020/1 2:5020/2 HELLO.TXT || fail "the request was not written"
  [ "$(ls "$work/a/out")" = "$(printf '139c0002.dlo\n139c0002.req')" ] || fail "outbound holds: $(ls "$work/a/out")"
  [ "$(od -An -c "$work/a/out/139c0002.req" | tr -s ' ')" = " H E L L O . T X T \r \n" ] || fail "request file bytes"

  # The server ends by itself should this script be killed before its trap runs.
  timeout 120 binkd -s "$work/b/b.cfg" > "$work/b/stdout.txt" 2>&1 &
  server=$!
  for attempt in $(seq 1 20); do
    sleep 0.3
    timeout 30 binkd -p "$work/a/a.cfg" > "$work/a/stdout.txt" 2>&1 || true
    [ -f "$work/a/in/HELLO.TXT" ] && break
  done
  [ -f "$work/a/in/HELLO.TXT" ] || fail "the requested file did not arrive"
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
