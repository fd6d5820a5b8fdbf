#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Runs apt-get as root, or through sudo for an ordinary user; does nothing
# when every package is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev
  # A private session bus for the test of the desktop notification.
  dbus-daemon
  rsync hyperfine time
  # Packaging and the checks of the installed files: dpkg-shlibdeps, the
  # desktop-entry and AppStream validators, man, and the unit verifier.
  dpkg-dev desktop-file-utils appstream man-db systemd
  # A real X server with a window manager for the desktop tests and screenshots.
  qt6-qpa-plugins xvfb xauth openbox xdotool x11-utils
  # File systems that the tests of backup drives mount from images.
  dosfstools fusefat exfat-fuse exfatprogs ntfs-3g xfsprogs btrfs-progs fuse3
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
