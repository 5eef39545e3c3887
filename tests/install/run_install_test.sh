#!/usr/bin/env bash
# Installs the built library into a temporary prefix, moves that prefix (the
# installed files must not depend on where they were put), then builds the C
# consumer against it with find_package and with pkg-config and runs both in
# a working directory assembled from share/MorvoEngineNative.
#
# usage: run_install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/staged" >/dev/null
mv "$tmp/staged" "$tmp/prefix"
prefix=$tmp/prefix

# Nothing installed may name the build tree, the sources or the first prefix.
for path in "$build" "$source" "$tmp/staged"; do
  if hits=$(grep -rIlF "$path" "$prefix"); then
    fail "installed files name $path: $hits"
  fi
done

pc=$(find "$prefix" -name morvoenginenative.pc)
[ -n "$pc" ] || fail "morvoenginenative.pc not installed"
export PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir morvoenginenative)
datadir=$(pkg-config --variable=datadir morvoenginenative)
includedir=$(pkg-config --variable=includedir morvoenginenative)

# The library: real file, soname link, development link.
real=$libdir/libMorvoEngineNative.so.0.1.0
[ -f "$real" ] && [ ! -L "$real" ] || fail "$real is not a file"
[ "$(readlink "$libdir/libMorvoEngineNative.so.0")" = libMorvoEngineNative.so.0.1.0 ] \
  || fail "libMorvoEngineNative.so.0 does not link to the real file"
[ "$(readlink "$libdir/libMorvoEngineNative.so")" = libMorvoEngineNative.so.0 ] \
  || fail "libMorvoEngineNative.so does not link to the soname"
readelf -d "$real" | grep -q 'Library soname: \[libMorvoEngineNative.so.0\]' \
  || fail "soname is not libMorvoEngineNative.so.0"

# The installed file is the one whose decorated exports were renamed: every
# decorated name the installed headers declare is a defined dynamic symbol.
exports=$(nm -D --defined-only "$real" | awk '{print $NF}')
decorated=$(grep -rhoE '#define MORVO_[A-Z0-9_]+_SYMBOL "[^"]+"' "$includedir" | sed -E 's/.*"(.*)"/\1/')
[ -n "$decorated" ] || fail "no decorated names in the installed headers"
while IFS= read -r name; do
  grep -qxF "$name" <<<"$exports" || fail "installed library lacks export $name"
done <<<"$decorated"

for f in plugins.cfg resources.cfg Roboto-Medium.ttf media/compositors media/materials; do
  [ -e "$datadir/$f" ] || fail "$datadir/$f not installed"
done

# The host's working directory, assembled from the share folder.
work=$tmp/work
mkdir "$work"
ln -s "$datadir"/* "$work/"

# Runs a consumer; it must resolve the library inside the prefix.
run_consumer() {
  local exe=$1
  local resolved
  resolved=$(ldd "$exe" | awk '$1 == "libMorvoEngineNative.so.0" {print $3}')
  case "$resolved" in
    "$prefix"/*) ;;
    *) fail "$exe loads libMorvoEngineNative.so.0 from '${resolved}', not from the prefix" ;;
  esac
  local out
  out=$(cd "$work" && "$exe") || fail "$exe exited with $?"
  [ "$out" = OK ] || fail "$exe printed '$out'"
  echo "$(basename "$exe"): $out"
}

# 1. CMake: find_package through CMAKE_PREFIX_PATH only.
cmake -S "$here" -B "$tmp/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$tmp/cmake.log" 2>&1 \
  || { cat "$tmp/cmake.log"; fail "configuring the consumer"; }
package_dir=$(sed -n 's/^MorvoEngineNative_DIR:PATH=//p' "$tmp/cmake-build/CMakeCache.txt")
case "$package_dir" in
  "$prefix"/*) ;;
  *) fail "find_package found MorvoEngineNative in '$package_dir'" ;;
esac
cmake --build "$tmp/cmake-build" >"$tmp/build.log" 2>&1 \
  || { cat "$tmp/build.log"; fail "building the consumer with CMake"; }
run_consumer "$tmp/cmake-build/consumer"

# 2. pkg-config: a plain compiler line.
cc -std=c99 -Wall -Wextra -Werror "$here/consumer.c" -o "$tmp/consumer-pkgconfig" \
  $(pkg-config --cflags --libs morvoenginenative) -Wl,-rpath,"$libdir"
run_consumer "$tmp/consumer-pkgconfig"
