#!/usr/bin/env bash
# Installs what is missing, builds the web version and plays it in headless Chromium (tests/web). The
# scenario comparison needs the desktop game too, so the optimised desktop build is brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh browser
./scripts/web.sh --build-only
cmake --preset release >/dev/null
cmake --build --preset release --target game
timeout 900 node --test tests/web/browser.test.js tests/web/controls.test.js
