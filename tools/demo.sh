#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the demo
# workspace. The workspace is made on first use outside the sources, in
# $ZARVO2_DEMO (default ~/.zarvo2/demo), and kept: a second run finds what
# the user changed. Its drive D: is a directory of the workspace.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target zarvo2 zarvo2_demo_configuration
workspace=${ZARVO2_DEMO:-$HOME/.zarvo2/demo}
export ZARVO2_DRIVE_D="$workspace/drive-d"
lists="$ZARVO2_DRIVE_D/FIDO/LISTS"

if [ ! -e "$workspace/zarvo2.cfg" ]; then
    echo "Making the demo workspace in $workspace"
    mkdir -p "$lists" "$ZARVO2_DRIVE_D/FIDO/OUTBOUND" "$ZARVO2_DRIVE_D/FIDO/INBOUND" "$ZARVO2_DRIVE_D/FIDO/UNSECURE"
    demo="$top/demo/lists"
    cp "$demo/NORDLICH.LST" "$demo/BERGLAND.LST" "$lists/"
    # The packed lists are packed here, by the archivers the program unpacks with.
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$demo/FILES.BBS" "$demo/ALLFILES.TXT" "$work/"
    (cd "$work" && zip -q -X 02402000.ZIP FILES.BBS && arj a -y -i 24480400.ARJ ALLFILES.TXT >/dev/null)
    cp "$work/02402000.ZIP" "$work/24480400.ARJ" "$lists/"
    "$top/build/demo/zarvo2_demo_configuration" "$workspace/zarvo2.cfg"
fi
cd "$workspace"
exec "$top/build/zarvo2" "$@"
