#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each on a
# copy of its seed corpus (fuzz/corpus/<target>) for a bounded time.
# Fails on the first finding; the input that caused it is left in
# build/fuzz/findings.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 25)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-25}"
dir=build/fuzz
CXX=clang++ CC=clang cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Fuzz -DKELLERIX_BUILD_FUZZ=ON \
  -DKELLERIX_BUILD_UI=OFF -DKELLERIX_BUILD_TESTS=OFF -DKELLERIX_BUILD_BENCH=OFF >/dev/null
targets=(parameter_file number_text climate_file run_preparation run_steps epw_file)
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null
mkdir -p "$dir/findings"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  rm -rf "$work" && mkdir -p "$work"
  cp fuzz/corpus/"$t"/* "$work"/
  log="$dir/$t.log"
  if ! "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/findings/$t-" "$work" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$t: finding (see $log and $dir/findings)" >&2
    exit 1
  fi
  echo "fuzz_$t: $(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions in ${seconds} s, no finding"
done
