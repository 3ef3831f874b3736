#!/usr/bin/env bash
# Installs what building, playing and testing the game need on Debian 12,
# then configures and builds it into build/. Quiet when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libfontconfig-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-noto-cjk fonts-dejavu-core python3-fonttools
  xvfb xdotool x11-utils imagemagick faketime python3-pil python3-numpy
  clang libclang-rt-14-dev valgrind
  desktop-file-utils appstream dpkg-dev file weston
  qt6-wayland
  # A Japanese input method for the input-method test, and its session bus.
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-daemon
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"

top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
# Quiet when the build succeeds; the whole log when it does not.
log=$(mktemp)
cmake --build "$top/build" -j "$(nproc)" >"$log" 2>&1 || { cat "$log"; rm -f "$log"; exit 1; }
rm -f "$log"
