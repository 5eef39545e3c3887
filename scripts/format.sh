#!/usr/bin/env bash
# Formats every hand-written C and C++ file in git with the top .clang-format;
# the files scripts/exports.py generates are left as it writes them (the
# ExportList test compares them byte for byte).
#   scripts/format.sh           rewrite the files in place
#   scripts/format.sh --check   change nothing; list the files that would change, fail if any
# A developer tool: no test or build step runs it. Needs clang-format 14 or newer.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=write
case "${1:-}" in
    "") ;;
    --check) mode=check ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

format=${CLANG_FORMAT:-}
if [ -z "$format" ]; then
    for candidate in clang-format clang-format-19 clang-format-18 clang-format-17 clang-format-16 clang-format-15 \
                     clang-format-14; do
        if command -v "$candidate" >/dev/null; then format=$candidate; break; fi
    done
fi
if [ -z "$format" ]; then
    echo "clang-format not found (apt-get install clang-format)" >&2
    exit 1
fi
major=$("$format" --version | sed -n 's/.*version \([0-9][0-9]*\).*/\1/p')
if [ -z "$major" ] || [ "$major" -lt 14 ]; then
    echo "$format is version ${major:-unknown}; 14 or newer is needed" >&2
    exit 1
fi

generated=$(python3 scripts/exports.py generated include bindings/exports.json)
mapfile -t files < <(git ls-files -- '*.c' '*.h' '*.cpp' '*.hpp' '*.cc' | grep -vxF -f <(printf '%s\n' "$generated"))

if [ "$mode" = write ]; then
    "$format" -i --style=file "${files[@]}"
    exit 0
fi
changed=0
for file in "${files[@]}"; do
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
        echo "$file"
        changed=1
    fi
done
exit $changed
