#!/usr/bin/env bash
# Checks that the C++ sources git tracks under src, app, tools, tests, bench
# and fuzz are laid out as .clang-format says. Prints each file that differs
# with the changes clang-format would make, and exits non-zero if any does.
#   scripts/check-format.sh [--count]
# --count prints only how many lines a full reformatting would change.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "check-format: $clang_format is not installed" >&2; exit 2; }

count_only=0
[ "${1:-}" = "--count" ] && count_only=1

mapfile -t files < <(git ls-files -- src app tools tests bench fuzz | grep -E '\.(cpp|h)$')
differing=0
changed_lines=0
for f in "${files[@]}"; do
  # Lines removed or added in a unified diff of the file against its
  # formatted self, without the two header lines.
  if ! changes=$(diff -u "$f" <("$clang_format" --style=file "$f") | tail -n +3); then
    differing=$((differing + 1))
    n=$(grep -c '^-' <<<"$changes" || true)
    changed_lines=$((changed_lines + n))
    [ "$count_only" -eq 1 ] || printf '%s\n%s\n' "--- $f" "$changes"
  fi
done

if [ "$count_only" -eq 1 ]; then
  echo "$changed_lines lines would change in $differing of ${#files[@]} files"
  exit 0
fi
if [ "$differing" -gt 0 ]; then
  echo "check-format: $differing of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format says"
