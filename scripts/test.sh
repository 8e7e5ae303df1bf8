#!/usr/bin/env bash
# Installs what is missing, then builds and runs what CI runs:
#   build/      the normal build (the default compiler) and its whole suite;
#   build-san/  one clang build with AddressSanitizer + UndefinedBehaviorSanitizer
#               whose libraries are also instrumented for libFuzzer: its whole
#               suite, then every fuzz target for FUZZ_SECONDS (default 20) each.
# Warnings are errors; neither build makes the benchmarks (scripts/bench.sh does).
# JOBS (default: the cores) bounds the compilers, the tests and the fuzz
# targets running at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs

stage() { echo "== $1 ($(date +%T), ${SECONDS}s in)"; }

stage "normal build"
# Line tables are enough for a failing test's backtrace and compile a third faster than full debug information.
scripts/build.sh build -DOM_WERROR=ON -DOM_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
stage "sanitizer build"
scripts/build.sh build-san -DOM_WERROR=ON -DOM_BENCH=OFF -DOM_SANITIZE=ON -DOM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

stage "normal suite"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)
stage "sanitizer suite"
(cd build-san && ctest --output-on-failure -j "$jobs" --timeout 600)

# Every reader of outside data under libFuzzer for a short bounded time.
stage "fuzzing"
FUZZ_BUILD=build-san scripts/fuzz.sh "${FUZZ_SECONDS:-20}" "$jobs"
stage "done"
