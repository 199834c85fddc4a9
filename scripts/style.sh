#!/usr/bin/env bash
# The style stage of CI, before the build: the format of every C++ file, the source layers, and
# clang-tidy over the C++ files this change touches. Exit 1 on any finding.
#   SIGHTLINE_TIDY=all        tidy every file instead (about 25 minutes on two cores, too long for CI)
#   SIGHTLINE_TIDY_BASE=REF   the branch a change is measured against (default main); on that branch
#                             itself, the files of its last commit (a merge's: all it brought in)
#   SIGHTLINE_BUILD_DIR       the build folder whose compile commands tidy reads (default build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
build="${SIGHTLINE_BUILD_DIR:-$root/build}"
TIMEFORMAT="style: %R s wall, %U s user + %S s system"
failed=0

echo "style: format"
time ./scripts/format.sh --check || failed=1

echo "style: layers"
time cmake -DSOURCE_DIR="$root/src" -P "$root/cmake/CheckLayers.cmake" || failed=1

# The C++ files a change touches in more than their layout: a file whose earlier version, formatted,
# is what it holds now was only formatted (the whole-tree format commit), and tidy has nothing new
# to read in it.
touched() {
  local base="${SIGHTLINE_TIDY_BASE:-main}" from f
  from="$(git merge-base HEAD "$base" 2>/dev/null || true)"
  if [ -z "$from" ] || [ "$from" = "$(git rev-parse HEAD)" ]; then from="HEAD^"; fi
  { git diff --name-only --diff-filter=d "$from" -- '*.cpp' '*.h'; } | sort -u | while read -r f; do
    if git cat-file -e "$from:$f" 2>/dev/null &&
      git show "$from:$f" | clang-format --style=file --assume-filename="$f" | cmp -s - "$f"; then
      continue
    fi
    echo "$f"
  done
}

# Tidy reads what each file is built with; a header is tidied through the source of its name.
echo "style: tidy"
time {
  cmake -S "$root" -B "$build" >/dev/null
  if [ "${SIGHTLINE_TIDY:-}" = "all" ]; then
    mapfile -t files < <(git ls-files '*.cpp')
  else
    mapfile -t files < <(touched | sed 's/\.h$/.cpp/' | sort -u)
  fi
  sources=()
  for f in "${files[@]}"; do
    [ -f "$f" ] && grep -qF "\"file\": \"$root/$f\"" "$build/compile_commands.json" && sources+=("$f")
  done
  echo "style: tidy over ${#sources[@]} files"
  if [ ${#sources[@]} -gt 0 ]; then
    printf '%s\0' "${sources[@]}" | xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet 2>/dev/null ||
      failed=1
  fi
}

if [ "$failed" -ne 0 ]; then
  echo "style: failed (format with scripts/format.sh FILE...; tidy's findings are above)" >&2
  exit 1
fi
