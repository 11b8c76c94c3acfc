#!/usr/bin/env bash
# Runs the benchmarks of a build: bench/run.sh BUILDDIR [start-up benchmark options]
set -euo pipefail
build=${1:?usage: bench/run.sh BUILDDIR [startup_bench.py options]}
shift
here=$(cd "$(dirname "$0")" && pwd)

status=0
for program in "$build"/bin/bench_*; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" || status=1
done

echo "== start-up"
python3 "$here/startup_bench.py" --stage "$build/stage" "$@" || status=1
exit $status
