#!/usr/bin/env bash
# Records the regression runs in tests/replays/ again: one bot run of every shipped level and
# the scripted runs beside their scripts. Run it after a change of content or behaviour made on
# purpose; the ShippedReplays test then plays them back and any later change shows as a
# divergence. Uses an existing build (build/, or SIGHTLINE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${SIGHTLINE_BUILD_DIR:-$root/build}/src/app/sightline"
out="$root/tests/replays"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null
rm -f "$out"/*.replay
level=0
while :; do
  rm -rf "$work/data"
  if ! "$game" --campaign-run "$level" --seed $((1000 * level + 1)) --data-dir "$work/data" \
      --record "$out/level$level.replay" > "$work/log" 2>&1; then
    # The level list has ended (or the run broke: then say so).
    grep -q "is not a level" "$work/log" || { cat "$work/log"; exit 1; }
    rm -f "$out/level$level.replay"
    break
  fi
  level=$((level + 1))
done
for script in "$out"/*.script; do
  rm -rf "$work/data"
  "$game" --headless --seed 1 --data-dir "$work/data" --script "$script" \
    --record "${script%.script}.replay" > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
done
echo "recorded $level levels and $(ls "$out"/*.script | wc -l) scripted runs into $out"
