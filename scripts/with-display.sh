#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb
# (OpenGL through Mesa's llvmpipe) when there is none. Without a display
# nobody can answer the configuration dialog, so it is switched off then.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
# -noreset: the server must not restart when its last client leaves, or a
# window opened at that moment fails to connect.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display" MORVO_CONFIG_DIALOG=0
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
