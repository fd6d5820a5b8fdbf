#!/usr/bin/env bash
# Times tarnwell-cli against cp -a and rsync -a on the same seeded trees, in one
# run, with a warm cache, and prints medians, peak memory and the ratios.
#
#   bash bench/run.sh [small|mixed|huge|all]      (default: all = small mixed)
#
# "huge" (about 300,000 files) is for the memory figure: compare its peak with
# the small tree's.
#
# Trees live in $BENCH_DIR (default bench/out); they are generated once per seed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

profiles=${1:-all}
[ "$profiles" = all ] && profiles="small mixed"
runs=${RUNS:-5}
out=${BENCH_DIR:-$PWD/bench/out}
mkdir -p "$out"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF >/dev/null
cmake --build build-bench -j"${JOBS:-2}" >/dev/null
bin=$PWD/build-bench/bin
cli=$bin/tarnwell-cli

# A setup file that includes every top-level folder of SOURCE with all its
# subfolders, no filters, no report file.
write_setup() {
  local source=$1 target=$2 file=$3
  local names=()
  while IFS= read -r name; do names+=("$name"); done < <(cd "$source" && ls -1 | sort)
  {
    printf '%s\r\n%s\r\n' "$source/" "$target/"
    printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 4 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'
    printf '\r\n\r\n %d \r\n' "${#names[@]}"
    for name in "${names[@]}"; do printf '%s\r\n' "$name"; done
    printf '\r\n'
  } > "$file"
}

median_of() {  # hyperfine CSV -> median seconds of row N (1-based)
  awk -F, -v row="$2" 'NR == row + 1 { print $4 }' "$1"
}

peak_kib() {  # peak resident memory of one run of a command, in KiB
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

report() {  # label, csv
  local label=$1 csv=$2 ours theirs
  ours=$(median_of "$csv" 1)
  theirs=$(median_of "$csv" 2)
  printf '%-42s tarnwell %8.3fs   other %8.3fs   ratio %s\n' "$label" "$ours" "$theirs" \
    "$(ratio "$ours" "$theirs")"
}

for profile in $profiles; do
  src=$out/$profile-source
  if [ ! -d "$src" ]; then
    echo "Generating the $profile tree ..."
    "$bin/tarnwell-bench-tree" make "$src" "$profile" 20261213
  fi
  files=$(find "$src" -type f | wc -l)
  echo
  echo "== $profile tree: $files files in $(find "$src" -type d | wc -l) folders"
  t1=$out/$profile-t1 t2=$out/$profile-t2
  write_setup "$src" "$t1" "$out/$profile.tnw"

  hyperfine --style none --runs "$runs" --export-csv "$out/all.csv" \
    --prepare "rm -rf $t1 $t2; mkdir -p $t1 $t2" \
    "$cli backup-all $out/$profile.tnw --report-mode none" \
    "cp -a $src/. $t2/" >/dev/null
  report "backup-all into empty vs cp -a" "$out/all.csv"

  # Both targets now hold full copies; bring the rsync one to rsync's own state.
  rsync -a "$src/" "$t2/"
  hyperfine --style none --runs "$runs" --warmup 1 --export-csv "$out/uptodate.csv" \
    "$cli backup-modified $out/$profile.tnw --report-mode none" \
    "rsync -a $src/ $t2/" \
    "$bin/tarnwell-bench-floor $src $t1" >/dev/null
  report "backup-modified, up to date vs rsync -a" "$out/uptodate.csv"
  floor=$(median_of "$out/uptodate.csv" 3)
  printf '%-42s %s x the bare stat walk (%.3fs)\n' "backup-modified, up to date vs floor" \
    "$(ratio "$(median_of "$out/uptodate.csv" 1)" "$floor")" "$floor"

  hyperfine --style none --runs "$runs" --warmup 1 --export-csv "$out/check.csv" \
    "$cli check $out/$profile.tnw" \
    "rsync -a --dry-run $src/ $t2/" >/dev/null
  report "check vs rsync -a --dry-run" "$out/check.csv"

  # 1% changed: each run starts from a fresh change of the same files.
  hyperfine --style none --runs "$runs" --export-csv "$out/changed.csv" \
    --prepare "$bin/tarnwell-bench-tree touch $src 1 7" \
    "$cli backup-modified $out/$profile.tnw --report-mode none" \
    "rsync -a $src/ $t2/" >/dev/null
  report "backup-modified, 1% changed vs rsync -a" "$out/changed.csv"

  printf '%-42s %s KiB (up to date), %s KiB (check)\n' "peak memory of tarnwell-cli" \
    "$(peak_kib "$cli" backup-modified "$out/$profile.tnw" --report-mode none)" \
    "$(peak_kib "$cli" check "$out/$profile.tnw")"
done
