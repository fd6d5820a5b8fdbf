#!/usr/bin/env bash
# Takes the README's screenshots (docs/*.png) from the desktop program under
# Xvfb with the openbox window manager, driven by the keyboard through
# xdotool: the main window, the select-subfolders window, the multiple-backup
# window, the report window after a backup, and the main window in a dark
# palette (Fusion with qt6ct's "darker" colours, as a dark desktop sets it).
#
# Needs what scripts/install-deps.sh installs, plus ImageMagick (import) and
# qt6ct: apt-get install imagemagick qt6ct.
# Usage: scripts/take-screenshots.sh [path of the tarnwell program]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/tarnwell}")
for tool in import xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (see the head of $0)" >&2; exit 1; }
done
if [ -z "${TARNWELL_SCREENSHOTS_IN_X:-}" ]; then
  export TARNWELL_SCREENSHOTS_IN_X=1
  exec tests/x11/run-under-x.sh "$0" "$program"
fi

docs=$PWD/docs
work=/tmp/tarnwell-screenshots
rm -rf "$work"
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export LC_ALL=C.UTF-8
source_folder=$HOME/Documents
target_folder=$work/backup-drive/Documents
setups=$HOME/Setups

# A small source tree, an empty backup drive and two setup files.
for folder in Letters Photos Projects Recipes; do
  mkdir -p "$source_folder/$folder"
  for n in 1 2 3; do head -c $((n * 2000)) /dev/urandom >"$source_folder/$folder/$folder-$n.dat"; done
done
printf 'Notes\n' >"$source_folder/todo.txt"
mkdir -p "$target_folder" "$setups"

# A setup file: the two folders, eleven numbers, the excluded paths, the
# report file, the included subfolders and the file extension, in CR LF lines.
write_setup() {
  local file=$1; shift
  {
    printf '%s\r\n' "$source_folder/" "$target_folder/"
    # details suppressed, save on quit, warn if earlier, warn if smaller,
    # exclude files in source folder, include subfolders, percent, modified
    # since, pause after copy, pause after delete, output to file disabled
    printf ' %s \r\n' 0 0 1 0 0 1 4 0 0 0 0
    printf '%s\r\n' "" ""
    printf ' %s \r\n' $#
    printf '%s\r\n' "$@"
    printf '\r\n'
  } >"$file"
}
mkdir -p "$XDG_CONFIG_HOME/Tarnwell" "$XDG_CONFIG_HOME/Oskerfield/Software/Oskerfield"
write_setup "$XDG_CONFIG_HOME/Tarnwell/tnw.usr" Letters Photos Projects
write_setup "$setups/documents.tnw" Letters Projects
write_setup "$setups/photos.tnw" Photos
printf 'Setup folder=%s/\n' "$setups" >"$XDG_CONFIG_HOME/Oskerfield/Software/Oskerfield/TNW.conf"

# Waits for a visible window whose title matches, and prints its id.
window_named() {
  xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
shoot() {
  sleep 1
  import -frame -window "$1" "$docs/$2"
  echo "docs/$2"
}
press() {
  xdotool key --clearmodifiers "$@"
  sleep 0.7
}
start_program() {
  "$program" >/dev/null 2>&1 &
  program_pid=$!
  main=$(window_named '^Tarnwell$')
  xdotool windowactivate --sync "$main"
}
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

start_program
shoot "$main" main-window.png

# "Select included subfolders" (Alt+I); Escape closes it unchanged.
press alt+i
shoot "$(window_named '^Select subfolders$')" select-subfolders.png
press Escape

# "Use multiple backup" (Alt+M), then "Multiple backup" (Alt+T).
press alt+m
press alt+t
shoot "$(window_named '^Multiple backup')" multiple-backup.png
press Escape

# "Back up new and modified" (Alt+U): no report file (N), confirm (Enter).
press alt+u
press n
press Return
report=$(window_named '^Back up new and modified')
sleep 2
shoot "$report" report-window.png
stop_program

# The same main window in a dark palette.
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
EOF
export QT_QPA_PLATFORMTHEME=qt6ct
start_program
shoot "$main" main-window-dark.png
# "Delete/wipe target files" (Alt+D), no report file (N), no overwriting
# (N): the confirmation that warns before deleting.
press alt+d
press n
press n
shoot "$(xdotool getactivewindow)" delete-question-dark.png
press Escape
stop_program
