#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-2}"
if [ -x build/bin/tarnwell ]; then
  exec build/bin/tarnwell "$@"
elif [ -x build/bin/tarnwell-cli ]; then
  exec build/bin/tarnwell-cli "$@"
else
  echo "Built the core library and its tests; the program itself is not there yet."
fi
