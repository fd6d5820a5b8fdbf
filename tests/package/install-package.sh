#!/usr/bin/env bash
# Builds the Debian package from an already built tree, installs it on this
# machine, runs the installed programs from their installed places and
# removes the package again.  install-package.sh BUILD_DIR SOURCE_DIR
# Exit 77 (skipped) when not root or when a tarnwell package is installed
# already (it is left alone).
set -euo pipefail
build=$1
source=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' tarnwell 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: a tarnwell package is installed already and is left alone"
  exit 77
fi

# One package test at a time on this machine (other build trees may run theirs).
exec 9>/tmp/tarnwell-package-test.lock
flock 9

out=$(mktemp -d)
installed=no
cleanup() {
  [ "$installed" = yes ] && dpkg -r tarnwell >/dev/null 2>&1 || true
  rm -rf "$out"
}
trap cleanup EXIT

deb=$(bash "$source/scripts/build-deb.sh" "$build" "$out" 2>"$out/cpack.log") \
  || { cat "$out/cpack.log"; exit 1; }
echo "package: $(basename "$deb")"
depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
case $depends in
  *libc6*) ;;
  *) echo "the dependencies do not come from the shared libraries"; exit 1 ;;
esac

installed=yes
dpkg -i "$deb" >/dev/null
version=$(/usr/bin/tarnwell-cli --version)
[ "$version" = "tarnwell-cli $(dpkg-deb --field "$deb" Version)" ] \
  || { echo "unexpected version: $version"; exit 1; }
page=$(man -w tarnwell-cli)
[ "$page" = /usr/share/man/man1/tarnwell-cli.1.gz ] || { echo "man page at $page"; exit 1; }
test -f /usr/share/bash-completion/completions/tarnwell-cli
test -f /usr/share/tarnwell/tnw.dat
# The installed program finds its texts in ../share/tarnwell and works.
/usr/bin/tarnwell-cli schedules >/dev/null
if [ -x /usr/bin/tarnwell ]; then
  [ "$(man -w tarnwell)" = /usr/share/man/man1/tarnwell.1.gz ]
  test -f /usr/share/applications/tarnwell.desktop
  test -f /usr/share/metainfo/org.tarnwell.Tarnwell.metainfo.xml
  test -f /usr/share/icons/hicolor/48x48/apps/tarnwell.png
fi

dpkg -r tarnwell >/dev/null
installed=no
if [ -e /usr/bin/tarnwell-cli ]; then echo "tarnwell-cli left behind"; exit 1; fi
echo "installed, ran and removed $(basename "$deb")"
