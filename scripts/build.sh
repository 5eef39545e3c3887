#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $MORVO_BUILD_DIR).
#   scripts/build.sh [ninja targets]     (all by default)
# The options the development build needs are stated on every configure, so
# that a build directory configured otherwise by hand (the sample or the
# tests switched off, say) is put back rather than left building less than
# the sample and test commands then run. MORVO_CMAKE_ARGS comes last and
# wins (the sanitizer build switches the sample off there).
set -euo pipefail
top=$(cd -P "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build=${MORVO_BUILD_DIR:-$top/build}
cmake -G Ninja -S "$top" -B "$build" \
  -DMORVO_BUILD_TESTS=ON -DMORVO_BUILD_SAMPLE=ON -DMORVO_BUILD_EXAMPLES=ON -DMORVO_SANITIZE=OFF \
  ${MORVO_CMAKE_ARGS:-} >/dev/null
ninja -C "$build" -j "${MORVO_JOBS:-2}" "$@"
