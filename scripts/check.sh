#!/usr/bin/env bash
# Source hygiene: formatting, and includes that only point down the folders' order.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ ${#files[@]} -gt 0 ] && ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check: run clang-format -i on the files above" >&2
  status=1
fi
# The folders from the bottom up: each includes only the engine and the folders before it.
layers=(engine flags scene cameras vehicles traffic combat economy missions game world app)
for ((i = 0; i < ${#layers[@]}; i++)); do
  above=$(IFS='|'; echo "${layers[*]:i+1}")
  if [ -n "$above" ] && grep -rn -E "#include *\"($above)/" "${layers[i]}"; then
    echo "check: ${layers[i]}/ includes a folder above it (the order is ${layers[*]})" >&2
    status=1
  fi
done
exit $status
