#!/usr/bin/env bash
# Runs one Windows test program under Wine as CTest's command: Wine drops QT_* variables on the
# way in (WINEQT_QPA_PLATFORM sets QT_QPA_PLATFORM inside) and Qt Test's console output is lost
# when standard output is not a console, so the output goes to a file that is shown after.
# The prefix (TRAVON77_WINEPREFIX) and its wine server are shared by the whole run;
# scripts/wine-prefix.sh makes it, scripts/wine-env.sh says where the DLLs are.
set -uo pipefail
exe=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
"$here/wine-prefix.sh" >/dev/null || exit 1
out=$(mktemp --suffix=.txt "${TMPDIR:-/tmp}/travon77-wine-test.XXXXXX")
trap 'rm -f "$out"' EXIT
wine "$exe" -o "Z:${out},txt" "$@" </dev/null >/dev/null 2>&1
status=$?
cat "$out"
exit $status
