#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors here)
# and runs every test.
# BUILD_DIR and CMAKE_ARGS choose another build (the sanitizer run of CI uses them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DZARVO2_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" </dev/null
