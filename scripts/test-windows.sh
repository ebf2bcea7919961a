#!/usr/bin/env bash
# The Windows part of the test command: builds the Windows programs and test suites with
# MinGW-w64 (the "windows" preset, into build-windows/) and runs the suites under Wine, with
# one Wine prefix and wine server for the run. Without the Windows Qt (scripts/setup-windows.sh
# says how to make it) it says so and skips, with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
qt=$(scripts/setup-windows.sh) || status=$?
if [ "$status" -eq 2 ]; then
    echo "Windows part skipped: no Qt for Windows (see above)." >&2
    exit 0
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
export TRAVON77_QT_WINDOWS=$qt
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
# A fresh prefix for each run: nothing a former run left in it counts.
rm -rf build-windows/wine-prefix build-windows/wine-prefix.lock
export TRAVON77_WINEPREFIX=$PWD/build-windows/wine-prefix
WINEPREFIX=$TRAVON77_WINEPREFIX scripts/wine-prefix.sh >/dev/null
trap 'WINEPREFIX=$TRAVON77_WINEPREFIX wineserver -k 2>/dev/null || true' EXIT
ctest --preset windows -j"$(nproc)"
