#!/usr/bin/env bash
# Checks the desktop entry, the AppStream metainfo and the manual pages with
# the validators of the desktop and of man.  validate-data.sh SOURCE_DIR
# Exit 77 (skipped) when a validator is not installed.
set -euo pipefail
data=$1/data
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
desktop-file-validate "$data/tarnwell.desktop"
appstreamcli validate --no-net "$data/org.tarnwell.Tarnwell.metainfo.xml"
for page in "$data"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
bash -n "$data/completion/tarnwell-cli"
echo "desktop entry, metainfo, manual pages and completion are valid"
