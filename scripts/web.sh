#!/usr/bin/env bash
# Installs what is missing, builds the web version into build/web and serves it on 127.0.0.1.
# Usage: scripts/web.sh [--build-only] [PORT]   (PORT defaults to 8080; --build-only builds and stops)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
for arg in "$@"; do
  case "$arg" in
    --build-only) serve=0 ;;
    [0-9]*) port="$arg" ;;
    *) echo "usage: scripts/web.sh [--build-only] [PORT]" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
if [ $serve -eq 1 ]; then
  exec node scripts/serve.js build/web "$port"
fi
