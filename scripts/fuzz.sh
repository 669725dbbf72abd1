#!/usr/bin/env bash
# Builds the day-file fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it for SECONDS
# (default 60) on FUZZ_JOBS processes (default 1). Further arguments go to
# libFuzzer. A crash leaves its input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-1}
cxx=$(command -v clang++-14 || command -v clang++)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKESTROVANE_BUILD_TESTS=OFF -DKESTROVANE_BUILD_FUZZERS=ON
cmake --build "$build_dir" -j "$(nproc)" --target kestrovane_load_fuzzer

# The seeds stay as they are; what the fuzzer finds goes to the build's corpus.
mkdir -p "$build_dir/corpus" "$build_dir/artifacts"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
# The day files of a run live in a fresh directory under TMPDIR (memory if possible).
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
exec "$build_dir/fuzz/kestrovane_load_fuzzer" -max_total_time="$seconds" -max_len=16384 \
  -dict=fuzz/dayfile.dict -artifact_prefix="$build_dir/artifacts/" "${parallel[@]}" "$@" \
  "$build_dir/corpus" fuzz/corpus
