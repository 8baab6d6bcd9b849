#!/usr/bin/env bash
# Installs the Debian packages a task needs, when they are missing. Usage: scripts/setup.sh [WHAT...]
#   play     building and playing the game (scripts/run.sh)
#   test     play + the test and benchmark libraries and clang-format (scripts/test.sh, scripts/check.sh)
#   web      play + emscripten and Node.js, with a deb-src entry for the same Debian suites (the web build
#            compiles libraries from source packages) (scripts/web.sh)
#   browser  web + headless Chromium and the browser tests' npm packages in tests/web/node_modules
#            (git-ignored) (scripts/test-web.sh)
#   all      everything above (the default; .ci/run)
# Idempotent: runs apt-get update at most once, never prompts.
set -euo pipefail
cd "$(dirname "$0")/.."

play_packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libbullet-dev libglm-dev libstb-dev
  libopenal-dev libsqlite3-dev
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev libgl-dev
  fonts-dejavu-core
)
test_packages=(clang-format libgtest-dev libgmock-dev libbenchmark-dev)
web_packages=(emscripten dpkg-dev tcl)
browser_packages=(chromium-headless-shell)

want_test=0
want_web=0
want_browser=0
[ $# -eq 0 ] && set -- all
for what in "$@"; do
  case "$what" in
    play) ;;
    test) want_test=1 ;;
    web) want_web=1 ;;
    browser) want_web=1; want_browser=1 ;;
    all) want_test=1; want_web=1; want_browser=1 ;;
    *) echo "usage: scripts/setup.sh [play|test|web|browser|all]..." >&2; exit 2 ;;
  esac
done

packages=("${play_packages[@]}")
[ $want_test -eq 1 ] && packages+=("${test_packages[@]}")
[ $want_web -eq 1 ] && packages+=("${web_packages[@]}")
[ $want_browser -eq 1 ] && packages+=("${browser_packages[@]}")
# Node.js (the web server, the browser tests) may come from elsewhere than Debian; Debian's is installed
# only when there is none.
if [ $want_web -eq 1 ] && ! command -v node >/dev/null; then
  packages+=(nodejs)
fi
if [ $want_browser -eq 1 ] && ! command -v npm >/dev/null; then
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
if [ $want_web -eq 1 ] && ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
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
  echo "setup: (compilers and CMake, SDL2, GL/EGL, Bullet, OpenAL, SQLite and a font; for tests their"
  echo "setup: libraries, for the web version emscripten and Node.js, for its tests headless Chromium)"
  apt_update
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the version the lock file names; reinstalled when the lock file changes.
if [ $want_browser -eq 1 ] && { [ ! -e tests/web/node_modules/.package-lock.json ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; }; then
  echo "setup: installing the browser tests' npm packages into tests/web/node_modules"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
