#!/usr/bin/env bash
# Usage: build-libjpeg.sh windows|web PREFIX
# Builds libjpeg-turbo from Debian 12's source as a static library for
# Windows (MinGW-w64, with its SIMD code) or for the browser (Emscripten) and
# installs jpeglib.h & co., lib/libjpeg.a and lib/pkgconfig/libjpeg.pc into
# PREFIX. Does nothing when that libjpeg.a is newer than the source and these
# build scripts. Prints one line; the build log only when something fails.
#
# The source is kept in $DEPS_SOURCES (build-deps/src by default).
set -euo pipefail

if [ $# -ne 2 ] || { [ "$1" != windows ] && [ "$1" != web ]; }; then
  echo "usage: $0 windows|web PREFIX" >&2
  exit 2
fi
platform=$1
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
sources=${DEPS_SOURCES:-$top/build-deps/src}
src=$sources/libjpeg-turbo
toolchain=$top/cmake/mingw-w64.cmake

case $platform in
  windows) packages=(cmake make g++-mingw-w64-x86-64 nasm) ;;
  web) packages=(cmake make emscripten) ;;
esac
bash "$top/scripts/install-packages.sh" "${packages[@]}"

"$top/scripts/deps/debian-source.sh" libjpeg-turbo "$src" >/dev/null
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)

lib=$prefix/lib/libjpeg.a
inputs=("$src" "$0")
[ "$platform" = windows ] && inputs+=("$toolchain")
if [ -f "$lib" ] && [ -z "$(find "${inputs[@]}" -newer "$lib" -print -quit)" ]; then
  echo "libjpeg-turbo $version for $platform: up to date in $prefix"
  exit 0
fi

build=$(mktemp -d "${TMPDIR:-/tmp}/libjpeg-$platform.XXXXXX")
trap 'rm -rf "$build"' EXIT
log=$build/log
started=$(date +%s.%N)

# Only the library: the command-line tools and TurboJPEG are not needed.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DENABLE_SHARED=0 -DENABLE_STATIC=1
  -DWITH_TURBOJPEG=0
)
case $platform in
  windows)
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DREQUIRE_SIMD=1)
    ;;
  web)
    # Emscripten's own way of running node passes a flag node 20 rejects,
    # and the configure checks then fail ("Cannot determine word size").
    export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
    configure=(emcmake cmake -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DWITH_SIMD=0)
    ;;
esac

if ! { "${configure[@]}" "${options[@]}" -S "$src" -B "$build/tree" &&
       cmake --build "$build/tree" --target jpeg-static -j2; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "libjpeg-turbo $version for $platform: build failed" >&2
  exit 1
fi

mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
cp "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$build/tree/jconfig.h" "$prefix/include/"
cp "$build/tree/pkgscripts/libjpeg.pc" "$prefix/lib/pkgconfig/"
cp "$build/tree/libjpeg.a" "$lib.new"
mv "$lib.new" "$lib"

seconds=$(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { printf "%.1f", to - from }')
echo "libjpeg-turbo $version for $platform: $lib ($seconds s)"
