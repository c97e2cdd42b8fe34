# Shared by the tmux tests of the whole program: the tmux support, and a
# fresh demo workspace in $work/workspace, with drive D: inside it, the
# plain demo lists and the demo configuration (BinkleyTerm outbound
# D:\FIDO\OUTBOUND\, list directory D:\FIDO\LISTS\). The caller sets
# `set -euo pipefail` and sources this file with its arguments.
# Usage: . demo_workspace.sh PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/tmux_support.sh"

workspace=$work/workspace
export ZARVO2_DRIVE_D=$workspace/drive-d HOME=$work/home
lists=$ZARVO2_DRIVE_D/FIDO/LISTS
outbound=$ZARVO2_DRIVE_D/FIDO/OUTBOUND
mkdir -p "$lists" "$outbound" "$ZARVO2_DRIVE_D/FIDO/INBOUND" "$ZARVO2_DRIVE_D/FIDO/UNSECURE" "$HOME"
cp "$2/NORDLICH.LST" "$2/BERGLAND.LST" "$lists/"
"$1" "$workspace/zarvo2.cfg"

# A file's bytes against a printf format of what it must hold.
expect_file() {
    [ "$(od -An -tx1 -v "$1")" = "$(printf "$2" | od -An -tx1 -v)" ] ||
        fail "$1 holds $(od -An -c "$1" 2>&1), not $2"
}
wait_file() {
    for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done
    fail "no file $1"
}
# Screen line n (0 the first), and its escapes.
line() { screen | sed -n "$(($1 + 1))p"; }
line_colours() { T capture-pane -p -e -t app | sed -n "$(($1 + 1))p"; }
