#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages first.
# Extra arguments go to ctest (for example: -R Nav, -L render). SIGHTLINE_STRICT=ON builds with
# warnings as errors, as CI does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${SIGHTLINE_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${SIGHTLINE_BUILD_TYPE:-RelWithDebInfo}" \
  -DSIGHTLINE_STRICT="${SIGHTLINE_STRICT:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" -j"$(nproc)" --timeout 600 --output-on-failure "$@"
