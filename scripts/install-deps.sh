#!/usr/bin/env bash
# Installs every Debian package the game and its tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libsqlcipher-dev libssl-dev nlohmann-json3-dev
  libfribidi-dev libfontconfig-dev libx11-dev libthai-dev
  xvfb xdotool
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  desktop-file-utils appstream lintian dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
