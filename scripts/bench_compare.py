#!/usr/bin/python3
"""Compares two benchmark result files written by `scripts/bench.sh --json`.

    scripts/bench_compare.py OLD.json NEW.json

Prints, per benchmark present in both files, the old and new time per
operation and the change in percent (negative is faster). Runs made with
--benchmark_repetitions compare their medians. Needs only the Python
standard library.
"""
import json
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    """Name -> real time per operation in nanoseconds, in file order."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    plain, medians = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        ns = float(b["real_time"]) * UNIT_NS.get(b.get("time_unit", "ns"), 1.0)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[b["run_name"]] = ns
        else:
            plain.setdefault(b.get("run_name", b["name"]), ns)
    plain.update(medians)
    return plain


def show(ns):
    for unit, factor in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= factor:
            return "%.3g %s" % (ns / factor, unit)
    return "%.3g ns" % ns


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    old, new = load(argv[1]), load(argv[2])
    names = [n for n in new if n in old]
    if not names:
        sys.stderr.write("no benchmark in common\n")
        return 1
    width = max(len(n) for n in names)
    print("%-*s %12s %12s %9s" % (width, "Benchmark", "old", "new", "change"))
    for n in names:
        change = (new[n] - old[n]) / old[n] * 100.0 if old[n] > 0 else 0.0
        print("%-*s %12s %12s %+8.1f%%" % (width, n, show(old[n]), show(new[n]), change))
    for n in old:
        if n not in new:
            print("%-*s only in %s" % (width, n, argv[1]))
    for n in new:
        if n not in old:
            print("%-*s only in %s" % (width, n, argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
