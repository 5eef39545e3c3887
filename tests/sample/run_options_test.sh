#!/usr/bin/env bash
# The sample's command line: every argument list below must be refused with
# the usage line on stderr and exit status 2, before the library is loaded
# (no display is needed, and none is opened).
# usage: run_options_test.sh SAMPLE
set -uo pipefail
sample=$1
failures=0
while IFS='|' read -r args why; do
  [ -z "$args" ] && continue
  read -r -a argv <<<"$args"
  err=$(env -u DISPLAY "$sample" "${argv[@]}" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 2 ] || ! grep -q '^usage: morvo_sample ' <<<"$err"; then
    echo "FAIL: morvo_sample $args ($why): status $status, stderr: $err"
    failures=$((failures + 1))
  else
    echo "ok: morvo_sample $args -> 2 ($(head -n1 <<<"$err"))"
  fi
done <<'CASES'
--frame 30|a typo of --frames
--frames|--frames without its value
--frames 30x|trailing characters
--frames x|not a number
--frames 0|no frames to run
--frames -5|negative
--frames 99999999999999999999|out of range
--click 10|--click with one coordinate
--click 10 y|a coordinate that is not a number
--screenshot|--screenshot without its path
--library|--library without its path
--frames 30 extra|a stray word after a valid option
-h|no short options
CASES
exit $((failures > 0))
