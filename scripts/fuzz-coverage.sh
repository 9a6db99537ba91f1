#!/usr/bin/env bash
# Line coverage of the readers under the committed fuzz corpora: the fuzz targets are built with
# clang's source-based coverage in a folder of their own, each runs once over its corpus, and
# llvm-cov reports the lines of src/files and src/reports/sources that the corpora reach.
#
#   scripts/fuzz-coverage.sh                  # build-cov/, report on standard output
#   BUILD_DIR=b JOBS=1 scripts/fuzz-coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-cov}
JOBS=${JOBS:-$(nproc)}

./scripts/install-deps.sh fuzz
if [[ ! -f $BUILD_DIR/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG -fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate -DCMAKE_SHARED_LINKER_FLAGS=-fprofile-instr-generate \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32 -DQUIRELINE_BUILD_FUZZ=ON \
    -DQUIRELINE_BUILD_TESTS=OFF -DQUIRELINE_BUILD_TOOL=OFF -DQUIRELINE_BUILD_DOCS=OFF \
    -DQUIRELINE_BUILD_BENCH=OFF -DQUIRELINE_BUILD_EXAMPLES=OFF
fi
targets=()
for corpus in fuzz/corpus/*/; do targets+=("fuzz_$(basename "$corpus")"); done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=0"
profiles="$BUILD_DIR/coverage"
rm -rf "$profiles" && mkdir -p "$profiles"
objects=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  LLVM_PROFILE_FILE="$profiles/$name-%p.profraw" "$BUILD_DIR/fuzz/$target" -runs=0 "fuzz/corpus/$name" \
    >"$profiles/$name.log" 2>&1 || { tail -30 "$profiles/$name.log" >&2; exit 1; }
  objects+=(-object "$BUILD_DIR/fuzz/$target")
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
library=$(find "$BUILD_DIR/src" -name 'libquireline.so*' -type f | head -1)
llvm-cov report "$library" "${objects[@]}" -instr-profile="$profiles/all.profdata" \
  "$(pwd)/src/files" "$(pwd)/src/reports/sources"
