#!/usr/bin/env bash
# Runs one block of commands from README.md or docs/*.md as written, as a
# reader of a fresh clone would type them: the indented lines between
# "<!-- commands NAME -->" and "<!-- end commands -->", in one bash session.
# Every snippet of the same file marked "<!-- file PATH -->" ... "<!-- end
# file -->" is first written (its indented lines) to PATH, the file the
# reader saves before typing the commands.
#
# The session starts in a scratch folder that stands for the top of the
# clone: every top-level entry of the source tree (and the build) is a
# symbolic link there, so the commands find scripts/, include/ and build/
# where a reader has them, while the files they write stay out of the tree.
# Here scripts/build.sh finds the build made already. Fails when a command
# fails.
# usage: run_doc_commands.sh SOURCE_DIR BUILD_DIR DOC NAME
set -euo pipefail
source=$(cd "$1" && pwd) build=$(cd "$2" && pwd) doc=$3 name=$4
if [ "$build" != "$source/build" ]; then
  echo "the documented commands use build/; this build is $build: skipped"
  exit 77
fi
doc_path=$source/$doc
commands=$(awk -v name="$name" '
  /<!-- commands / {on = ($3 == name); next}
  /<!-- end commands -->/ {on = 0; next}
  on && /^    / {print substr($0, 5)}' "$doc_path")
[ -n "$commands" ] || { echo "$doc has no commands block '$name'"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for entry in "$source"/* "$source"/.[!.]*; do
  [ -e "$entry" ] && ln -s "$entry" "$scratch/$(basename "$entry")"
done
# The snippets the reader saves.
awk -v dir="$scratch" '
  /<!-- file / {path = dir "/" $3; printf "" > path; on = 1; next}
  /<!-- end file -->/ {on = 0; close(path); next}
  on && /^    / {print substr($0, 5) >> path; next}
  on && /^$/ {print "" >> path}' "$doc_path"
printf '%s\n' "$commands" | sed 's/^/+ /'
cd "$scratch"
# Nothing from the test environment: the commands must stand alone.
env -u MORVO_CONFIG_DIALOG -u LD_LIBRARY_PATH -u MONO_PATH -u PKG_CONFIG_PATH bash -euo pipefail -c "$commands"
