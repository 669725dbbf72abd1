#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
set -euo pipefail

# libssl-dev: the SHA-256 of the journal's hashes (libcrypto, which uses the
# processor's SHA instructions where it has them).
# dpkg-dev: CPack computes the package's dependencies with dpkg-shlibdeps.
# at-spi2-core and python3-pyatspi: the display test reads the windows as a
# screen reader does.
# The package test installs the archive's checkers (lintian and the others)
# itself, as the other end-to-end tests install what they need.
packages=(g++ cmake ninja-build qt6-base-dev libssl-dev libgtest-dev fonts-liberation2 poppler-utils dpkg-dev at-spi2-core python3-pyatspi "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi
