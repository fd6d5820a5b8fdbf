#!/usr/bin/env bash
# Times tarnwell against cp -a and rsync -a on the same seeded trees, in one
# run, and prints medians, peak memory and the ratios, each line with the
# machine's 1-minute load average before and after it, so that a noisy run
# shows.
#
#   bash bench/run.sh [small|mixed|huge|all]...   (default: all = small mixed;
#                                                  "all huge": all three)
#
# The lines that write (backup-all into an empty target, 1% changed) are timed
# alternately, ours then theirs, RUNS times each (default 5), each run after
# an untimed sync and until its data is on the disk: ours ends with the flush
# of the target that every backup makes, cp -a and rsync -a are followed by
# sync -f on the target. The lines that only read run with a warm cache, the
# cold-cache lines (up to date, backup-all) drop the kernel's caches before
# each run (as root; skipped otherwise). "huge" (about 300,000 files) also
# shows that peak memory stays flat against the small tree.
#
# Trees live in $BENCH_DIR (default bench/out); they are generated once per
# seed. The programs run with HOME and the XDG folders in there, so the
# user's own settings and setup of the last run are never touched.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

profiles=()
for name in "${@:-all}"; do
  case $name in
    all) profiles+=(small mixed) ;;
    small | mixed | huge) profiles+=("$name") ;;
    *) echo "usage: bash bench/run.sh [small|mixed|huge|all]..." >&2; exit 2 ;;
  esac
done
runs=${RUNS:-5}
out=${BENCH_DIR:-$PWD/bench/out}
mkdir -p "$out"

launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-bench -j"${JOBS:-2}" >/dev/null
bin=$PWD/build-bench/bin
cli=$bin/tarnwell-cli

export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_DATA_HOME=$out/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# A setup file that includes every top-level folder of SOURCE with all its
# subfolders and no filters, and names no report file. With REPORT, the setup
# for the desktop program, it names that report file with the output to it
# turned off, so that nothing is asked about one, and suppresses the detailed
# report, so that the report's text box does not fill up: a full box keeps
# its notice on screen for 15 seconds before it goes on.
write_setup() {
  local source=$1 target=$2 file=$3 report=${4:-} desktop=0
  [ -n "$report" ] && desktop=1
  local names=()
  while IFS= read -r name; do names+=("$name"); done < <(cd "$source" && ls -1 | sort)
  {
    printf '%s\r\n%s\r\n' "$source/" "$target/"
    printf ' %d \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 4 \r\n 0 \r\n 0 \r\n 0 \r\n %d \r\n' \
      "$desktop" "$desktop"
    printf '\r\n%s\r\n %d \r\n' "$report" "${#names[@]}"
    for name in "${names[@]}"; do printf '%s\r\n' "$name"; done
    printf '\r\n'
  } > "$file"
}

load1() { cut -d' ' -f1 /proc/loadavg; }

median_of() {  # hyperfine CSV -> median seconds of row N (1-based)
  awk -F, -v row="$2" 'NR == row + 1 { print $4 }' "$1"
}

