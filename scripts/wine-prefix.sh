#!/usr/bin/env bash
# Makes the 64-bit Wine prefix in WINEPREFIX once (about 12 s) and keeps its wine server
# running for the test run (the first program after the server starts takes seconds, the later
# ones a fraction). Several tests may ask at once: the first makes it, the others wait.
set -euo pipefail
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/.made" ]; then
    rm -rf "$WINEPREFIX"
    WINEARCH=win64 wineboot -i >/dev/null 2>&1 9>&-
    wineserver -w 9>&-
    touch "$WINEPREFIX/.made"
fi
# A server that lingers after the last program keeps the next start quick.
wineserver -p 600 >/dev/null 2>&1 9>&- || true
echo "$WINEPREFIX"
