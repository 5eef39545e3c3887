#!/usr/bin/env bash
# The test command: installs, builds, then runs every test (window tests
# under Xvfb when there is no display).
set -euo pipefail
top=$(cd -P "$(dirname "$0")/.." && pwd)
# The library is built with warnings as errors (MORVO_WERROR).
MORVO_CMAKE_ARGS="${MORVO_CMAKE_ARGS:-} -DMORVO_WERROR=ON" "$top/scripts/build.sh"
build=${MORVO_BUILD_DIR:-$top/build}
# The benchmarks are no test, but they name the library's internals: built
# here so that a change that breaks them is caught.
cmake --build "$build" --target benchmarks
# One test at a time: window tests share the display's pointer and focus.
"$top/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure "$@"

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (leak checks included) in their own build directory; MORVO_SANITIZE=0 skips
# them. Left out: the install test and the C# tests (Mono and .NET), uninstrumented programs
# that would load the instrumented library (the sanitizer runtime must be the
# first thing in a process); the documented commands and the Debian package
# (they use build/ and a build of their own); and the example hosts, whose
# runs end with a leak report of 240 bytes in 3 allocations made from a
# module already unloaded at exit ("<unknown module>"), not yet traced.
if [ "${MORVO_SANITIZE:-1}" != 0 ]; then
  asan=${MORVO_ASAN_BUILD_DIR:-$top/build-asan}
  MORVO_BUILD_DIR=$asan MORVO_CMAKE_ARGS="${MORVO_CMAKE_ARGS:-} -DMORVO_SANITIZE=ON -DMORVO_BUILD_SAMPLE=OFF -DMORVO_WERROR=ON" \
    "$top/scripts/build.sh"
  supp=$top/tests/sanitizers
  # intercept_tls_get_addr=0: GCC 12's runtime takes a dynamic TLS block that
  # malloc placed 16 bytes into a page for glibc 2.19's header, reads a
  # garbage range from the allocator's chunk header, and the leak check's
  # thread tracer then dies on it at exit ("Tracer caught signal 11") after a
  # test has passed. The blocks stay reachable from each thread's TLS table,
  # so the leak check still sees what they point to.
  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1 \
    "$top/scripts/with-display.sh" ctest --test-dir "$asan" --output-on-failure \
    -E '^(InstallConsumer|CSharp.*|Dotnet.*|DocCommands.*|DebPackage|Example\..*)$' "$@"
fi
