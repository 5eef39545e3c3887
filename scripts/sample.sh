#!/usr/bin/env bash
# The sample command: installs, builds and runs the sample host in the run
# directory. Headless (no display), it runs 300 frames under Xvfb, writes
# build/run/screenshot.png and exits.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${MORVO_BUILD_DIR:-$top/build}
cd "$build/run"
if [ -z "${DISPLAY:-}" ] && [ $# -eq 0 ]; then set -- --frames 300 --screenshot screenshot.png; fi
exec "$top/scripts/with-display.sh" ./morvo_sample "$@"
