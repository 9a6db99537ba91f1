#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (clang), in a
# folder of its own, then each fuzz target once over its seed corpus. Any memory fault, leak or
# undefined behaviour fails the test that shows it.
#
#   scripts/test-sanitized.sh            # build-asan/, all tests, then the corpus smoke
#   BUILD_DIR=b JOBS=1 scripts/test-sanitized.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}
here=$(pwd)

./scripts/install-deps.sh fuzz
./scripts/configure-sanitized.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j "$JOBS"

# Qt and fontconfig are not instrumented; the suppression files name only what was traced to
# them, each with its reason.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/scripts/sanitizers/ubsan.supp"
# install_and_build_hosts builds hosts with the system compiler against the installed library:
# a check of the package, which the ordinary run makes; a sanitized library cannot be linked
# into an uninstrumented host.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" -E '^install_and_build_hosts$'

# Every fuzz target over its seed corpus: a few seconds, and a corpus file that no longer
# passes its target's checks fails the run. Leaks are looked for once, when the replay ends
# (detect_leaks above): the fuzzer's own check after an input does not see what the library's
# thread-local state holds and reports it as lost.
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  "$BUILD_DIR/fuzz/fuzz_$name" -runs=0 -detect_leaks=0 "$corpus" 2>"$BUILD_DIR/fuzz-smoke-$name.log" ||
    { cat "$BUILD_DIR/fuzz-smoke-$name.log" >&2; echo "fuzz smoke of $name failed" >&2; exit 1; }
  echo "fuzz smoke: $name ($(ls "$corpus" | wc -l) inputs) passed"
done
