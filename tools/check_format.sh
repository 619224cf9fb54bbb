#!/usr/bin/env bash
# Fails when a C++ file of ours differs from .clang-format (vendored code is left as it came).
# Fix with: tools/check_format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/supermarket_format.$$; then
  grep -E '^[^ ].*(warning|error):' /tmp/supermarket_format.$$ | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
  rm -f /tmp/supermarket_format.$$
  echo "Some files differ from .clang-format; run tools/check_format.sh --fix"
  exit 1
fi
rm -f /tmp/supermarket_format.$$
