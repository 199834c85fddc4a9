#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet and quick when all are present.
# --fuzz adds what the sanitizer and fuzzing stage needs (Debian's clang with its libFuzzer).
# clang-format and clang-tidy keep the house style (scripts/format.sh, scripts/style.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libegl-dev libepoxy-dev libimgui-dev
  libbullet-dev librecast-dev libopenal-dev libstb-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  fonts-dejavu-core
  clang-format clang-tidy
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
