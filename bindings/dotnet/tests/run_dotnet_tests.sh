#!/usr/bin/env bash
# The managed tests: dotnet test over bindings/dotnet/tests/MorvoEngine.Tests,
# whose cases start the test host in the run directory; then a host that
# swaps two handles must fail to compile.
# usage: run_dotnet_tests.sh DOTNET SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
dotnet=$1 source=$2 build=$3 run=$4
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
export MORVO_RUN_DIR=$run
"$dotnet" test "$source/bindings/dotnet/tests/MorvoEngine.Tests" \
  --artifacts-path "$build/dotnet" --logger "console;verbosity=normal"

# The raw exports took any pointer in any order; the typed ones do not.
swapped="$build/dotnet-swapped"
rm -rf "$swapped" && mkdir -p "$swapped"
cat >"$swapped/Swapped.csproj" <<PROJECT
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup><OutputType>Exe</OutputType><TargetFramework>net10.0</TargetFramework></PropertyGroup>
  <ItemGroup><ProjectReference Include="$source/bindings/dotnet/MorvoEngine/MorvoEngine.csproj" /></ItemGroup>
</Project>
PROJECT
cat >"$swapped/Program.cs" <<'CS'
using MorvoEngine;
SceneNode node = default;
Item item = default;
new MeshPicker(item, node);
CS
if "$dotnet" build "$swapped" >"$swapped/build.log" 2>&1; then
  echo "FAIL MeshPicker(item, node) with the handles swapped compiles"
  exit 1
fi
grep -q 'CS1503' "$swapped/build.log" || { cat "$swapped/build.log"; echo "FAIL swapped handles: not a type error"; exit 1; }
echo "ok   MeshPicker(item, node) with the handles swapped does not compile (CS1503)"
