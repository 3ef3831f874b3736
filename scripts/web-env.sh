# Environment for building the web edition with Debian 12's Emscripten 3.1.6.
# Source it (bash); WEB_BUILD_DIR, if set, names the build folder (default:
# build-web in the checkout). Arguments are not used: a sourced file would see
# those of the script that sources it.
#
#   source scripts/web-env.sh
#   emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
#     -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_NODE_EMULATOR"
#   cmake --build "$WEB_BUILD_DIR" -j2
#
# Installs emscripten, chromium, node, npm, cmake and python3 with apt-get
# when they are missing (as root, or through sudo), and is quiet when they are
# there. It exports:
#
#   WEB_BUILD_DIR       the build folder (absolute)
#   NODE_PATH           + /usr/share/nodejs: emcc's JS optimizer needs Debian's
#                       acorn, which a node not from Debian does not look for
#   EMSDK_PYTHON        Debian's python3, which em++ and emcmake then run on
#   EM_CACHE            $WEB_BUILD_DIR/emcache: a writable cache of our own;
#   EM_FROZEN_CACHE     empty, so emcc may add to it. Debian sets the cache
#                       frozen, and "0" would still count as set.
#   WEB_NODE_EMULATOR   "node;--no-experimental-fetch" for running compiled
#                       programs under node (CMAKE_CROSSCOMPILING_EMULATOR):
#                       with node's fetch, Emscripten's loader tries to fetch
#                       its .wasm by file path and fails. It is not put into
#                       NODE_OPTIONS, because playwright-core does not load
#                       without fetch's Headers.
#   WEB_TOOLCHAIN       Debian's Emscripten.cmake, the file emcmake passes
#
# The new cache is seeded with symbolic links to the system libraries Debian
# ships prebuilt, so a fresh build folder costs nothing; anything missing there
# is built from source into our cache. Built from source, the libraries of one
# small program took 3 minutes on 2 busy cores, and a CMake configure and build
# nearly 5 (its compiler checks want other variants). WEB_SEED_CACHE=0 skips
# the seeding.
#
# Flags the web build needs (measured with this Emscripten):
#   compile and link: -fexceptions   (compile without it: every throw
#                     aborts; link without it: throws from inside libc++,
#                     such as std::stoi's, abort)
#   link, .html out:  -sMINIFY_HTML=0   (Debian's call of the HTML minifier
#                     fails), or link to .js and keep a hand-written page
#   link, if page scripts outside the module call them:
#                     -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,...
#                     (Module.HEAPU8 is there without it; EM_JS code sees all)
# The bundled libc++ is LLVM 13's: no std::ranges algorithms or views.

web_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

web_install() {
  local -a missing=()
  command -v em++ >/dev/null 2>&1 || missing+=(emscripten)
  [ -x /usr/bin/chromium ] || missing+=(chromium)
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  [ -x /usr/bin/python3 ] || missing+=(python3)
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Links every file of Debian's prebuilt cache into ours; directories are made
# for real, so whatever emcc adds lands in our folder, never in /usr/share.
web_seed_cache() {
  local system=/usr/share/emscripten/cache
  [ -f "$EM_CACHE/sysroot_install.stamp" ] && return 0
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE" || return 1
  [ "${WEB_SEED_CACHE:-1}" != 0 ] && [ -f "$system/sysroot_install.stamp" ] || return 0
  cp -rs "$system/sysroot" "$EM_CACHE/" &&
    cp "$system/sysroot_install.stamp" "$EM_CACHE/"
}

web_env() {
  web_install || { echo "web-env.sh: installing the packages failed" >&2; return 1; }
  WEB_BUILD_DIR=${WEB_BUILD_DIR:-$web_top/build-web}
  mkdir -p "$WEB_BUILD_DIR" && WEB_BUILD_DIR=$(cd "$WEB_BUILD_DIR" && pwd) || return 1
  export WEB_BUILD_DIR
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
  esac
  export EMSDK_PYTHON=/usr/bin/python3
  export EM_CACHE="$WEB_BUILD_DIR/emcache"
  export EM_FROZEN_CACHE=
  export WEB_NODE_EMULATOR="$(command -v node);--no-experimental-fetch"
  export WEB_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  web_seed_cache || { echo "web-env.sh: could not set up $EM_CACHE" >&2; return 1; }
}

web_env
