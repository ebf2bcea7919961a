#!/usr/bin/env bash
# Makes the Windows cross build possible here: installs Debian's MinGW-w64, Wine and NSIS, and
# unpacks Qt 6.4.2 for x86_64-w64-mingw32 from the shared toolchains folder
# (TRAVON77_TOOLCHAINS, else ../shared/toolchains beside the source) into the cache folder
# (${XDG_CACHE_HOME:-~/.cache}/travon77/) once its SHA-256 is checked. Nothing is downloaded.
# Prints the Qt folder on success. Without the toolchain it says how to make the same and exits
# with status 2, so the test command skips the Windows part instead of failing.
set -euo pipefail
cd "$(dirname "$0")/.."
name=qt6.4.2-mingw-w64-x86_64
tarball=$name.tar.xz
toolchains=${TRAVON77_TOOLCHAINS:-$PWD/../shared/toolchains}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/travon77
qt=$cache/$name

scripts/setup.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 nsis \
    ninja-build zip >&2

if [ -f "$qt/.sha256" ] && [ -f "$toolchains/SHA256SUMS" ] &&
   grep -q "$(cat "$qt/.sha256")  $tarball" "$toolchains/SHA256SUMS"; then
    echo "$qt"; exit 0
fi
if [ -f "$qt/.sha256" ] && [ ! -f "$toolchains/$tarball" ]; then
    echo "$qt"; exit 0
fi
if [ ! -f "$toolchains/$tarball" ] || [ ! -f "$toolchains/SHA256SUMS" ]; then
    cat >&2 <<MSG
No Qt for Windows: $toolchains/$tarball (with its SHA256SUMS) is not there.
Make the same with build-qt-mingw.sh (Qt 6.4.2 cross-built with Debian's MinGW-w64 and the
host's Qt tools, about 35 minutes on two cores) and put the tarball and its SHA256SUMS into
that folder, or set TRAVON77_TOOLCHAINS to the folder that holds them; or set
TRAVON77_QT_WINDOWS to any Qt 6 for x86_64-w64-mingw32 (on Windows itself: Qt's own installer
or MSYS2's mingw-w64-x86_64-qt6, with the same CMake presets).
MSG
    exit 2
fi
if ! (cd "$toolchains" && grep " $tarball\$" SHA256SUMS | sha256sum -c --status -); then
    echo "$toolchains/$tarball does not match its SHA-256 in SHA256SUMS: not unpacked." >&2
    exit 1
fi
mkdir -p "$cache"
rm -rf "$qt" "$qt.partial"
mkdir "$qt.partial"
tar -xJf "$toolchains/$tarball" -C "$qt.partial"
mv "$qt.partial/$name" "$qt"
rmdir "$qt.partial"
grep " $tarball\$" "$toolchains/SHA256SUMS" | cut -d' ' -f1 > "$qt/.sha256"
echo "$qt"
