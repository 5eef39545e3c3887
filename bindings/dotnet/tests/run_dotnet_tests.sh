#!/usr/bin/env bash
# The managed tests: dotnet test over bindings/dotnet/tests/MorvoEngine.Tests,
# whose cases start the test host in the run directory.
# usage: run_dotnet_tests.sh DOTNET SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
dotnet=$1 source=$2 build=$3 run=$4
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
export MORVO_RUN_DIR=$run
exec "$dotnet" test "$source/bindings/dotnet/tests/MorvoEngine.Tests" \
  --artifacts-path "$build/dotnet" --logger "console;verbosity=normal"
