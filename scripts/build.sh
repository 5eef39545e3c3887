#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $MORVO_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build=${MORVO_BUILD_DIR:-$top/build}
cmake -G Ninja -S "$top" -B "$build" ${MORVO_CMAKE_ARGS:-} >/dev/null
ninja -C "$build" -j "${MORVO_JOBS:-2}"
