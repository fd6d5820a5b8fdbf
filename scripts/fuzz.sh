#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (in build-fuzz/) and runs each for
# the given number of seconds (default 60), starting from the seed corpus kept
# in fuzz/corpus/<target>/. New inputs that widen the coverage go to
# build-fuzz/corpus/<target>/; a crash leaves its input in build-fuzz/ as
# crash-*: copy it into fuzz/crashers/<target>/ once fixed, so that the
# ordinary tests replay it.
#   bash scripts/fuzz.sh [seconds [target...]]
# Targets: setup_file next_run_file text_catalogue settings_store (all by default).
set -euo pipefail
seconds="${1:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
targets=(setup_file next_run_file text_catalogue settings_store)
if [ $# -gt 1 ]; then targets=("${@:2}"); fi

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is missing (apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }
done

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTARNWELL_FUZZ=ON -DTARNWELL_GUI=OFF -DTARNWELL_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-Wno-error >/dev/null  # clang's warnings differ from g++'s; g++ builds are strict
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: $seconds s"
  seeds=("$here/fuzz/corpus/$target")
  if [ -d "$here/fuzz/crashers/$target" ]; then seeds+=("$here/fuzz/crashers/$target"); fi
  (cd "$build" && "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=200000 \
      -print_final_stats=1 "$corpus" "${seeds[@]}") || status=1
done
exit $status
