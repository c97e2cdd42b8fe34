#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the demo workspace.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j "$(nproc)"
if [ ! -x "$top/build/zarvo2" ]; then
  echo "The program zarvo2 is not built yet: this built the libraries and tests only."
  echo "Run the tests with: bash tools/test.sh"
  exit 0
fi
exec "$top/build/zarvo2" "$@"
