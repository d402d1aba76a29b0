#!/usr/bin/env bash
# Formats every C++ file of the repository with its .clang-format, or with
# --check lists the files that differ and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: install it with 'sudo apt-get install clang-format'" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format "$f" | cmp -s - "$f"; then
    echo "not formatted: $f (run 'make format')"
    bad=1
  fi
done
exit $bad
