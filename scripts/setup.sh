#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need. Safe to run again:
# only missing packages are installed.
set -euo pipefail

packages=(build-essential cmake pkg-config qt6-base-dev qt6-serialport-dev qt6-charts-dev
          qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
          libqt6sql6-sqlite libssl-dev libqt6sql6-psql libpq-dev postgresql
          libqt6opengl6-dev libgl-dev libfontconfig-dev
          fonts-liberation qt6-translations-l10n xvfb xauth socat poppler-utils ser2net
          dbus-daemon dbus-bin at-spi2-core python3-pyatspi xdotool "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
