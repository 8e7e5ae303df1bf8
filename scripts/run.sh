#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, no benchmarks)
# and starts it. The game has a build folder of its own, and every option is
# given here: what the test builds set (warnings as errors, their compiler
# flags, sanitizers) stays in their folders' caches and never reaches it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
TARGET=ostravine scripts/build.sh build-game -DOM_TESTS=OFF -DOM_BENCH=OFF -DOM_WERROR=OFF \
  -DOM_SANITIZE=OFF -DOM_FUZZ=OFF -DOM_DEBUG_KEYS=OFF
exec build-game/ostravine
