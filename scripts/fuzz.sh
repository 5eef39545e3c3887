#!/usr/bin/env bash
# Fuzzes the readers of files users edit with libFuzzer: builds the library
# and its fuzz targets with clang, AddressSanitizer and UBSan into
# build-fuzz/ (or $MORVO_FUZZ_BUILD_DIR), then runs each target for
# $MORVO_FUZZ_SECONDS (default 60) over a scratch copy of its corpus under an
# X display. New inputs that crash are left as crash-* files in the working
# directory; add the ones worth keeping to tests/corpus/<reader>/.
#   scripts/fuzz.sh [json_materials|saved_config ...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
need=()
command -v clang++-14 >/dev/null || need+=(clang-14)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo=; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi
build=${MORVO_FUZZ_BUILD_DIR:-$top/build-fuzz}
CC=clang-14 CXX=clang++-14 MORVO_BUILD_DIR=$build \
  MORVO_CMAKE_ARGS="-DMORVO_SANITIZE=ON -DMORVO_BUILD_SAMPLE=OFF" "$top/scripts/build.sh"
grep -q '^MORVO_HAVE_LIBFUZZER:INTERNAL=1' "$build/CMakeCache.txt" || { echo "clang offers no libFuzzer" >&2; exit 1; }
readers=("$@"); [ ${#readers[@]} -gt 0 ] || readers=(json_materials saved_config)
for reader in "${readers[@]}"; do
  scratch=$(mktemp -d)
  cp "$top/tests/corpus/$reader"/* "$scratch"/
  ASAN_OPTIONS=detect_leaks=0 "$top/scripts/with-display.sh" \
    "$build/tests/fuzz/morvo_fuzz_$reader" -max_total_time="${MORVO_FUZZ_SECONDS:-60}" -max_len=65536 "$scratch"
  rm -rf "$scratch"
done
