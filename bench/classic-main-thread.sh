#!/usr/bin/env bash
# The main thread's work per frame of the classic screen waiting for a shot,
# headless at 450 x 800: the --stats totals of a run with SECONDS more of that
# screen minus those of a run without, so the title and the loading are left out.
#
#   bench/classic-main-thread.sh [BUILD_DIR] [RUNS] [SECONDS] [CPU]
#
# Prints one line a run (ms a frame) and the median; pinned to CPU (default 2).
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-5}"
seconds="${3:-40}"
cpu="${4:-2}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script() {
    printf 'wait 3\nexpect-node btnclassic\ntap-node btnclassic\nwait 2\nexpect-node classiclayer\n'
    [ "$1" -gt 0 ] && printf 'wait %s\n' "$1"
    printf 'quit\n'
}
script 0 >"$work/short.txt"
script "$seconds" >"$work/long.txt"

# Frames and total main-thread milliseconds of one run.
totals() {
    rm -rf "$work/data" && mkdir "$work/data"
    taskset -c "$cpu" "$build/tessarine" --headless --size 450x800 --seed 1 --clock 1798000000 \
        --data "$work/data" --script "$1" --stats 2>&1 |
        sed -n 's/.*stats total: frames \([0-9]*\),.*main-thread work \([0-9.]*\) ms mean.*/\1 \2/p' | tail -n 1
}

results=()
for ((i = 0; i < runs; i++)); do
    read -r fs ms < <(totals "$work/short.txt")
    read -r fl ml < <(totals "$work/long.txt")
    r=$(awk -v fs="$fs" -v ms="$ms" -v fl="$fl" -v ml="$ml" 'BEGIN { printf "%.3f", (fl * ml - fs * ms) / (fl - fs) }')
    echo "run $((i + 1)): $r ms a frame ($((fl - fs)) frames)"
    results+=("$r")
done
printf '%s\n' "${results[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "classic_main_thread_ms_median %.3f (%.3f-%.3f)\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
