#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
#   scripts/fuzz.sh [seconds-per-target]   (default 20)
# Committed seeds in fuzz/corpus/<name>/ are read only; new inputs go to a
# scratch corpus. Any crash, leak or hang fails the run and is saved under
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/deps.sh
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DOM_FUZZ=ON -DOM_TESTS=OFF
mkdir -p build-fuzz/findings
status=0
for target in build-fuzz/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  scratch=$(mktemp -d)
  seeds=fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=""
  echo "fuzz: $name for ${seconds}s"
  if ! (cd build-fuzz && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "./fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="findings/$name-" -print_final_stats=1 \
        "$scratch" ${seeds:+"../$seeds"} >"findings/$name.log" 2>&1); then
    echo "fuzz: $name FAILED (see build-fuzz/findings/$name.log)"
    tail -n 40 "build-fuzz/findings/$name.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "build-fuzz/findings/$name.log" || true
  fi
  rm -rf "$scratch"
done
exit $status
