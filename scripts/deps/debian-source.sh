#!/usr/bin/env bash
# Usage: debian-source.sh PACKAGE DEST
# Fetches the source of a Debian package and unpacks it (Debian's patches
# applied) into DEST. Does nothing when DEST already holds it.
#
# The machine only lists binary packages. apt is pointed at a private copy of
# its Debian entries, turned into deb-src ones, with private index and cache
# folders: the system's apt configuration and state stay untouched.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PACKAGE DEST" >&2
  exit 2
fi
package=$1
dest=$(realpath -m "$2")

[ -f "$dest/debian/changelog" ] && exit 0
if [ -e "$dest" ] && [ -n "$(ls -A "$dest" 2>/dev/null || echo file)" ]; then
  echo "$dest exists and holds no Debian source tree: not replacing it" >&2
  exit 1
fi

# dpkg-source (in dpkg-dev) unpacks what apt-get source downloads.
bash "$(dirname "$0")/../install-packages.sh" dpkg-dev

# Work beside DEST so that the final move is a rename.
mkdir -p "$(dirname "$dest")"
work=$(mktemp -d "$(dirname "$dest")/.fetch-$package.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache" "$work/fetch"

# deb822 stanzas of the system's Debian entries, as deb-src.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk '
    function flush() {
      if (text != "" && types ~ /(^|[ \t])deb([ \t]|$)/ && enabled !~ /^[ \t]*no/ &&
          (uris ~ /debian/ || signed ~ /debian-archive-keyring/))
        printf "Types: deb-src\n%s\n\n", text
      text = ""; types = ""; uris = ""; signed = ""; enabled = ""; key = ""
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (key != "types") text = text "\n" $0; next }
    {
      key = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      if (key == "types") { types = value; next }
      if (key == "uris") uris = value
      if (key == "signed-by") signed = value
      if (key == "enabled") enabled = value
      text = (text == "" ? $0 : text "\n" $0)
    }
    END { flush() }
  ' "$file"
done >"$work/sources.list.d/debian-src.sources"

# One-line entries, in case the machine still uses that format.
cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
  sed -n 's/^[ \t]*deb\([ \t][^#]*debian.*\)$/deb-src\1/p' >"$work/sources.list" || true

if [ ! -s "$work/sources.list.d/debian-src.sources" ] && [ ! -s "$work/sources.list" ]; then
  echo "no Debian entry found in /etc/apt/sources.list.d/ or /etc/apt/sources.list" >&2
  exit 1
fi

apt_private=(
  -o Dir::Etc::SourceList="$work/sources.list"
  -o Dir::Etc::SourceParts="$work/sources.list.d"
  -o Dir::State::Lists="$work/lists"
  -o Dir::Cache="$work/cache"
)
# apt downloads as the unprivileged _apt user when run as root: let it in.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chmod 755 "$work"
  chown _apt "$work/lists/partial" "$work/fetch"
fi

log="$work/log"
if ! apt-get "${apt_private[@]}" -qq update >"$log" 2>&1 ||
   ! (cd "$work/fetch" && apt-get "${apt_private[@]}" -qq source "$package") >>"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

unpacked=$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d)
if [ "$(printf '%s\n' "$unpacked" | wc -l)" -ne 1 ] || [ ! -f "$unpacked/debian/changelog" ]; then
  cat "$log" >&2
  echo "apt-get source $package did not unpack one source tree" >&2
  exit 1
fi
rmdir "$dest" 2>/dev/null || true
mv -T "$unpacked" "$dest"
echo "$package $(dpkg-parsechangelog -l "$dest/debian/changelog" -S Version) -> $dest"
