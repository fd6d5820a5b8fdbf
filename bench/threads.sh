#!/usr/bin/env bash
# Times tarnwell-cli's walks on one seeded tree with 0 (the walk reads every
# folder itself) to N threads reading ahead, to choose the default count.
#
#   bash bench/threads.sh [small|mixed|huge] [N]      (default: small 3)
#
# Uses the trees and the Release build of bench/run.sh; prints the load
# average beside the figures, so a noisy run can be recognised.
set -euo pipefail
cd "$(dirname "$0")/.."

profile=${1:-small}
most=${2:-3}
runs=${RUNS:-5}
out=${BENCH_DIR:-$PWD/bench/out}
bin=$PWD/build-bench/bin
cli=$bin/tarnwell-cli
mkdir -p "$out"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF >/dev/null
cmake --build build-bench -j"${JOBS:-2}" --target tarnwell-cli tarnwell-bench-tree >/dev/null

src=$out/$profile-source
[ -d "$src" ] || "$bin/tarnwell-bench-tree" make "$src" "$profile" 20261213
target=$out/$profile-threads
setup=$out/$profile-threads.tnw
{
  printf '%s\r\n%s\r\n' "$src/" "$target/"
  printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 4 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'
  names=$(cd "$src" && ls -1 | sort)
  printf '\r\n\r\n %d \r\n' "$(echo "$names" | wc -l)"
  echo "$names" | while IFS= read -r name; do printf '%s\r\n' "$name"; done
  printf '\r\n'
} > "$setup"

rm -rf "$target" && mkdir -p "$target"
"$cli" backup-all "$setup" --report-mode none >/dev/null
sync

commands=()
for threads in $(seq 0 "$most"); do
  commands+=("TARNWELL_READ_AHEAD_THREADS=$threads $cli backup-modified $setup --report-mode none")
  commands+=("TARNWELL_READ_AHEAD_THREADS=$threads $cli check $setup")
done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine --style basic --runs "$runs" --warmup 1 --export-csv "$out/threads.csv" \
  "${commands[@]}" >/dev/null
awk -F, 'NR > 1 { printf "%8.3fs  %s\n", $4, $1 }' "$out/threads.csv"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
