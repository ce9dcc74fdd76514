#!/usr/bin/env bash
# The secret-store tests that need a Secret Service skip where none runs
# (a build machine has no desktop session). Here they run again on a
# private session bus with a keyring daemon of their own, in a throw-away
# home, each required to pass without skipping.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in dbus-run-session gnome-keyring-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/secret.log"
# The keyring's password only guards this throw-away keyring.
env HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=offscreen \
  dbus-run-session -- sh -c '
    printf "throwaway" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    exec build/tests/foundation/foundation_tests --gtest_filter="LibSecretStore.*"' \
  >"$log" 2>&1 || { cat "$log"; exit 1; }
if grep -q '^\[  SKIPPED \]' "$log" || ! grep -q '^\[  PASSED  \] [1-9]' "$log"; then
  cat "$log"
  echo "the Secret Service tests did not all run"
  exit 1
fi
grep '^\[  PASSED  \]' "$log"
