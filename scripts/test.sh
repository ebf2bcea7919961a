#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite in the release build, the
# Debian package's checks, then the suite built with AddressSanitizer and UBSan (skip that
# part locally with TRAVON77_SKIP_ASAN=1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/package.sh
scripts/test-package.sh
if [ "${TRAVON77_SKIP_ASAN:-0}" != 1 ]; then
    scripts/test-asan.sh
fi
