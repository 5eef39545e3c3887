#!/usr/bin/env bash
# The C# editor sample on .NET, headless in the run directory: 300 frames, a
# pick at the window's centre, a screenshot checked region by region.
# usage: run_sample.sh DOTNET SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
dotnet=$1 source=$2 build=$3 run=$4
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
cd "$run"
export LD_LIBRARY_PATH="$run${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset MORVO_CONFIG_DIALOG
exec "$dotnet" run --project "$source/sample/csharp" --artifacts-path "$build/dotnet" -- \
  --frames 300 --screenshot "$build/dotnet-sample-test.png"
