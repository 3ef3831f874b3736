#!/usr/bin/env bash
# Sets up, builds and runs every test of every edition:
#  - Linux: unit tests on Qt's offscreen platform, end-to-end tests of the
#    real executable under their own Xvfb, install and benchmark smoke tests;
#    then the unit and reliability tests again under AddressSanitizer and
#    UndefinedBehaviorSanitizer, and a short fuzzing run;
#  - Windows: the cross-built unit tests and end-to-end tests under Wine;
#  - browser: the page's tests in headless Chromium.
# Every suite runs even when an earlier one fails; the exit status says
# whether all passed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

failed=()
suite() {
  local name=$1
  shift
  echo "=== $name"
  local started=$SECONDS
  if "$@"; then
    echo "=== $name: passed in $((SECONDS - started)) s"
  else
    echo "=== $name: FAILED after $((SECONDS - started)) s"
    failed+=("$name")
  fi
}

linux() {
  bash "$top/scripts/setup.sh" && ctest --test-dir "$top/build" --output-on-failure -j 2
}
suite linux linux
suite sanitizers bash "$top/scripts/test-sanitized.sh"
suite windows bash "$top/scripts/test-windows.sh"
suite web bash "$top/scripts/test-web.sh"

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all suites passed"
