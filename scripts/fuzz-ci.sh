#!/usr/bin/env bash
# CI: every fuzz target (fuzz/CMakeLists.txt, kestrovane_NAME_fuzzer) runs for
# FUZZ_SECONDS (default 60) on its seeds in fuzz/corpus/NAME/, so that a
# target that aborts on a seed, or stops executing, fails the build the day
# it happens. Each target must have seeds and must run many inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/install-deps.sh clang libclang-rt-14-dev

FUZZ_BUILD_DIR="$build_dir" scripts/fuzz.sh --build-only

status=0
found=0
for fuzzer in "$build_dir"/fuzz/kestrovane_*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  found=$((found + 1))
  name=$(basename "$fuzzer")
  name=${name#kestrovane_}
  name=${name%_fuzzer}
  if [ -z "$(ls -A "fuzz/corpus/$name" 2>/dev/null)" ]; then
    echo "fuzz-ci: $name has no seeds in fuzz/corpus/$name/" >&2
    status=1
    continue
  fi
  log="$build_dir/fuzz-$name.log"
  echo "fuzz-ci: $name for $seconds s"
  if ! FUZZ_BUILD_DIR="$build_dir" FUZZ_TARGET="$name" scripts/fuzz.sh "$seconds" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz-ci: $name failed (its input is in $build_dir/artifacts/)" >&2
    status=1
    continue
  fi
  # libFuzzer ends with "Done N runs in S second(s)"; a target that makes
  # hardly any runs has stopped working as surely as one that aborts.
  runs=$(sed -n 's/^Done \([0-9]*\) runs in.*/\1/p' "$log" | tail -n 1)
  if [ -z "$runs" ] || [ "$runs" -lt 1000 ]; then
    tail -n 20 "$log" >&2
    echo "fuzz-ci: $name made ${runs:-no} runs in $seconds s" >&2
    status=1
    continue
  fi
  echo "fuzz-ci: $name made $runs runs"
done
if [ "$found" -eq 0 ]; then
  echo "fuzz-ci: no fuzz target was built" >&2
  status=1
fi
exit "$status"
