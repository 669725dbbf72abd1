#!/usr/bin/env bash
# Builds the Debian package the way the distribution builds its own: with
# the compiler and linker flags of dpkg-buildflags, every hardening feature
# on (stack protector, _FORTIFY_SOURCE=2, -z relro -z now, also for the
# report tool's printing part), in a build directory of its own without the
# tests. Prints the path of the .deb.
#   scripts/package.sh [BUILD_DIR]   (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-deb}
command -v dpkg-buildflags >/dev/null ||
  { echo "package.sh: dpkg-buildflags is needed (apt-get install dpkg-dev)" >&2; exit 1; }
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes no CPPFLAGS: the preprocessor's (_FORTIFY_SOURCE) go with the
# compiler's, as debhelper passes them.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DKESTROVANE_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  >/dev/null
cmake --build "$build_dir" -j "${KESTROVANE_JOBS:-$(nproc)}" >/dev/null
(cd "$build_dir" && cpack -G DEB) >/dev/null
ls -t "$build_dir"/kestrovane_*.deb | head -n 1
