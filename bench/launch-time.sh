#!/usr/bin/env bash
# Launch to an interactive title, end to end: from the moment the process is
# started to the first frame in a window (under Xvfb, no GPU) that shows the
# title's classic button, RUNS times, each in a fresh data folder.
# Prints one figure a line (launch_seconds S) and then the median.
#   bench/launch-time.sh [BUILD_DIR] [RUNS]
# Needs Xvfb (`apt-get install xvfb`).
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-7}"
# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
xvfb_need Xvfb
scratch="$(mktemp -d)"
xvfb_start "$scratch"
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
times=()
for ((i = 0; i < runs; i++)); do
    data="$(mktemp -d "$scratch/data.XXXXXX")"
    start=$(date +%s.%N)
    shown=$("$build/tessarine" --data "$data" --size 450x800 --time-to btnclassic 2>/dev/null |
        sed -n 's/^btnclassic shown at //p')
    [ -n "$shown" ] || { echo "run $i: the title never showed" >&2; exit 1; }
    t=$(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.3f", b - a }')
    echo "launch_seconds $t"
    times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print "launch_seconds_median " v[int((NR + 1) / 2)] }'
