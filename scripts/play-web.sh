#!/usr/bin/env bash
# Builds the web edition into dist/web/ and serves it on this machine only,
# at http://127.0.0.1:${PORT:-8000}/ until interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build-web.sh"
port=${PORT:-8000}
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$top/dist/web" "$port"
