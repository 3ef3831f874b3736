#!/usr/bin/env bash
# Builds the web edition with Debian's Emscripten into build-web/ (or
# $WEB_BUILD_DIR) and puts the page into dist/web/: index.html, rofo.js and
# rofo.wasm, which any static web server can host. Installs what it needs on
# Debian 12 and builds libjpeg for the browser from Debian's source the first
# time; quiet when all is there and the build succeeds.
#   build-web.sh            the game only
#   build-web.sh --tests    also the unit tests and the test pages
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
targets=(--target rofo)
[ "${1:-}" = --tests ] && targets=()

source "$top/scripts/web-env.sh"
deps=$top/build-deps/web
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() { cat "$log" >&2; echo "build-web.sh: $1 failed" >&2; exit 1; }

bash "$top/scripts/deps/build-libjpeg.sh" web "$deps" >"$log" 2>&1 || fail "building libjpeg"
emcmake cmake -S "$top" -B "$WEB_BUILD_DIR" -DROFO_BACKEND=web -DCMAKE_BUILD_TYPE=Release \
  -DROFO_WEB_DEPS="$deps" -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_NODE_EMULATOR" >"$log" 2>&1 || fail "configuring"
cmake --build "$WEB_BUILD_DIR" -j2 "${targets[@]}" >"$log" 2>&1 || fail "building"

dist=$top/dist/web
rm -rf "$dist"
mkdir -p "$dist"
cp "$WEB_BUILD_DIR/index.html" "$WEB_BUILD_DIR/rofo.js" "$WEB_BUILD_DIR/rofo.wasm" "$dist/"
# The face inside rofo.wasm is a derived font: its licence goes along.
cp "$top/res/LICENSE-font.txt" "$dist/"
