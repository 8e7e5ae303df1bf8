#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite twice (a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build), then runs
# every fuzz target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=${JOBS:-$(nproc)}

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

scripts/build.sh build-asan -DOM_SANITIZE=ON
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)

# Every reader of outside data under libFuzzer for a short bounded time.
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
