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

