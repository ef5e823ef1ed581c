#!/usr/bin/env bash
# Builds the benchmarks in Release and prints their figures, one line each:
#     metric <name> <value>
#
# Adding a benchmark: put bench/<name>_bench.cpp beside the others (bench/CMakeLists.txt makes
# an executable of every *_bench.cpp). In it, register Google Benchmark cases for the work and
# for a baseline measured in the same run, and give it a main() that calls
# varn_bench::runBenchmarks(argc, argv) and prints each figure with varn_bench::printRatio() or
# varn_bench::printMetric() from bench/bench_metrics.h. This script builds and runs every such
# executable and keeps only its "metric" lines; the full Google Benchmark output of each goes to
# build/release/bench/<name>.log. Extra arguments are passed to every executable (for example
# --benchmark_min_time=0.1 for a quick look).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
lock=/tmp/varn-build.lock

targets=()
for source in bench/*_bench.cpp; do
    [ -e "$source" ] || continue
    targets+=("$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "bench.sh: no benchmarks in bench/" >&2
    exit 1
fi

flock "$lock" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARN_BUILD_TESTS=OFF \
    >/dev/null
flock "$lock" cmake --build "$build" -j2 --target "${targets[@]}" >&2

status=0
for target in "${targets[@]}"; do
    log="$build/bench/$target.log"
    if ! "$build/bench/$target" --benchmark_color=false "$@" >"$log" 2>&1; then
        echo "bench.sh: $target failed, see $log" >&2
        status=1
    fi
    grep '^metric ' "$log" || { echo "bench.sh: $target printed no figure" >&2; status=1; }
done
exit $status
