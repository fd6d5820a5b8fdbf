#!/usr/bin/env bash
# Builds the Debian package of Tarnwell and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build -j"${JOBS:-2}" >&2
bash scripts/build-deb.sh build build/package
