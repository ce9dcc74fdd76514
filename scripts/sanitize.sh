#!/usr/bin/env bash
# Replays every fuzz corpus under AddressSanitizer and
# UndefinedBehaviorSanitizer. Only the replay programs are built (in
# build-sanitize/), so this stays a few minutes. CXX picks the compiler
# (clang++ by default; g++ works too), JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
export CXX="${CXX:-clang++}"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVPI_WERROR=ON \
  -DORVPI_SANITIZE=ON -DORVPI_BENCH=OFF
# Leaks of the build-time tools are not the program's: only the replays check them.
targets=$(for f in fuzz/*.cmake; do basename "$f" .cmake; done | sed 's/$/_replay/')
jobs="${JOBS:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$jobs" --target $targets
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd build-sanitize
ctest --output-on-failure -j"$jobs" -R '^fuzz\.'
