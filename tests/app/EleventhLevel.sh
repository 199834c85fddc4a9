#!/usr/bin/env bash
# A designer's eleventh level, written with --new-level into a copy of the shipped content: it
# validates, shows in the level menu and is cleared by the bot, and the ten shipped levels keep
# their navigation meshes (a load of the copy bakes the new level only: the build's meshes of the
# others still fit) and their bot runs (the same seeds give the same report lines).
# Usage: EleventhLevel.sh SIGHTLINE CONTENT
set -euo pipefail
game="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "EleventhLevel: $*" >&2; exit 1; }

cp -r "$shipped" "$work/content"
"$game" --content "$work/content" --new-level "River Crossing"
"$game" --content "$work/content" --validate-data

cat > "$work/menu.script" <<'SCRIPT'
scene LevelSelection
expect-text Canvas/levelContainer/levelBtnTemplate10/NameStrip/txtName "River Crossing"
click Canvas/levelContainer/levelBtnTemplate10/levelButtonObj
expect-pref SelectedLevel int 10
SCRIPT
"$game" --headless --seed 1 --content "$work/content" --data-dir "$work/menu" --script "$work/menu.script"

"$game" --headless --seed 1 --content "$work/content" --data-dir "$work/play" --scene GamePlay --frames 2 > /dev/null
baked="$(ls "$work/play/navigation" | wc -l)"
[ "$baked" = 1 ] || fail "a load of the copy baked $baked meshes, not only the new level's"

"$game" --headless --content "$shipped" --campaign-report 1 --seed 3 --jobs 2 > "$work/shipped.txt"
"$game" --headless --content "$work/content" --campaign-report 1 --seed 3 --jobs 2 > "$work/copy.txt"
diff <(head -n 10 "$work/shipped.txt") <(head -n 10 "$work/copy.txt") || fail "the shipped levels' report lines moved"
grep -q "^level 10 River Crossing: cleared 1/1," "$work/copy.txt" || fail "the bot did not clear the new level: $(sed -n 11p "$work/copy.txt")"
echo "EleventhLevel: validated, in the menu, cleared; the ten shipped levels unchanged"
