#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated instrument and opens the program
# with the simulated port in its list. Usage: scripts/run-demo.sh [pc-en|pc|plain|plain-rpm]
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-pc-en}"
case "$profile" in pc-en|pc|plain|plain-rpm) ;; *) echo "unknown profile: $profile" >&2; exit 2 ;; esac
scripts/setup.sh
scripts/build.sh

build/sim/travon77-sim --quiet > /tmp/travon77-sim.$$ &
sim=$!
trap 'kill $sim 2>/dev/null || true; rm -f /tmp/travon77-sim.$$' EXIT
for _ in $(seq 50); do [ -s /tmp/travon77-sim.$$ ] && break; sleep 0.1; done
echo "Simulated instrument on $(head -n1 /tmp/travon77-sim.$$)"

program="build/app/travon77-$profile"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running under Xvfb (the window is not visible)."
    xvfb-run -a "$program"
else
    "$program"
fi
