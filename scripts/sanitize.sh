#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/, no benchmarks) and runs
# every test there, the replays of the fuzz corpora among them; any report
# ends its program and fails the run; then the declaration preview's tests
# and the e-filing send rounds under ThreadSanitizer (build-tsan/). CXX
# picks the compiler (clang++ by default), JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
export CXX="${CXX:-clang++}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVPI_WERROR=ON \
  -DORVPI_SANITIZE=ON -DORVPI_BENCH=OFF
# Leaks of the build-time tools are not the program's: only the tests check them.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

# The declaration preview transforms on a thread of its own: its tests run
# once more under ThreadSanitizer, and so do the e-filing send rounds with
# their worker threads (only those two test programs are built).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVPI_WERROR=ON \
  -DORVPI_TSAN=ON -DORVPI_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target declxml_tests efiling_tests
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../scripts/tsan.supp" \
  ctest --output-on-failure -R '^(declxml\.Preview|efiling\.SendRounds)')
