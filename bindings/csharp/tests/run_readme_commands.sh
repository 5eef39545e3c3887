#!/usr/bin/env bash
# Runs the commands of README.md's C# walk-through (the indented lines
# between "<!-- csharp commands -->" and "<!-- end csharp commands -->") as
# written, one bash session, from the top of the source tree, as a reader of
# a fresh clone would; here scripts/build.sh finds the build made already.
# Fails when a command fails or the sample's run does not end well.
# usage: run_readme_commands.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
if [ "$build" != "$source/build" ]; then
  echo "the README's commands use build/; this build is $build: skipped"
  exit 77
fi
commands=$(awk '/<!-- csharp commands -->/ {on = 1; next} /<!-- end csharp commands -->/ {on = 0} on && /^    / {print substr($0, 5)}' \
  "$source/README.md")
[ -n "$commands" ] || { echo "README.md has no C# commands between the markers"; exit 1; }
printf '%s\n' "$commands" | sed 's/^/+ /'
cd "$source"
# Nothing from the test environment: the commands must stand alone.
env -u MORVO_CONFIG_DIALOG -u LD_LIBRARY_PATH -u MONO_PATH bash -euo pipefail -c "$commands"
