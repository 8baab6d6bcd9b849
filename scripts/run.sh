#!/usr/bin/env bash
# Installs what is missing, builds only the game (not the tests or benchmarks) and starts it. Extra
# arguments go to the game (see ./build/release/game --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh play
echo "run: configuring the optimised build in build/release"
cmake --preset release >/dev/null
echo "run: building the game"
cmake --build --preset release --target game
echo "run: starting ./build/release/game $*"
exec ./build/release/game "$@"
