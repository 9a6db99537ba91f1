#!/usr/bin/env bash
# Builds the fuzz targets and runs each in turn for SECONDS seconds (default 60), at the lowest
# priority, on a copy of its seed corpus. New inputs collect in BUILD_DIR/fuzz-corpus/<target>;
# a crash leaves its input in BUILD_DIR/fuzz-findings/ and stops the script.
#
#   scripts/fuzz-all.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz-all.sh 600 page_range
#   NO_BUILD=1 scripts/fuzz-all.sh ...              run the targets as they are built
#   RUNS=1000000 scripts/fuzz-all.sh 1800           stop a target at a million runs or 30 minutes
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
BUILD_DIR=${BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for corpus in fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

if [[ -z ${NO_BUILD:-} ]]; then
  ./scripts/install-deps.sh fuzz
  ./scripts/configure-sanitized.sh "$BUILD_DIR"
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$BUILD_DIR/fuzz-findings"
for name in "${targets[@]}"; do
  work="$BUILD_DIR/fuzz-corpus/$name"
  mkdir -p "$work"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  dict=()
  [[ -f fuzz/$name.dict ]] && dict=("-dict=fuzz/$name.dict")
  echo "== $name: $seconds s"
  nice -n 19 "$BUILD_DIR/fuzz/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -runs="${RUNS:--1}" -rss_limit_mb=2048 \
    -timeout=25 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/fuzz-findings/$name-" "$work" \
    2>"$BUILD_DIR/fuzz-$name.log" || { tail -60 "$BUILD_DIR/fuzz-$name.log" >&2; exit 1; }
  grep -E "^#[0-9]+ +DONE|^stat::number_of_executed_units|^Done [0-9]+ runs" "$BUILD_DIR/fuzz-$name.log" || true
done
