#!/usr/bin/env bash
# Builds the Windows edition on Debian 12: installs the cross tool chain
# (quiet when present), builds libjpeg-turbo from Debian's source for
# Windows, configures and builds into build-win32/, and packs the stripped
# rofo.exe with its readme into dist/rofo-windows.zip.
#   scripts/build-windows.sh [--all]    --all also builds the tests
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-win32
deps=$top/build-deps/windows
targets=(--target rofo)
[ "${1:-}" = --all ] && targets=()

packages=(cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 nasm googletest zip)
bash "$top/scripts/install-packages.sh" "${packages[@]}"

"$top/scripts/deps/build-libjpeg.sh" windows "$deps"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$top" -B "$build" -DROFO_BACKEND=win32 -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$deps" &&
       cmake --build "$build" -j2 "${targets[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "the Windows build failed" >&2
  exit 1
fi

# Only DLLs every Windows has: a copy of rofo.exe runs on its own.
imports=$(x86_64-w64-mingw32-objdump -p "$build/rofo.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
for dll in $imports; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | imm32.dll | msvcrt.dll | advapi32.dll) ;;
    *) echo "rofo.exe needs $dll, which Windows does not ship" >&2; exit 1 ;;
  esac
done

stage=$top/dist/rofo-windows
rm -rf "$stage" "$top/dist/rofo-windows.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/rofo.exe" "$build/rofo.exe"
# Notepad of older Windows wants CRLF; the BOM marks the text as UTF-8.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$top/data/windows/readme.txt"; } >"$stage/readme.txt"
sed 's/$/\r/' "$top/res/LICENSE-font.txt" >"$stage/LICENSE-font.txt"
touch -d @"$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)" "$stage"/*
(cd "$stage" && zip -q -X -9 "$top/dist/rofo-windows.zip" rofo.exe readme.txt LICENSE-font.txt)

size=$(stat -c %s "$stage/rofo.exe")
echo "rofo.exe: $size bytes stripped; imports: $(echo $imports)"
echo "dist/rofo-windows.zip: $(stat -c %s "$top/dist/rofo-windows.zip") bytes"
