#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo, and starts it
# with zarvo2-demo as the package does: on the demo workspace, made on first
# use outside the sources in $ZARVO2_DEMO (default ~/.zarvo2/demo) and kept.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target zarvo2 zarvo2_demo
exec "$top/build/demo/root/bin/zarvo2-demo" "$@"
