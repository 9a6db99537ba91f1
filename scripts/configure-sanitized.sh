#!/usr/bin/env bash
# Configures the sanitized build folder (AddressSanitizer, UndefinedBehaviorSanitizer and the
# fuzz targets, with clang) unless it is configured already. Shared by test-sanitized.sh and
# fuzz-all.sh.
#
#   scripts/configure-sanitized.sh [BUILD_DIR]      default build-asan
#
# -O1 with line tables: symbolized reports at a fraction of the compile time of -O2 -g.
# A unity build compiles the sources of each target in batches of 32: the headers (Qt's above
# all) are parsed once a batch instead of once a file. From nothing that took 7 CPU-minutes
# (batches of 16: 10, one file at a time: 20), 3.5 to 8 minutes on two shared cores. The ordinary
# build (build/) stays one file at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-asan}
[[ -f $BUILD_DIR/build.ninja ]] && exit 0
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32 \
  -DQUIRELINE_SANITIZE=ON -DQUIRELINE_BUILD_FUZZ=ON -DQUIRELINE_BUILD_DOCS=OFF -DQUIRELINE_BUILD_BENCH=OFF
