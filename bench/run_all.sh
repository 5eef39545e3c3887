#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: benchmark, ours,
# baseline, ratio, target, met. Each ratio is against a baseline measured in
# the same run on the same data (runs of the two sides alternate).
#
#   bench/run_all.sh [build directory]      (default: build/, or $MORVO_BUILD_DIR)
#
# The benchmarks' own reports (units, sizes, checks) are printed first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${MORVO_BUILD_DIR:-$top/build}}
# A fresh clone: dependencies, configuration and the library first.
[ -f "$build/build.ninja" ] || MORVO_BUILD_DIR="$build" "$top/scripts/build.sh"
build=$(cd "$build" && pwd)
ninja -C "$build" benchmarks >/dev/null

# The C# rows: on .NET, bench/dotnet (the typed API against bare imports and
# C); on Mono, bench_csharp.cs with the raw class (left out, with a note, when
# the tool is missing).
export LD_LIBRARY_PATH="$build/run:$build/bench${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
if command -v dotnet >/dev/null; then
  dotnet build "$top/bench/dotnet" -c Release --artifacts-path "$build/dotnet" -v quiet -nologo >/dev/null
  export DOTNET_BENCH="$build/dotnet/bin/BenchDotnet/release/BenchDotnet.dll"
else
  echo "dotnet not found: the .NET rows are left out"
fi
csharp="$build/bench/csharp"
if command -v mcs >/dev/null && command -v mono >/dev/null; then
  mkdir -p "$csharp"
  mcs -nologo -unsafe -optimize+ -target:library -out:"$csharp/MorvoEngineNative.Net.dll" "$top"/bindings/csharp/*.cs
  mcs -nologo -unsafe -optimize+ -r:"$csharp/MorvoEngineNative.Net.dll" \
    -out:"$csharp/bench_csharp.exe" "$top/bench/bench_csharp.cs"
  export MONO_PATH="$csharp" CSHARP_BENCH="$csharp/bench_csharp.exe"
else
  echo "mcs or mono not found: the Mono rows are left out (scripts/deps.sh installs mono-devel)"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$build/run"
"$top/scripts/with-display.sh" bash -c '
  ../bench/bench_frame
  ../bench/bench_calls
  ../bench/bench_physics
  if [ -n "${DOTNET_BENCH:-}" ]; then dotnet "$DOTNET_BENCH"; fi
  if [ -n "${CSHARP_BENCH:-}" ]; then mono "$CSHARP_BENCH"; fi' >"$log" 2>&1 || { cat "$log"; exit 1; }

grep -v '^row' "$log" | grep -v '^\s*$' || true
echo
echo "machine: $(nproc) cores"
{
  printf 'benchmark\tours\tbaseline\tratio\ttarget\tmet\n'
  grep '^row' "$log" | cut -f2-
  # The physics benchmark prints its own lines; its ratio joins the table.
  awk '/NewtonWorld_Update +median/ {ours = $3}
       /raw Bullet +median/ {raw = $4}
       /^  ratio/ {ratio = $2}
       END {
         if (ratio != "")
           printf "physics, 1000 boxes (ms)\t%s\t%s\t%s\t<= 1.10\t%s\n", ours, raw, ratio, (ratio <= 1.10 ? "yes" : "no")
       }' "$log"
} | awk -F'\t' '
  { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } rows = NR; cols = (NF > cols ? NF : cols) }
  END {
    for (r = 1; r <= rows; ++r) {
      line = ""
      for (i = 1; i <= cols; ++i) line = line sprintf(i == 1 ? "%-" width[i] "s" : " | %" width[i] "s", cell[r, i])
      print line
      if (r == 1) { rule = ""; for (i = 1; i <= length(line); ++i) rule = rule "-"; print rule }
    }
  }'
