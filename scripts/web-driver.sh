#!/usr/bin/env bash
# Installs the browser tests' driver (playwright-core, as tests/web's lock
# file pins it) into tests/web/node_modules; again only when the lock changed.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
fi
