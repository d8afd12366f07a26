#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  zlib1g-dev libpugixml-dev nlohmann-json3-dev libcpp-httplib-dev libcurl4-openssl-dev libicu-dev
  fonts-noto-core fonts-noto-cjk libclang-rt-14-dev xvfb xauth
  libdbus-1-dev dbus-bin dbus-daemon dbus-session-bus-common
  xdotool x11-apps x11-utils matchbox-window-manager desktop-file-utils lintian dpkg-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
