#!/usr/bin/env bash
# The web edition's figures in headless Chromium on loopback
# (bench/web/budgets.mjs): what the page loads, its first frame, the rise
# timer at 50 ms and CPU use. Builds the page first; prints the figures and
# judges none of them.
#   bench/web.sh [--short]    --short: few runs, short spans
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build-web.sh"
bash "$top/scripts/web-driver.sh"
ROFO_WEB_DIR=${WEB_BUILD_DIR:-$top/build-web} exec node "$top/bench/web/budgets.mjs" "$@"
