#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [release|dev]
# With no argument: the optimised build's tests, then the web version in headless Chromium
# (scripts/test-web.sh). With a preset: that build's tests only (dev is the debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer); .ci/run calls it once per preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-all}"
case "$preset" in
  all) "$0" release && exec ./scripts/test-web.sh ;;
  release|dev) ;;
  *) echo "usage: scripts/test.sh [release|dev]" >&2; exit 2 ;;
esac
./scripts/setup.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ctest --preset "$preset" --no-tests=error
./build/"$preset"/samples/hello/hello >/dev/null
