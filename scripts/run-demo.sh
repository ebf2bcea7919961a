#!/usr/bin/env bash
# Installs what is missing, builds the simulator and the one program asked for (the tests are
# built by scripts/test.sh), starts the simulated instrument and opens the program with the
# simulated port in its list. Usage: scripts/run-demo.sh [pc-en|pc|plain|plain-rpm]
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-pc-en}"
case "$profile" in pc-en|pc|plain|plain-rpm) ;; *) echo "unknown profile: $profile" >&2; exit 2 ;; esac
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target travon77-sim "travon77-$profile"

# The simulator prints its port's name first; the file for it is the user's own, with a name
# no other user can guess or take first.
portfile=$(mktemp "${TMPDIR:-/tmp}/travon77-sim.XXXXXX")
build/sim/travon77-sim --quiet > "$portfile" &
sim=$!
trap 'kill $sim 2>/dev/null || true; rm -f "$portfile"' EXIT
for _ in $(seq 50); do [ -s "$portfile" ] && break; sleep 0.1; done
echo "Simulated instrument on $(head -n1 "$portfile")"

program="build/app/travon77-$profile"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running under Xvfb (the window is not visible)."
    xvfb-run -a "$program"
else
    "$program"
fi
