#!/usr/bin/env bash
# README's install lines, from a scratch copy of the source tree that stands
# for a fresh clone: they
# configure build-install/ and make the Debian packages as written. The
# packages are then unpacked into a scratch root (dpkg-deb -x) instead of
# being installed into the system (the apt-get line), unless
# MORVO_DEB_TEST_INSTALL=1 and this is root, when that line runs as written.
# Checked: the multiarch library folder, the library stripped with its debug
# information in the -dbgsym package under its build id, the dependencies,
# the -dev package's files; then README's hello.c built with README's
# pkg-config line and run for a few frames from an empty working directory:
# the library finds its data in the installed share folder and writes its
# files into the user's folder, not there. Last, docs/install.md's `cmake --install ... --strip` into a
# prefix.
# usage: run_deb_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd -P)
fail() { echo "FAIL: $*" >&2; exit 1; }
block() {  # the indented lines of a commands block
  awk -v name="$2" '/<!-- commands / {on = ($3 == name); next} /<!-- end commands -->/ {on = 0; next}
    on && /^    / {print substr($0, 5)}' "$source/$1"
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree root=$scratch/root work=$scratch/work
mkdir -p "$tree" "$root" "$work" "$scratch/home"
# The files a clone has: tracked and not ignored, copied (links would be
# installed as links).
git -C "$source" ls-files -z --cached --others --exclude-standard |
  tar -C "$source" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$tree" -xf -
awk '/<!-- file hello.c -->/ {on = 1; next} /<!-- end file -->/ {on = 0} on && /^    / {print substr($0, 5); next} on {print ""}' \
  "$source/README.md" >"$tree/hello.c"
[ -s "$tree/hello.c" ] || fail "README.md has no hello.c"

mapfile -t lines < <(block README.md install)
[ ${#lines[@]} -eq 4 ] || fail "README's install block has ${#lines[@]} lines, not the 4 this test knows"
export CMAKE_BUILD_PARALLEL_LEVEL=${MORVO_JOBS:-4}
cd "$tree"
for i in 0 1; do
  echo "+ ${lines[$i]}"
  env -u PKG_CONFIG_PATH bash -euo pipefail -c "${lines[$i]}" >"$scratch/step$i.log" 2>&1 \
    || { tail -40 "$scratch/step$i.log"; fail "${lines[$i]}"; }
done

shopt -s nullglob
debs=(build-install/*.deb) ddebs=(build-install/*.ddeb)
printf 'made: %s\n' "${debs[@]##*/}" "${ddebs[@]##*/}"
runtime=$(ls build-install/libmorvoenginenative0_*.deb) dev=$(ls build-install/libmorvoenginenative-dev_*.deb)
dbgsym=$(ls build-install/libmorvoenginenative0-dbgsym_*.ddeb)

if [ "${MORVO_DEB_TEST_INSTALL:-0}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  echo "+ ${lines[2]}"
  bash -euo pipefail -c "${lines[2]}"
  root=""
else
  # The line's package names must be the two packages (not the -dbgsym).
  named=$(grep -o '\./build-install/[^ ]*' <<<"${lines[2]}") || fail "no package named in: ${lines[2]}"
  matched=$(compgen -G "$named" | sed 's%^\./%%' | sort | tr '\n' ' ')
  [ "$matched" = "$(printf '%s\n' "$dev" "$runtime" | sort | tr '\n' ' ')" ] \
    || fail "'$named' names '$matched', not the runtime and -dev packages"
  echo "(${lines[2]}: unpacked into $root instead)"
  for deb in "$runtime" "$dev" "$dbgsym"; do dpkg-deb -x "$deb" "$root"; done
fi

multiarch=$(gcc -print-multiarch)
libdir=$root/usr/lib/$multiarch
real=$libdir/libMorvoEngineNative.so.0.1.0
[ -f "$real" ] || fail "no library in /usr/lib/$multiarch"
[ -e "$root/usr/lib/libMorvoEngineNative.so.0" ] && fail "a library in plain /usr/lib"
[[ $(file -L "$real") == *", stripped"* ]] || fail "the packaged library is not stripped: $(file -L "$real")"
build_id=$(readelf -n "$real" | sed -n 's/.*Build ID: //p')
debug=$root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug" ] || fail "no debug file $debug for build id $build_id"
[[ $(readelf -S "$debug") == *.debug_info* ]] || fail "$debug holds no debug information"
echo "library $(stat -c %s "$real") bytes, stripped; debug information $(stat -c %s "$debug") bytes in ${debug#"$root"}"
depends=$(dpkg-deb -f "$runtime" Depends)
for needed in libogre libsdl2 libbullet; do
  grep -q "$needed" <<<"$depends" || fail "the runtime package does not depend on $needed: $depends"
done
[[ $(dpkg-deb -f "$dev" Depends) == *"libmorvoenginenative0 (= "* ]] || fail "-dev does not depend on its runtime package"
dev_files=$(dpkg-deb -c "$dev") runtime_files=$(dpkg-deb -c "$runtime")
for f in usr/include/MorvoEngineNative.h "usr/lib/$multiarch/libMorvoEngineNative.so" \
         "usr/lib/$multiarch/pkgconfig/morvoenginenative.pc" "usr/lib/$multiarch/cmake/MorvoEngineNative/MorvoEngineNativeConfig.cmake"; do
  grep -q " ./$f\( ->.*\)\?$" <<<"$dev_files" || fail "-dev lacks /$f"
done
grep -q ' ./usr/share/MorvoEngineNative/plugins.cfg$' <<<"$runtime_files" || fail "runtime package lacks the data"

# README's compiler line, as written (pkg-config finds the unpacked tree).
echo "+ ${lines[3]}"
[ -n "$root" ] && export PKG_CONFIG_PATH=$libdir/pkgconfig
bash -euo pipefail -c "${lines[3]}" || fail "${lines[3]}"
cd "$work"
out=$(env -u MORVO_CONFIG_DIALOG -u XDG_DATA_HOME HOME="$scratch/home" ${root:+LD_LIBRARY_PATH=$libdir} \
  MORVO_CONFIG_DIALOG=0 "$tree/hello" 10) || fail "hello exited $?"
echo "hello: $out"
[ "$out" = "drew 10 frames" ] || fail "hello printed '$out'"
written=$scratch/home/.local/share/MorvoEngineNative
[ -f "$written/Ogre.log" ] || fail "Ogre.log not written in the user's folder"
[ -z "$(ls -A "$work")" ] || fail "the run wrote into its working directory: $(ls -A "$work")"
loaded=$(${root:+env LD_LIBRARY_PATH=$libdir} ldd "$tree/hello")
grep -q "$libdir/libMorvoEngineNative.so.0" <<<"$loaded" || fail "hello did not load the packaged library: $loaded"

# docs/install.md: an install into a prefix, stripped.
cd "$tree"
mapfile -t prefix_lines < <(block docs/install.md install-prefix)
echo "+ ${prefix_lines[2]}"
HOME=$scratch/home bash -euo pipefail -c "${prefix_lines[2]}" >/dev/null || fail "${prefix_lines[2]}"
[[ $(file -L "$scratch/home/morvo/lib/$multiarch/libMorvoEngineNative.so.0.1.0") == *", stripped"* ]] \
  || fail "cmake --install --strip left the library unstripped"
echo OK
