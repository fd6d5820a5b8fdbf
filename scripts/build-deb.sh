#!/usr/bin/env bash
# Makes the .deb from an already built tree: build-deb.sh BUILD_DIR OUT_DIR.
# Prints the path of the package; CPack's own messages go to standard error.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >&2
# CPack leaves its staging tree beside the package; only the .deb is wanted.
rm -rf "$out/_CPack_Packages"
ls -t "$out"/tarnwell_*.deb | head -n 1
