#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kestrovane on today (its
# first start makes the data directory).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/app/kestrovane "$@"
