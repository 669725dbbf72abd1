#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kestrovane on today.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
data_dir="$HOME/Kestrovane/data"
if [ ! -d "$data_dir" ]; then
  echo "Creating the data directory $data_dir"
  mkdir -p "$data_dir"
fi
exec build/app/kestrovane "$@"
