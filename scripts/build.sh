#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# The test suite and the benchmarks are on unless an option turns them off;
# TARGET=name builds only that target and what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOM_TESTS=ON -DOM_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
