#!/usr/bin/env bash
# The library and the test of hosts on several threads built with ThreadSanitizer (clang), in a
# folder of its own, and that test run. A data race fails the run; the suppression file names
# only what was traced to uninstrumented system libraries, each with its reason.
#
#   scripts/test-tsan.sh                 # build-tsan/
#   BUILD_DIR=b JOBS=1 scripts/test-tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-tsan}
JOBS=${JOBS:-$(nproc)}
here=$(pwd)

./scripts/install-deps.sh fuzz  # clang and its sanitizer runtimes
if [[ ! -f $BUILD_DIR/build.ninja ]]; then
  # A unity build, as for the other sanitized folder: the headers are parsed once a batch.
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32 \
    -DQUIRELINE_SANITIZE_THREAD=ON -DQUIRELINE_BUILD_DOCS=OFF -DQUIRELINE_BUILD_BENCH=OFF \
    -DQUIRELINE_BUILD_EXAMPLES=OFF
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target concurrency_tests

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/scripts/sanitizers/tsan.supp"
export QUIRELINE_CONCURRENCY_ROUNDS=${QUIRELINE_CONCURRENCY_ROUNDS:-20}
"$BUILD_DIR/tests/concurrency/concurrency_tests"
