#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the unit
# and window tests, then the package, the program under a real X server, the
# program heard through a screen reader and printing through the print
# service. Arguments go to the CMake configure (scripts/build.sh).
# KESTROVANE_E2E=0 leaves out the last four.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh "$@"
build_dir=${BUILD_DIR:-build}
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
if [ "${KESTROVANE_E2E:-1}" != 0 ]; then
  # The package is built apart, with the distribution's flags.
  timeout 900 scripts/e2e/package-test.sh "$build_dir"
  timeout 300 scripts/e2e/display-test.sh "$build_dir"
  timeout 300 scripts/e2e/screenreader-test.sh "$build_dir"
  timeout 300 scripts/e2e/print-test.sh "$build_dir"
fi
