#!/usr/bin/env bash
# Compiles the C# bindings and the C# editor sample (sample/csharp/) with
# mcs and runs the sample headless in the run directory: 300 frames, a pick
# at the window's centre, a screenshot checked region by region.
# usage: run_sample_test.sh MCS MONO SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
mcs=$1 mono=$2 source=$3 build=$4 run=$5
out="$build/csharp-sample"
mkdir -p "$out"
flags=(-nologo -warnaserror -unsafe -r:System.Numerics)
"$mcs" "${flags[@]}" -target:library -out:"$out/MorvoEngineNative.Net.dll" \
  "$source"/bindings/csharp/*.cs "$source"/bindings/csharp/Typed/*.cs
"$mcs" "${flags[@]}" -r:"$out/MorvoEngineNative.Net.dll" -out:"$out/EditorSample.exe" \
  "$source/sample/csharp/EditorSample.cs"
cd "$run"
export MONO_PATH="$out"
export LD_LIBRARY_PATH="$run${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset MORVO_CONFIG_DIALOG
exec "$mono" --debug "$out/EditorSample.exe" --frames 300 --screenshot "$out/csharp-sample-test.png"
