#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it; `make format` mends that.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$tool" ] || { echo "clang-format-14 is missing; run 'make deps'"; exit 1; }
mode=${1:-check}
mapfile -d '' files < <(find app host tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$tool" -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$tool" --dry-run --Werror >/tmp/verdamira-format.log 2>&1; then
  grep -E '^[^ ].*(warning|error):' /tmp/verdamira-format.log | cut -d: -f1 | sort -u | head -20
  echo "These files are not formatted; run 'make format'."
  exit 1
fi
