#!/usr/bin/env bash
# Runs every test binary on its own, outside ctest, in shuffled order ten times over, once per
# seed: a test that passes only after another one (a static left behind) fails here.
# Usage: scripts/shuffle.sh [BUILD_DIR] [SEED...]   (defaults: build/, seeds 1 2 3;
# SHUFFLE_JOBS binaries at a time, 4 unless set)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3)

run_one() {
  local binary="$1" seed="$2" log
  log="$(mktemp)"
  # From the binary's folder with the null sound driver, as ctest runs it.
  if (cd "$(dirname "$binary")" && ALSOFT_DRIVERS=null "$binary" --gtest_shuffle --gtest_repeat=10 \
        --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1); then
    rm -f "$log"
    return 0
  fi
  echo "FAILED: $binary --gtest_random_seed=$seed"
  grep -E "^\[  FAILED  \]|Failure$" "$log" | sort | uniq -c | head -20
  rm -f "$log"
  return 1
}
export -f run_one

find "$build/tests" -type f -name 'test_*' -perm -u+x | sort | while read -r binary; do
  for seed in "${seeds[@]}"; do printf '%s %s\n' "$binary" "$seed"; done
done | xargs -P "${SHUFFLE_JOBS:-4}" -n 2 bash -c 'run_one "$0" "$1"'
status=$?
[ $status -eq 0 ] && echo "every test binary passed in shuffled order, seeds ${seeds[*]}"
exit $status
