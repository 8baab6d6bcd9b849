#!/usr/bin/env bash
# Installs the Debian packages the game, its web build and their tests need, when they are missing; adds
# a deb-src entry for the same Debian suites (the web build compiles libraries from source packages) and
# installs the browser tests' npm packages into tests/web/node_modules (git-ignored).
# Idempotent: runs apt-get update at most once, never prompts.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libepoxy-dev libbullet-dev libglm-dev libstb-dev
  libopenal-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev libgl-dev
  fonts-dejavu-core
  emscripten dpkg-dev tcl chromium-headless-shell
)
# Node.js may come from elsewhere than Debian; Debian's is installed only when there is none.
if ! command -v node >/dev/null; then
  packages+=(nodejs)
fi
if ! command -v npm >/dev/null; then
  packages+=(npm)
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: this machine has no apt-get/dpkg (not Debian or a Debian-based system)." >&2
  echo "setup: install by hand the equivalents of: ${packages[*]}" >&2
  echo "setup: then build with: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
# Runs a command as root: directly when this is root, else through sudo (which may ask for a password).
as_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#sudo_cmd[@]} -eq 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: installing needs root and there is no sudo; run scripts/setup.sh as root" >&2
      exit 1
    fi
    echo "setup: using sudo (you may be asked for your password)"
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" "$@"
}
updated=0
apt_update() {
  if [ $updated -eq 0 ]; then
    as_root apt-get update -q
    updated=1
  fi
}

# Source packages come from the same suites as the binary ones: each Debian deb entry gets its deb-src
# twin, in either format apt reads.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding deb-src entries for Debian's source packages (the web build compiles some)"
  for file in /etc/apt/sources.list.d/*.sources; do
    if [ -e "$file" ] && grep -q '^URIs:.*debian' "$file"; then
      sed 's/^Types:.*/Types: deb-src/' "$file" |
        as_root tee "/etc/apt/sources.list.d/harbour-src-$(basename "$file")" >/dev/null
    fi
  done
  if [ -e /etc/apt/sources.list ] && grep -qE '^deb [^#]*debian' /etc/apt/sources.list; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/harbour-src.list >/dev/null
  fi
  apt_update
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: the build needs these Debian packages that are not installed yet:"
  echo "setup:   ${missing[*]}"
  echo "setup: (compilers and CMake, SDL2, GL/EGL, Bullet, OpenAL, SQLite, the test and benchmark libraries,"
  echo "setup: a font, emscripten and headless Chromium for the web version)"
  apt_update
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the version the lock file names; reinstalled when the lock file changes.
if [ ! -e tests/web/node_modules/.package-lock.json ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  echo "setup: installing the browser tests' npm packages into tests/web/node_modules"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
