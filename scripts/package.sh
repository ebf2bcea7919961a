#!/usr/bin/env bash
# Makes the Debian package build/travon77_<version>_<arch>.deb: installs what it needs, builds
# the programs with Debian's hardening flags in build-package/ (the "package" preset) and packs
# what `cmake --install` puts into /usr, with the dependencies found by dpkg-shlibdeps.
# TRAVON77_PACKAGE_TESTS=ON builds the tests and benchmarks in the same tree (the test command
# runs the suite there); they are not installed, so the package is the same.
#
# Install it with: sudo apt install ./build/travon77_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh help2man librsvg2-bin locales gzip dpkg-dev file

# Debian's compiler and linker flags, all hardening on (stack protector, fortified functions,
# RELRO, immediate binding); CMake does not read CPPFLAGS, so they join the C++ flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package -DTRAVON77_TESTS="${TRAVON77_PACKAGE_TESTS:-OFF}" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package -j"$(nproc)"

mkdir -p build
rm -f build/travon77_*.deb
(cd build-package && cpack -G DEB -B "$PWD/../build" >/dev/null)
rm -rf build/_CPack_Packages
ls build/travon77_*.deb
