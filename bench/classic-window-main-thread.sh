#!/usr/bin/env bash
# The main thread's work per frame of the classic screen waiting for a shot,
# in a 450 x 800 desktop window under Xvfb, where each frame follows the
# pacing sleep: the mean of the `--stats=2` intervals after the first three
# (the title and the screen's entrance), one line a run, then the median.
#
#   bench/classic-window-main-thread.sh [BUILD_DIR] [RUNS] [SECONDS] [CPU]
#
# Needs Xvfb and xdotool (`apt-get install xvfb xdotool`); pinned to CPU (default 3).
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-5}"
seconds="${3:-20}"
cpu="${4:-3}"
# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
xvfb_need Xvfb xdotool
work=$(mktemp -d)
xvfb_start "$work"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

results=()
for ((i = 0; i < runs; i++)); do
    rm -rf "$work/data" && mkdir "$work/data"
    taskset -c "$cpu" "$build/tessarine" --data "$work/data" --size 450x800 --seed 1 --stats=2 >"$work/run.log" 2>&1 &
    game=$!
    sleep 3
    window=$(xdotool search --name Tessarine | head -n 1)
    # The title's classic button.
    xdotool mousemove --window "$window" 225 668 click 1
    sleep "$seconds"
    kill -TERM "$game"
    wait "$game" || true
    r=$(grep "stats interval" "$work/run.log" | tail -n +4 |
        sed -n 's/.*main-thread work \([0-9.]*\) ms mean.*process CPU \([0-9.]*\) ms.*/\1 \2/p' |
        awk '{ m += $1; c += $2; n++ } END { if (n) printf "%.3f %.3f", m / n, c / n }')
    [ -n "$r" ] || { echo "run $((i + 1)): no figures (see $work/run.log)" >&2; exit 1; }
    echo "run $((i + 1)): main thread ${r% *} ms a frame, process CPU ${r#* } ms a frame"
    results+=("${r% *}")
done
printf '%s\n' "${results[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "classic_window_main_thread_ms_median %.3f (%.3f-%.3f)\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
