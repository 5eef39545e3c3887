#!/usr/bin/env bash
# The test command: installs, builds, then runs every test (window tests
# under Xvfb when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${MORVO_BUILD_DIR:-$top/build}
# One test at a time: window tests share the display's pointer and focus.
"$top/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure "$@"
