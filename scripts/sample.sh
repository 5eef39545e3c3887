#!/usr/bin/env bash
# The sample command: installs, builds and runs the sample host in the run
# directory. Headless (no display), it runs 300 frames under Xvfb, writes
# build/run/screenshot.png and exits; that run starts from a working
# directory of its own whose "ogre.cfg" asks for 4x anti-aliasing (the
# choice a person would make in the configuration dialog), so that the
# picture shows it; the run directory's own "ogre.cfg" is left alone.
set -euo pipefail
top=$(cd -P "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${MORVO_BUILD_DIR:-$top/build}
cd "$build/run"
if [ -z "${DISPLAY:-}" ] && [ $# -eq 0 ]; then
  run=$(pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for entry in plugins.cfg resources.cfg media Roboto-Medium.ttf libMorvoEngineNative.so*; do
    ln -s "$run/$entry" "$work/$entry"
  done
  printf '%s\n' "Render System=OpenGL 3+ Rendering Subsystem" "[OpenGL 3+ Rendering Subsystem]" \
    "Full Screen=No" "Video Mode=1280 x 1024" "FSAA=4" > "$work/ogre.cfg"
  cd "$work"
  "$top/scripts/with-display.sh" "$run/morvo_sample" --frames 300 --screenshot "$run/screenshot.png"
  exit
fi
exec "$top/scripts/with-display.sh" ./morvo_sample "$@"
