#!/usr/bin/env bash
# Builds the web edition with its tests and runs them in headless Chromium
# (node --test tests/web/): the shared unit tests on the web backend, the
# game's page, broken builds, and the budgets (sizes, first frame, rise
# timer, CPU). Needs no display; every browser and server a test starts is
# closed when it ends. Installs what it needs on Debian 12, quiet when there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build-web.sh" --tests

# The reference decoder of the picture tests: Debian's libjpeg through PIL.
bash "$top/scripts/install-packages.sh" python3-pil

cd "$top/tests/web"
# playwright-core, as the lock file pins it; again only when the lock changed.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
fi
ROFO_WEB_DIR=${WEB_BUILD_DIR:-$top/build-web} exec node --test "$top/tests/web/"
