#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time: fuzz/run.sh BUILDDIR SECONDS
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILDDIR SECONDS}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    work="$build/fuzz-corpus/$name"
    mkdir -p "$work"
    seeds=()
    [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz-artifacts-$name-" "$work" "${seeds[@]}" 2>"$build/$name.log"; then
        echo "!! $name found a problem; see $build/$name.log"
        status=1
    fi
    grep -E 'stat::number_of_executed_units|cov:' "$build/$name.log" | tail -n 2 || true
done
exit $status
