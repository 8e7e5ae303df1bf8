#!/usr/bin/env bash
# Builds the normal build and runs the benchmark suite (well under two
# minutes); not part of the test command.
#
#   scripts/bench.sh                      every benchmark, a table on the terminal
#   scripts/bench.sh --json FILE          also writes the results to FILE as JSON
#   scripts/bench.sh --filter REGEX       only the benchmarks whose name matches
#   scripts/bench.sh --build DIR          builds and runs DIR instead of build/
#   scripts/bench.sh --compare OLD NEW    compares two JSON files written by --json
#                                         (nothing is built or run)
#   scripts/bench.sh ... -- ARGS          passes ARGS on to the benchmark binary,
#                                         e.g. -- --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}

dir=build
json=""
filter=""
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
    --json) [ $# -ge 2 ] || usage; json=$2; shift 2 ;;
    --filter) [ $# -ge 2 ] || usage; filter=$2; shift 2 ;;
    --build) [ $# -ge 2 ] || usage; dir=$2; shift 2 ;;
    --compare)
        [ $# -eq 3 ] || usage
        exec /usr/bin/python3 scripts/bench_compare.py "$2" "$3"
        ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) usage ;;
    *) usage ;;
    esac
done

scripts/deps.sh test
scripts/build.sh "$dir"

args=()
[ -n "$filter" ] && args+=("--benchmark_filter=$filter")
if [ -n "$json" ]; then
    # The binary changes its working folder; the file goes where the caller meant.
    case "$json" in
    /*) ;;
    *) json="$PWD/$json" ;;
    esac
    args+=("--benchmark_out=$json" "--benchmark_out_format=json")
fi
exec "$dir/om_bench" "${args[@]}" "${extra[@]}"
