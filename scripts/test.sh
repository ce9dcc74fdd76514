#!/usr/bin/env bash
# Builds and runs every test headless. With ORVPI_NO_SKIPS=1 (as in CI) a
# skipped test fails the run, except the read-only tests as root, which
# scripts/test-unprivileged.sh runs again as another user, and the tests
# of a running Secret Service, which scripts/test-secret-service.sh runs
# again on a bus of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure -j"$(nproc)" | tee "$log"
if [ "${ORVPI_NO_SKIPS:-0}" = 1 ]; then
  allowed='LibSecretStore\.'
  if [ "$(id -u)" -eq 0 ]; then
    allowed="$allowed|"'F3IFileLife\.ReadOnlyFileIsNeitherWrittenNorReported|F3IUpdate\.ReadOnlyTargetIsReportedAndKept|DataFileTest\.ReadOnlyFileIsLeftAloneWithAMessage'
  fi
  skipped=$(grep '(Skipped)' "$log" | grep -Ev "$allowed" || true)
  if [ -n "$skipped" ]; then
    echo "tests skipped where they should run:"
    echo "$skipped"
    exit 1
  fi
fi
