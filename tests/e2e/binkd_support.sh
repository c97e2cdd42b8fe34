# Shared by the tests that fetch files through a pair of Debian's binkd on
# 127.0.0.1: node A, our side, whose outbound the requests are written into
# and whose inbound the files arrive in, and node B, which answers requests
# for the files in $work/b/files (and, with the password in $work/b/password,
# for those in $work/b/protected) through an SRIF script that logs every
# request list in $work/b/requests.log. The caller sets
# $work and `set -euo pipefail`, and may set BINKD_A (default 2:5020/1) and
# BINKD_B (2:5020/2) before sourcing. Every binkd started here ends with
# the script, after a failure too; then the cleanup of tmux_support.sh runs
# when it was sourced before, else $work is removed.
#
#   binkd_setup PORT-TOOL   directories and configurations (the tool prints
#                           a free port); A's outbound for the zone of its
#                           first address is $work/a/out, other zones'
#                           are $work/a/out.00Z
#   binkd_serve             starts B and waits until it listens
#   binkd_poll_for NAME     A polls B until NAME stands in A's inbound; it
#                           calls only for what its outbound holds
#   binkd_poll_in_background [OPTION...]
#                           A polls B once, in the background
#   binkd_hold / binkd_release / binkd_wait_held
#                           B's request processor waits until released,
#                           so A's session and its busy flag stand
#   binkd_logs              the end of both logs, for a failure report

command -v binkd >/dev/null || { echo "FAIL: binkd is not installed (tools/setup.sh installs it)"; exit 1; }

BINKD_A=${BINKD_A:-2:5020/1}
BINKD_B=${BINKD_B:-2:5020/2}
# Each binkd runs in a process group of its own, so that its session
# processes and the request processor end with it.
binkd_groups=()

binkd_stop() {
    local group
    for group in "${binkd_groups[@]}"; do
        kill -KILL -- "-$group" 2>/dev/null || true
        wait "$group" 2>/dev/null || true
    done
    binkd_groups=()
}
binkd_cleanup() {
    binkd_stop
    if declare -F cleanup >/dev/null; then
        cleanup
    else
        rm -rf "$work"
    fi
}
trap binkd_cleanup EXIT

binkd_logs() {
    local log
    for log in "$work"/a/binkd.log "$work"/b/binkd.log; do
        [ -f "$log" ] && { echo "--- $log"; tail -n 30 "$log"; }
    done
    return 0
}

# One node's configuration: binkd_config NAME ADDRESS PEER PEER-HOST LISTEN
binkd_config() {
    local name=$1 address=$2 peer=$3 peer_host=$4 listen=$5
    local zone=${address%%:*}
    cat <<CFG
sysname "Node $name"
sysop "Sysop $name"
location "Test"
nodeinfo 115200,TCP,BINKP
address $address@fidonet
domain fidonet $work/$name/out $zone
inbound $work/$name/in
log $work/$name/binkd.log
loglevel 4
node $peer@fidonet $peer_host secret
$listen
CFG
}

binkd_setup() {
    local port
    port=$("$1" port)
    mkdir -p "$work"/a/in "$work"/a/out "$work"/b/in "$work"/b/out "$work"/b/files
    binkd_config a "$BINKD_A" "$BINKD_B" "127.0.0.1:$port" "" >"$work/a/a.cfg"
    binkd_config b "$BINKD_B" "$BINKD_A" - "listen 127.0.0.1:$port" >"$work/b/b.cfg"
    echo "exec \"$work/b/freq.sh *S\" *.req" >>"$work/b/b.cfg"

    # SRIF request processor: answers every requested name found in b/files,
    # and one in b/protected only with the password "!" b/password holds;
    # an update request ("+time") only with a file newer than that time.
    # Every request list it gets is appended to b/requests.log. While b/hold
    # stands it first waits (at most 45 s), so A's session and its busy flag
    # stand meanwhile.
    mkdir -p "$work/b/protected"
    cat >"$work/b/freq.sh" <<SH
#!/bin/sh
srif="\$1"
dir=$work/b/files
if [ -e $work/b/hold ]; then
  : > $work/b/holding
  i=0
  while [ -e $work/b/hold ] && [ \$i -lt 450 ]; do sleep 0.1; i=\$((i + 1)); done
fi
req=\$(sed -n 's/^RequestList[[:space:]]*//p' "\$srif" | tr -d '\r')
rsp=\$(sed -n 's/^ResponseList[[:space:]]*//p' "\$srif" | tr -d '\r')
: > "\$rsp"
cat "\$req" >> $work/b/requests.log
tr -d '\r' < "\$req" | while read -r name rest; do
  [ -n "\$name" ] || continue
  case "\$name" in */*|.*) continue ;; esac
  password= newer=
  for word in \$rest; do
    case "\$word" in "!"*) password=\${word#!} ;; "+"*) newer=\${word#+} ;; esac
  done
  file=\$dir/\$name
  if [ -f "$work/b/protected/\$name" ]; then
    [ -n "\$password" ] && [ "\$password" = "\$(cat $work/b/password 2>/dev/null)" ] || continue
    file=$work/b/protected/\$name
  fi
  [ -f "\$file" ] || continue
  [ -z "\$newer" ] || [ "\$(stat -c %Y "\$file")" -gt "\$newer" ] || continue
  echo "+\$file" >> "\$rsp"
done
exit 0
SH
    chmod +x "$work/b/freq.sh"
}

# binkd_start SECONDS ARGUMENTS...: in the background, in a group of its
# own. It ends by itself should the script be killed before its trap runs.
binkd_start() {
    local seconds=$1
    shift
    setsid timeout "$seconds" binkd "$@" &
    binkd_groups+=($!)
}
# Returns once B listens (1 when it does not within 10 s).
binkd_serve() {
    binkd_start 120 -s "$work/b/b.cfg" >"$work/b/stdout.txt" 2>&1
    for _ in $(seq 100); do
        grep -qs "listen on 127.0.0.1:" "$work/b/binkd.log" && return 0
        sleep 0.1
    done
    return 1
}
# At most 20 polls, all within 30 s.
binkd_poll_for() {
    local end=$((SECONDS + 30)) attempt
    for attempt in $(seq 1 20); do
        [ "$SECONDS" -lt "$end" ] || return 1
        timeout $((end - SECONDS)) binkd -p "$work/a/a.cfg" >"$work/a/stdout.txt" 2>&1 || true
        [ -f "$work/a/in/$1" ] && return 0
        sleep 0.3
    done
    return 1
}
binkd_poll_in_background() {
    binkd_start 60 -p "$@" "$work/a/a.cfg" >"$work/a/stdout.txt" 2>&1
}
binkd_hold() { : >"$work/b/hold"; }
binkd_release() { rm -f "$work/b/hold"; }
binkd_wait_held() {
    for _ in $(seq 100); do
        [ -e "$work/b/holding" ] && return 0
        sleep 0.1
    done
    return 1
}
