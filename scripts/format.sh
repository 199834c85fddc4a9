#!/usr/bin/env bash
# Formats every C++ file git tracks with the tree's .clang-format.
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  list the files that differ from their formatted form; exit 1 if any
#   scripts/format.sh [--check] FILE...   only those files
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 2; }

files=()
if [ $# -gt 0 ]; then
  for f in "$@"; do
    case "$f" in *.cpp | *.h) files+=("$f") ;; esac
  done
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi

# A file is listed when its formatted form differs from it, or when clang-format cannot read it
# (its message then stands above the list).
unformatted="$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c \
  'set -o pipefail; clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' _ | sort)"
if [ -n "$unformatted" ]; then
  echo "format: these files differ from their formatted form (run scripts/format.sh FILE...):" >&2
  echo "$unformatted" >&2
  exit 1
fi
