#!/usr/bin/env bash
# The test command: installs, builds, then runs every test (window tests
# under Xvfb when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${MORVO_BUILD_DIR:-$top/build}
"$top/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure -j "${MORVO_JOBS:-2}" "$@"
