#!/usr/bin/env bash
# The sanitizer and fuzzing stage of CI: one clang build with AddressSanitizer, UndefinedBehavior-
# Sanitizer and libFuzzer coverage runs every test, then each fuzz target for a bounded time from
# its corpus. Extra arguments go to ctest.
#   SIGHTLINE_FUZZ_SECONDS  time per fuzz target (default 60)
#   SIGHTLINE_SANITIZE_DIR  build folder (default build-sanitize)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --fuzz
build="${SIGHTLINE_SANITIZE_DIR:-$root/build-sanitize}"
seconds="${SIGHTLINE_FUZZ_SECONDS:-60}"
jobs="$(nproc)"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSIGHTLINE_SANITIZE=ON -DSIGHTLINE_FUZZ=ON -DSIGHTLINE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa unloads its driver before the leak check, so windowed tests report its allocations as leaks.
ctest --test-dir "$build" -j"$jobs" --timeout 900 --output-on-failure -LE render "$@"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$build" -j"$jobs" --timeout 900 --output-on-failure -L render "$@"

# Each target starts from its checked-in corpus (read only) and adds what it finds to a scratch one.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in content console_line store_value animator sprite; do
  mkdir -p "$scratch/$target"
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$scratch/$target-" "$scratch/$target" "$root/fuzz/corpus/$target" \
    2>"$scratch/$target.log" || { tail -50 "$scratch/$target.log"; echo "fuzz: $target failed" >&2; exit 1; }
  grep -E "stat::number_of_executed_units" "$scratch/$target.log" || true
done
