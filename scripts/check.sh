#!/usr/bin/env bash
# Source hygiene: formatting, and the engine never reaching up into the game.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ ${#files[@]} -gt 0 ] && ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check: run clang-format -i on the files above" >&2
  status=1
fi
if grep -rln -E '#include *"(game|cameras|combat|vehicles|traffic|missions|economy|scene|world|app)/' engine; then
  echo "check: engine/ includes game code (dependencies point down only)" >&2
  status=1
fi
exit $status
