#!/usr/bin/env bash
# A development build directory configured by hand without the sample and
# the tests (as an install recipe once did to build/) must get them back
# from scripts/build.sh, so that the sample and test commands never run
# binaries left from before. Only the cheap run-directory target is built.
# usage: run_reconfigure_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -G Ninja -S "$source" -B "$scratch" -DMORVO_BUILD_TESTS=OFF -DMORVO_BUILD_SAMPLE=OFF -DMORVO_BUILD_EXAMPLES=OFF >/dev/null
grep -q '^MORVO_BUILD_SAMPLE:BOOL=OFF$' "$scratch/CMakeCache.txt"
env -u MORVO_CMAKE_ARGS MORVO_BUILD_DIR="$scratch" "$source/scripts/build.sh" run_directory >/dev/null
status=0
for option in MORVO_BUILD_TESTS MORVO_BUILD_SAMPLE MORVO_BUILD_EXAMPLES; do
  value=$(sed -n "s/^$option:BOOL=//p" "$scratch/CMakeCache.txt")
  echo "$option=$value"
  [ "$value" = ON ] || status=1
done
for target in morvo_sample morvo_tests; do
  if ninja -C "$scratch" -t targets all | grep -q "^$target:"; then
    echo "target $target: present"
  else
    echo "target $target: missing"; status=1
  fi
done
exit $status
