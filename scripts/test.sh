#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [release|dev]
# (dev is the debug build under AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
case "$preset" in
  release|dev) ;;
  *) echo "usage: scripts/test.sh [release|dev]" >&2; exit 2 ;;
esac
./scripts/setup.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ctest --preset "$preset" --no-tests=error
./build/"$preset"/samples/hello/hello >/dev/null
