#!/usr/bin/env bash
# The tests of read-only files skip as root, whom file permissions do not
# stop. Where this runs as root (as CI does), they run again here as the
# unprivileged user "nobody", each required to pass without skipping.
# Needs a built build/ that "nobody" can read (the default umask gives that).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the read-only tests ran in the suite itself"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chown nobody "$work"
run() {
  local binary=$1 filter=$2
  local log="$work/$(basename "$binary").log"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$PATH" HOME="$work" TMPDIR="$work" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    "$binary" --gtest_filter="$filter" >"$log" 2>&1 || { cat "$log"; return 1; }
  if grep -q '^\[  SKIPPED \]' "$log" || ! grep -q '^\[  PASSED  \] [1-9]' "$log"; then
    cat "$log"
    echo "the read-only tests of $binary did not all run"
    return 1
  fi
  grep '^\[  PASSED  \]' "$log"
}
run build/tests/foundation/foundation_tests \
  'F3IFileLife.ReadOnlyFileIsNeitherWrittenNorReported:F3IUpdate.ReadOnlyTargetIsReportedAndKept'
run build/tests/docwindow/docwindow_tests 'DataFileTest.ReadOnlyFileIsLeftAloneWithAMessage'
