#!/usr/bin/env bash
# Runs a command under a fresh X server (Xvfb) with the openbox window
# manager running, and passes on its exit status. Exits 77 (a skipped test)
# with a message when the tools are missing or no X server can start here.
set -uo pipefail

for tool in xvfb-run openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
screen="-screen 0 ${TARNWELL_X_SCREEN:-1280x1024x24}"
if ! xvfb-run -a -s "$screen" true >/dev/null 2>&1; then
  echo "SKIP: no X server could be started here (xvfb-run failed)"
  exit 77
fi

exec xvfb-run -a -s "$screen" bash -c '
  openbox >/dev/null 2>&1 &
  manager=$!
  # The manager is up once it announces itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  "$@"
  status=$?
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  exit $status
' run-under-x "$@"
