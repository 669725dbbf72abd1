#!/usr/bin/env bash
# Builds and runs the tests of the two configurations that the main builds
# do not reach: the day files written through Qt's files only (instead of
# the platform layer's synced writes), and the codes' row bits made by the
# generic loop instead of SSE2, compiled by Clang. Both treat every warning
# as an error. Only the test programs each needs are built, so this stays
# quick on two cores; the fault tests that rely on POSIX calls skip
# themselves where the Qt-files writer is built. exFAT through FUSE lets the
# fault tests kill saves on a file system without hard links (they skip
# that where the machine cannot mount it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang exfat-fuse exfatprogs
export QT_QPA_PLATFORM=offscreen

# run_variant <build dir> "<test targets>" <configure arguments...>
run_variant() {
  local dir=$1 targets=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror "$@"
  # shellcheck disable=SC2086 # one target per word
  cmake --build "$dir" -j "$(nproc)" --target $targets
  for target in $targets; do
    echo "== $dir: $target"
    "$(find "$dir/tests" -type f -name "$target" -perm -u+x | head -n 1)"
  done
}

run_variant "${BUILD_DIR:-build}-qtfiles" "dayfile_tests files_tests journal_tests store_tests lock_tests fault_tests" -DKESTROVANE_QT_FILES_WRITER=ON
run_variant "${BUILD_DIR:-build}-generic" "codes_tests dayfile_tests files_tests journal_tests store_tests lock_tests fault_tests" \
  -DCMAKE_CXX_COMPILER=clang++ -DKESTROVANE_GENERIC_ROW_CODE=ON
