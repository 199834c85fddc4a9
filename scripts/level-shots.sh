#!/usr/bin/env bash
# Draws every level of the campaign from the player's start, as the game shows it two seconds
# in (the first wave out, the first level's tutorial skipped), into docs/levelN.png.
# Uses an existing build (build/, or SIGHTLINE_BUILD_DIR); needs no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${SIGHTLINE_BUILD_DIR:-$root/build}/src/app/sightline"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"
levels="$("$game" --list-levels | cut -d' ' -f1)"
for level in $levels; do
  {
    echo "set-pref SelectedLevel int $level"
    echo "scene GamePlay"
    echo "frames 1"
    if [ "$level" = 0 ]; then echo "click btnSkip"; fi
    echo "step 2.2"
    echo "screenshot $root/docs/level$level.png"
    echo "quit"
  } > "$work/level$level.script"
  rm -rf "$work/data" && mkdir "$work/data"
  "$game" --headless --seed 1 --data-dir "$work/data" --script "$work/level$level.script" > "$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
done
echo "wrote $root/docs/level0.png ... level${level}.png"
