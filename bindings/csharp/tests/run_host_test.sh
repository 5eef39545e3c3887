#!/usr/bin/env bash
# Compiles the C# bindings and the managed test host with mcs, then runs the
# host with mono in the run directory (where the library and its data are).
# usage: run_host_test.sh MCS MONO SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
mcs=$1 mono=$2 source=$3 build=$4 run=$5
out="$build/csharp"
mkdir -p "$out"
"$mcs" -nologo -warnaserror -target:library -out:"$out/MorvoEngineNative.Net.dll" "$source"/bindings/csharp/*.cs
"$mcs" -nologo -warnaserror -target:exe -r:"$out/MorvoEngineNative.Net.dll" -out:"$out/HostTest.exe" \
  "$source/bindings/csharp/tests/HostTest.cs"
cd "$run"
# DllImport("MorvoEngineNative") resolves to libMorvoEngineNative.so on the
# library path.
export LD_LIBRARY_PATH="$run${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export MONO_PATH="$out"
exec "$mono" --debug "$out/HostTest.exe"
