#!/usr/bin/env bash
# Two builds' main thread per frame of the classic screen waiting for a
# shot, in two 450 x 800 windows under one Xvfb at the same time, one pinned
# to CPU_A and one to CPU_B, the CPUs swapped every round: the machine's load
# changes within minutes, and runs taken one after the other compare that
# load as much as the builds. The mean of each run's `--stats=2` intervals
# after the first three, one line a round, then each build's median.
#
#   bench/classic-window-ab.sh BUILD_A BUILD_B [ROUNDS] [SECONDS] [CPU_A] [CPU_B]
#
# Needs Xvfb and xdotool (`apt-get install xvfb xdotool`).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD_A BUILD_B [ROUNDS] [SECONDS] [CPU_A] [CPU_B]" >&2; exit 2; }
builds=("$1" "$2")
rounds="${3:-8}"
seconds="${4:-10}"
cpus=("${5:-3}" "${6:-5}")
# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
xvfb_need Xvfb xdotool
work=$(mktemp -d)
xvfb_start "$work"
games=()
trap 'kill "${games[@]}" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

figure() {
    grep "stats interval" "$1" | tail -n +4 |
        sed -n 's/.*main-thread work \([0-9.]*\) ms mean.*/\1/p' | awk '{ m += $1; n++ } END { if (n) printf "%.3f", m / n }'
}

for ((round = 0; round < rounds; round++)); do
    games=()
    for b in 0 1; do
        cpu=${cpus[$(((b + round) % 2))]}
        rm -rf "$work/data$b" && mkdir "$work/data$b"
        taskset -c "$cpu" "${builds[$b]}/tessarine" --data "$work/data$b" --size 450x800 --seed 1 --stats=2 \
            >"$work/run$b.log" 2>&1 &
        games+=($!)
    done
    sleep 3
    # Side by side, then each title's classic button.
    x=0
    for window in $(xdotool search --name Tessarine); do
        xdotool windowmove "$window" "$x" 0
        x=$((x + 500))
    done
    sleep 0.5
    for window in $(xdotool search --name Tessarine); do
        xdotool mousemove --window "$window" 225 668 click 1
        sleep 0.2
    done
    sleep "$seconds"
    kill -TERM "${games[@]}"
    wait "${games[@]}" || true
    a=$(figure "$work/run0.log") b=$(figure "$work/run1.log")
    if [ -z "$a" ] || [ -z "$b" ]; then
        echo "round $((round + 1)): no figures (see $work/run*.log)" >&2
        exit 1
    fi
    echo "round $((round + 1)): A ${a} ms (CPU ${cpus[$((round % 2))]}), B ${b} ms (CPU ${cpus[$(((round + 1) % 2))]})"
    echo "$a $b" >>"$work/figures"
done
for column in 1 2; do
    name=$([ "$column" = 1 ] && echo A || echo B)
    awk -v c="$column" '{ print $c }' "$work/figures" | sort -n |
        awk -v n="$name" '{ v[NR] = $1 } END { printf "classic_window_main_thread_ms_median_%s %.3f (%.3f-%.3f)\n", n, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
done
