#!/usr/bin/env bash
# The sanitizer and fuzzing stage of CI: one clang build with AddressSanitizer, UndefinedBehavior-
# Sanitizer and libFuzzer coverage runs every test, then each fuzz target for a bounded time from
# its corpus. Extra arguments go to ctest.
#   SIGHTLINE_FUZZ_SECONDS  time per fuzz target (default 30)
#   SIGHTLINE_SANITIZE_DIR  build folder (default build-sanitize)
#   SIGHTLINE_STRICT        ON: warnings as errors, as in CI
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --fuzz
build="${SIGHTLINE_SANITIZE_DIR:-$root/build-sanitize}"
seconds="${SIGHTLINE_FUZZ_SECONDS:-30}"
jobs="$(nproc)"
TIMEFORMAT="sanitize: %R s wall, %U s user + %S s system"

# -O1 with line tables only: a third quicker to build than full debug information, and the
# sanitizers' reports still name file and line.
echo "sanitize: build"
time {
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DSIGHTLINE_SANITIZE=ON -DSIGHTLINE_FUZZ=ON -DSIGHTLINE_BENCH=OFF -DSIGHTLINE_STRICT="${SIGHTLINE_STRICT:-OFF}" >/dev/null
  cmake --build "$build" -j"$jobs"
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "sanitize: tests"
time {
  ctest --test-dir "$build" -j"$jobs" --timeout 900 --output-on-failure -LE render "$@"
  # Mesa unloads its driver before the leak check, so windowed tests report its allocations as leaks.
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$build" -j"$jobs" --timeout 900 --output-on-failure -L render "$@"
}

# Each target starts from its checked-in corpus (inputs that once failed), the shipped files it
# reads, and adds what it finds to a scratch folder. Seeds are read only.
declare -A seeds=(
  [content]="$root/content/scenes $root/content/templates $root/content/assets"
  [console_line]="$root/tests/scenarios"
  [store_value]=""
  [animator]="$root/content/animators"
  [sprite]=""
  [nav_cache]="$build/generated/navigation"
  [replay_file]="$root/tests/replays"
)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
echo "sanitize: fuzz, ${seconds}s per target"
time for target in content console_line store_value animator sprite nav_cache replay_file; do
  mkdir -p "$scratch/$target"
  # shellcheck disable=SC2086  # the seed list is split on purpose
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$scratch/$target-" "$scratch/$target" "$root/fuzz/corpus/$target" \
    ${seeds[$target]} 2>"$scratch/$target.log" || {
    tail -50 "$scratch/$target.log"
    echo "fuzz: $target failed" >&2
    exit 1
  }
  echo "fuzz: $target: $(grep -E "stat::number_of_executed_units" "$scratch/$target.log" | awk '{print $2}') runs in ${seconds}s"
done
