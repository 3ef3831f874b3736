#!/usr/bin/env bash
# Builds the web edition with its tests and runs them in headless Chromium
# (node --test tests/web/): the shared unit tests on the web backend, the
# game's page, broken builds and what the page loads; then one short pass of
# the benchmarks (bench/web/budgets.mjs), so that they keep working, with no
# figure judged. Needs no display; every browser and server a test starts is
# closed when it ends. Installs what it needs on Debian 12, quiet when there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build-web.sh" --tests

# The reference decoder of the picture tests: Debian's libjpeg through PIL.
bash "$top/scripts/install-packages.sh" python3-pil

bash "$top/scripts/web-driver.sh"

export ROFO_WEB_DIR=${WEB_BUILD_DIR:-$top/build-web}
status=0
node --test "$top/tests/web/" || status=$?
echo "=== web benchmarks, short pass (figures only)"
node "$top/bench/web/budgets.mjs" --short || status=$?
exit "$status"
