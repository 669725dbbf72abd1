#!/usr/bin/env bash
# The Debian package: builds it with CPack and checks what it installs and
# what it depends on.
#   scripts/e2e/package-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/e2e/lib.sh
build_dir=${1:-build}

(cd "$build_dir" && cpack -G DEB >/dev/null) || e2e_fail "cpack could not build the package"
deb=$(ls -t "$build_dir"/kestrovane_*.deb | head -n 1)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kestrovane ./usr/bin/kestrovane-report ./usr/share/applications/kestrovane.desktop \
    ./usr/share/icons/hicolor/scalable/apps/kestrovane.svg; do
  grep -q " $path\$" <<<"$contents" || e2e_fail "$deb lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6widgets6 libqt6printsupport6; do
  grep -q "$p" <<<"$depends" || e2e_fail "$deb does not depend on $p: $depends"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate packaging/kestrovane.desktop || e2e_fail "the desktop file is not valid"
fi
echo "package test passed: $deb"