median() {  # seconds... -> their median
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

peak_kib() {  # peak resident memory of one run of a command, in KiB
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

line() {  # label "A vs B", A's seconds, B's seconds, load before the line
  printf '%-46s %8.3fs vs %8.3fs   ratio %s   load %s -> %s\n' "$1" "$2" "$3" \
    "$(ratio "$2" "$3")" "$4" "$(load1)"
}

report() {  # label, hyperfine csv, load before the line
  line "$1" "$(median_of "$2" 1)" "$(median_of "$2" 2)" "$3"
}

# Times one run of a command after an untimed sync; prints the seconds.
timed() {
  sync
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

# Runs a command, then flushes the file system of TARGET to the disk.
to_disk() {  # target, command...
  local target=$1
  shift
  "$@"
  sync -f "$target"
}

# An empty target at PATH. As root with mkfs.ext4 at hand it is a freshly made
# ext4 drive (an image in $out, loop-mounted) instead of a folder just
# emptied: ext4 passes over each recently deleted inode when it places a new
# file, so right after the last run's copy was deleted every file created
# paid for that, and the figures of the same command ranged over 5x.
# BENCH_FRESH_DRIVES=0 empties a folder instead.
image_size=1G
release() { umount "$1" 2>/dev/null || true; rm -f "$1.img"; }
fresh() {
  if [ "$fresh_drives" = 1 ]; then
    release "$1" && rm -rf "$1" && mkdir -p "$1" && truncate -s "$image_size" "$1.img" &&
      mkfs.ext4 -q -F "$1.img" && mount -o loop,noinit_itable "$1.img" "$1" &&
      rmdir "$1/lost+found"
  else
    rm -rf "$1" && mkdir -p "$1"
  fi
}
fresh_drives=0
if [ "${BENCH_FRESH_DRIVES:-1}" = 1 ] && [ "$(id -u)" = 0 ] && command -v mkfs.ext4 >/dev/null; then
  # Only where a drive can be made and mounted here (not in every container).
  probe=$out/probe-drive
  image_size=16M fresh_drives=1
  fresh "$probe" 2>/dev/null || fresh_drives=0
  release "$probe"
  rm -rf "$probe"
fi

# Times the functions A and B alternately, RUNS times each (each prints the
# seconds of one run of its own), and prints the medians and their ratio.
alternate() {  # label, a, b
  local label=$1 a=$2 b=$3 before i ours=() theirs=()
  before=$(load1)
  for ((i = 0; i < runs; i++)); do
    ours+=("$("$a")")
    theirs+=("$("$b")")
  done
  line "$label" "$(median "${ours[@]}")" "$(median "${theirs[@]}")" "$before"
}

# One run of each side of the lines below, on the current profile's trees.
cli_all() { fresh "$t1" && timed "$cli" backup-all "$setup" --report-mode none; }
cp_all() { fresh "$t2" && timed to_disk "$t2" cp -a "$src/." "$t2/"; }
count_all() { fresh "$t1" && timed "$bin/tarnwell-bench-count" with "$setup"; }
no_count_all() { fresh "$t1" && timed "$bin/tarnwell-bench-count" without "$setup"; }
# The desktop program times itself from the button's press to the run's end;
# Qt's notes about the offscreen platform go to a log, shown when it fails.
desktop_all() {
  fresh "$t1" && sync
  QT_QPA_PLATFORM=offscreen "$bin/tarnwell-bench-desktop" "$desktop_setup" 2>"$out/desktop.log" ||
    { cat "$out/desktop.log" >&2; return 1; }
}
cli_all_desktop_setup() { fresh "$t1" && timed "$cli" backup-all "$desktop_setup" --report-mode none; }
touch_1pct() { "$bin/tarnwell-bench-tree" touch "$src" 1 7 >/dev/null; }
cli_changed() { touch_1pct && timed "$cli" backup-modified "$setup" --report-mode none; }
rsync_changed() { touch_1pct && timed to_disk "$t2" rsync -a "$src/" "$t2/"; }
drop_caches() { sync && echo 3 > /proc/sys/vm/drop_caches; } 2>/dev/null
cli_cold() { drop_caches && timed "$cli" backup-modified "$setup" --report-mode none; }
rsync_cold() { drop_caches && timed rsync -a "$src/" "$t2/"; }
cli_all_cold() { fresh "$t1" && drop_caches && timed "$cli" backup-all "$setup" --report-mode none; }
cp_all_cold() { fresh "$t2" && drop_caches && timed to_disk "$t2" cp -a "$src/." "$t2/"; }

echo "load average at the start: $(cat /proc/loadavg)"
for profile in "${profiles[@]}"; do
  src=$out/$profile-source
  if [ ! -d "$src" ]; then
    echo "Generating the $profile tree ..."
    # Made aside and moved in place, so that a run stopped halfway leaves no
    # partial tree to be taken for a whole one next time.
    rm -rf "$src.partial"
    "$bin/tarnwell-bench-tree" make "$src.partial" "$profile" 20261213
    mv "$src.partial" "$src"
  fi
  files=$(find "$src" -type f | wc -l)
  echo
  echo "== $profile tree: $files files in $(find "$src" -type d | wc -l) folders"
  t1=$out/$profile-t1 t2=$out/$profile-t2
  # Room for a copy of the tree and its folders, and more for the changes.
  image_size=$(($(du -sk "$src" | cut -f1) * 3 / 2 / 1024 + 1024))M
  trap 'release "$t1"; release "$t2"' EXIT
  setup=$out/$profile.tnw desktop_setup=$out/$profile-desktop.tnw
  write_setup "$src" "$t1" "$setup"

  alternate "backup-all into empty vs cp -a" cli_all cp_all
  if drop_caches; then
    alternate "backup-all, cold cache vs cp -a" cli_all_cold cp_all_cold
  fi
  alternate "backup-all with the count vs without" count_all no_count_all
  if [ "$profile" = small ]; then
    write_setup "$src" "$t1" "$desktop_setup" "$out/$profile-desktop-report.txt"
    alternate "desktop program's backup-all vs tarnwell-cli" desktop_all cli_all_desktop_setup
  fi

  # Both targets now hold full copies; bring the rsync one to rsync's own state.
  rsync -a "$src/" "$t2/"
  # Let the kernel write back the copies first, so that the walks below are
  # not timed against that.
  sync
  before=$(load1)
  hyperfine --style none --runs "$runs" --warmup 1 --export-csv "$out/uptodate.csv" \
    "$cli backup-modified $setup --report-mode none" \
    "rsync -a $src/ $t2/" \
    "$bin/tarnwell-bench-floor $src $t1" >/dev/null
  report "backup-modified, up to date vs rsync -a" "$out/uptodate.csv" "$before"
  floor=$(median_of "$out/uptodate.csv" 3)
  printf '%-46s %s x the bare stat walk (%.3fs)\n' "backup-modified, up to date vs floor" \
    "$(ratio "$(median_of "$out/uptodate.csv" 1)" "$floor")" "$floor"

  before=$(load1)
  hyperfine --style none --runs "$runs" --warmup 1 --export-csv "$out/check.csv" \
    "$cli check $setup" \
    "rsync -a --dry-run $src/ $t2/" >/dev/null
  report "check vs rsync -a --dry-run" "$out/check.csv" "$before"

  # 1% changed: each run starts from a fresh change of the same files.
  alternate "backup-modified, 1% changed vs rsync -a" cli_changed rsync_changed
  # Both targets up to date again for the cold-cache line.
  "$cli" backup-modified "$setup" --report-mode none >/dev/null
  rsync -a "$src/" "$t2/"

  if drop_caches; then
    alternate "up to date, cold cache vs rsync -a" cli_cold rsync_cold
  else
    echo "up to date, cold cache: skipped (the kernel's caches cannot be dropped; run as root)"
  fi

  printf '%-46s %s KiB (up to date), %s KiB (check)\n' "peak memory of tarnwell-cli" \
    "$(peak_kib "$cli" backup-modified "$setup" --report-mode none)" \
    "$(peak_kib "$cli" check "$setup")"
  release "$t1"
  release "$t2"
done
echo
echo "load average at the end: $(cat /proc/loadavg)"
