#!/usr/bin/env bash
# Rebuilds the game and retakes the README's pictures (docs/shots/*.png) with its own screenshot command,
# from the scenario docs/screenshots.scn, drawn off-screen.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
echo "screenshots: building the game"
cmake --build --preset release --target game
mkdir -p docs/shots
echo "screenshots: playing docs/screenshots.scn"
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" \
  ./build/release/game --headless --script docs/screenshots.scn
ls -1 docs/shots/*.png
