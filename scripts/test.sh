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

# The whole suite of build folder $1 in one process per shard, the shards side
# by side, each stopped after $2 seconds; the campaign played through
# (CampaignLong, the longest test by far) in a process of its own beside them,
# with its own bound (as ctest gives it).
run_suite() {
  local dir=$1 limit=$2 status=0 i
  local -a pids=() names=()
  rm -rf "$dir/suite-logs"
  mkdir -p "$dir/suite-logs"
  start() {
    local name=$1 bound=$2
    shift 2
    (cd "$dir" && timeout "$bound" "$@" >"suite-logs/$name.log" 2>&1) &
    pids+=($!)
    names+=("$name")
  }
  start campaign 900 ./om_tests --gtest_brief=1 --gtest_filter='CampaignLong.*'
  for ((i = 0; i < jobs; i++)); do
    start "shard$i" "$limit" env GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
      ./om_tests --gtest_brief=1 --gtest_filter='-CampaignLong.*'
  done
  for i in "${!pids[@]}"; do
    local log=$dir/suite-logs/${names[$i]}.log
    if wait "${pids[$i]}"; then
      echo "${names[$i]}: $(grep -E '^\[  PASSED  \]' "$log" || echo 'no tests')"
    else
      echo "${names[$i]}: FAILED (exit $?, $log)"
      tail -n 200 "$log"
      status=1
    fi
  done
  return $status
}

stage "folder order"
# Fails on an include that goes up or sideways between the layers (the order
# is written once in the script), after the script's own cases.
python3 tools/check_layers.py --self-test
python3 tools/check_layers.py

stage "normal build"
# Line tables are enough for a failing test's backtrace and compile a third faster than full debug information.
scripts/build.sh build -DOM_WERROR=ON -DOM_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
stage "sanitizer build"
scripts/build.sh build-san -DOM_WERROR=ON -DOM_BENCH=OFF -DOM_SANITIZE=ON -DOM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

stage "normal suite"
run_suite build 1200
stage "sanitizer suite"
run_suite build-san 2400

# Every reader of outside data under libFuzzer for a short bounded time.
stage "fuzzing"
FUZZ_BUILD=build-san scripts/fuzz.sh "${FUZZ_SECONDS:-20}" "$jobs"
stage "done"
