#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when they are missing.
# Idempotent: runs apt-get update at most once, never prompts.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libepoxy-dev libbullet-dev libglm-dev libstb-dev
  libopenal-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev libgl-dev
  fonts-dejavu-core
)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: this machine has no apt-get/dpkg (not Debian or a Debian-based system)." >&2
  echo "setup: install by hand the equivalents of: ${packages[*]}" >&2
  echo "setup: then build with: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: the build needs these Debian packages that are not installed yet:"
echo "setup:   ${missing[*]}"
echo "setup: (compilers and CMake, SDL2, GL/EGL, Bullet, OpenAL, SQLite, the test and benchmark libraries, a font)"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: installing needs root and there is no sudo; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing them with sudo apt-get (you may be asked for your password)"
  sudo_cmd=(sudo)
else
  echo "setup: installing them with apt-get"
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
