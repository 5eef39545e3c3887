#!/usr/bin/env bash
# Compiles the C# bindings with the typed API and the typed test host with
# mcs, checks that swapped handles do not compile, then runs the host with
# mono in the run directory.
# usage: run_typed_test.sh MCS MONO SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
mcs=$1 mono=$2 source=$3 build=$4 run=$5
out="$build/csharp-typed"
mkdir -p "$out"
flags=(-nologo -warnaserror -unsafe -r:System.Numerics)
"$mcs" "${flags[@]}" -target:library -out:"$out/MorvoEngineNative.Net.dll" \
  "$source"/bindings/csharp/*.cs "$source"/bindings/csharp/Typed/*.cs
"$mcs" "${flags[@]}" -target:exe -r:"$out/MorvoEngineNative.Net.dll" -out:"$out/TypedTest.exe" \
  "$source/bindings/csharp/tests/TypedTest.cs"

# The raw exports took any IntPtr in any order; the typed ones do not.
cat >"$out/Swapped.cs" <<'CS'
using MorvoEngine;
static class Swapped
{
    static void Main()
    {
        SceneNode node = default(SceneNode);
        Item item = default(Item);
        new MeshPicker(item, node);
    }
}
CS
if "$mcs" "${flags[@]}" -r:"$out/MorvoEngineNative.Net.dll" -out:"$out/Swapped.exe" "$out/Swapped.cs" >"$out/swapped.log" 2>&1; then
  echo "FAIL MeshPicker(item, node) with the handles swapped compiles"
  exit 1
fi
grep -q 'CS1503' "$out/swapped.log" || { cat "$out/swapped.log"; echo "FAIL swapped handles: not a type error"; exit 1; }
echo "ok   MeshPicker(item, node) with the handles swapped does not compile (CS1503)"

cd "$run"
export MONO_PATH="$out"
# A copy of the library away from the run directory's data, found through the
# library path: the library falls back on the data beside it, and the host's
# start in a working directory without plugins.cfg must find none.
cp -f "$(readlink -f "$run/libMorvoEngineNative.so")" "$out/libMorvoEngineNative.so"
export LD_LIBRARY_PATH="$out${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The dialog is switched off by the host through the typed API, not here.
unset MORVO_CONFIG_DIALOG
exec "$mono" --debug "$out/TypedTest.exe"
