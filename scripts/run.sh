#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, no benchmarks)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
TARGET=ostravine scripts/build.sh build -DOM_TESTS=OFF -DOM_BENCH=OFF
exec build/ostravine
