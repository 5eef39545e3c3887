#!/usr/bin/env bash
# The NuGet package as a new user meets it: dotnet pack into a local folder,
# then in an empty folder `dotnet new console`, `dotnet add package
# MorvoEngine --source <folder>` with an empty package cache, README's
# 20-line Program.cs, and `dotnet run`, which must draw frames and exit 0.
# Nothing is linked into the project's folder: the library finds its data
# beside itself.
# usage: run_package_test.sh DOTNET SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
dotnet=$1 source=$2 build=$3 run=$4
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1
work=$(mktemp -d "${TMPDIR:-/tmp}/morvo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
feed="$work/feed"
"$dotnet" pack "$source/bindings/dotnet/MorvoEngine" -o "$feed" -p:MorvoRunDir="$run/" \
  --artifacts-path "$work/pack" >"$work/pack.log" 2>&1 || { cat "$work/pack.log"; exit 1; }
package=$(ls "$feed"/MorvoEngine.*.nupkg)
echo "packed $(basename "$package")"
python3 -c 'import sys, zipfile; [print("  " + n) for n in zipfile.ZipFile(sys.argv[1]).namelist()
                                    if n.startswith(("lib/", "runtimes/")) and "/media/" not in n]' "$package"

export NUGET_PACKAGES="$work/cache"   # an empty package cache
mkdir "$work/hello" && cd "$work/hello"
"$dotnet" new console --framework net10.0 >/dev/null
"$dotnet" add package MorvoEngine --source "$feed" >"$work/add.log" 2>&1 || { cat "$work/add.log"; exit 1; }
# README's program, between its markers.
awk '/<!-- package program -->/ {on = 1; next} /<!-- end package program -->/ {on = 0} on && /^    / {print substr($0, 5)}' \
  "$source/README.md" >Program.cs
[ -s Program.cs ] || { echo "README.md has no program between the package markers"; exit 1; }
unset MORVO_CONFIG_DIALOG LD_LIBRARY_PATH
"$dotnet" run -- 30 | tee "$work/run.log"
grep -q "^drew 30 frames" "$work/run.log"
[ -z "$(ls -A "$work/hello" | grep -v -E '^(bin|obj|hello.csproj|Program.cs)$')" ] ||
  { echo "the run wrote into the project's folder:"; ls -A "$work/hello"; exit 1; }
echo "ok   the package's program drew its frames from an empty cache, nothing linked into its folder"
