#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite in the Debian package's build
# (a release build with Debian's hardening flags, in build-package/), the package's checks, then
# the suite built with AddressSanitizer and UBSan (skip that part locally with
# TRAVON77_SKIP_ASAN=1). Between them, the Windows build and its suites under Wine
# (scripts/test-windows.sh; it skips itself, saying why, where there is no Qt for Windows; skip it
# locally with TRAVON77_SKIP_WINDOWS=1). Two Linux trees are built, not three, and one for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
TRAVON77_PACKAGE_TESTS=ON scripts/package.sh
ctest --test-dir build-package --output-on-failure -j"$(nproc)"
scripts/test-package.sh
# The Windows programs, cross-built and tested under Wine (skipped, with the reason, where the
# Windows Qt is not to be had).
if [ "${TRAVON77_SKIP_WINDOWS:-0}" != 1 ]; then
    scripts/test-windows.sh
fi
if [ "${TRAVON77_SKIP_ASAN:-0}" != 1 ]; then
    scripts/test-asan.sh
fi
