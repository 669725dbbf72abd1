#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs one of them, FUZZ_TARGET
# (default: load, the day files and the load), for SECONDS (default 60) on
# FUZZ_JOBS processes (default 1), starting from its seeds in
# fuzz/corpus/FUZZ_TARGET/. Further arguments go to libFuzzer. A crash
# leaves its input in build-fuzz/artifacts/. "scripts/fuzz.sh --build-only"
# builds every target and runs none.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-1}
target=${FUZZ_TARGET:-load}
cxx=$(command -v clang++-14 || command -v clang++)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKESTROVANE_BUILD_TESTS=OFF -DKESTROVANE_BUILD_FUZZERS=ON
cmake --build "$build_dir" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target kestrovane_fuzzers
[ "$seconds" = --build-only ] && exit 0

# The seeds stay as they are; what the fuzzer finds goes to the build's corpus.
mkdir -p "$build_dir/corpus/$target" "$build_dir/artifacts"
options=(-max_total_time="$seconds" -max_len=16384 -artifact_prefix="$build_dir/artifacts/")
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
# The files of a run live in a fresh directory under TMPDIR (memory if possible).
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
exec "$build_dir/fuzz/kestrovane_${target}_fuzzer" "${options[@]}" "$@" \
  "$build_dir/corpus/$target" "fuzz/corpus/$target"
