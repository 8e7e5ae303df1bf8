#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang sanitizer build and runs each for
# a bounded time, several at once:
#   scripts/fuzz.sh [seconds-per-target] [targets at once]   (default 20, the cores)
# For the long runs, for example: scripts/fuzz.sh 600 8
# Committed seeds in fuzz/corpus/<name>/ are read only; new inputs go to a
# scratch corpus. Any crash, leak or hang fails the run; the input is kept
# under build-san/findings/ (or $FUZZ_BUILD/findings/) with the target's log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
parallel=${2:-${JOBS:-$(nproc)}}
build=${FUZZ_BUILD:-build-san}
scripts/deps.sh test
# The same configuration as scripts/test.sh's sanitizer build, so the two share it.
TARGET=om_fuzz scripts/build.sh "$build" -DOM_BENCH=OFF -DOM_SANITIZE=ON -DOM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
mkdir -p "$build/findings"
rm -f "$build"/findings/*.clean

run_target() {
  local name=$1 scratch seeds
  scratch=$(mktemp -d)
  seeds=fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=""
  if (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "./fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="findings/$name-" -print_final_stats=1 \
        "$scratch" ${seeds:+"../$seeds"} >"findings/$name.log" 2>&1); then
    touch "$build/findings/$name.clean"
    echo "fuzz: $name clean for ${seconds}s, $(grep -E '^stat::number_of_executed_units' "$build/findings/$name.log" | awk '{print $2}') runs"
    rm -rf "$scratch"
  else
    echo "fuzz: $name FAILED (see $build/findings/$name.log)"
    tail -n 40 "$build/findings/$name.log"
    rm -rf "$scratch"
    return 1
  fi
}

status=0
pids=()
names=()
for target in "$build"/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  names+=("$name")
  if [ "$parallel" -le 1 ]; then
    run_target "$name" || status=1
  else
    run_target "$name" &
    pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
failed=0
for name in "${names[@]}"; do
  [ -f "$build/findings/$name.clean" ] || failed=$((failed + 1))
done
echo "fuzz: $((${#names[@]} - failed)) passed, $failed failed"
exit $status
