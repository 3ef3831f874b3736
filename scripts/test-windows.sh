#!/usr/bin/env bash
# Builds the Windows edition and its tests (scripts/build-windows.sh --all)
# and runs them all under Wine: the unit tests, each executable in one Wine
# process, and the end-to-end tests with real X input. One private Xvfb and
# one throw-away Wine prefix serve every test; both are gone at the end.
# Needs no display and installs what it needs on Debian 12 (as root or with
# sudo).
#   scripts/test-windows.sh [ctest arguments, e.g. -L unit]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s)
bash "$top/scripts/build-windows.sh" --all

source "$top/tests/win32/e2e/lib.sh"
e2e_need_packages
wine_start || fail "Wine did not start"
trap wine_stop EXIT
e2e_prepare_prefix
export ROFO_WINE_SHARED=1

# The tests use the keyboard focus and one screen: one at a time.
status=0
ctest --test-dir "$top/build-win32" --output-on-failure "$@" || status=$?
echo "scripts/test-windows.sh: $(( $(date +%s) - started )) s"
exit "$status"
