#!/usr/bin/env bash
# Instruction counts under callgrind: stable figures on a noisy machine.
#
#   bench/callgrind-figures.sh [BUILD_DIR]
#
# Prints one figure a line:
#   launch_to_title_instructions N   start-up to a tappable title (bench_launch --once, unpaced)
#   story_frame_busiest_instructions N  the costliest of 45 drawn story frames, full field,
#                                       sparkles and an effect (bench_story --once)
#   story_frame_mean_instructions N     the mean of those 45 frames
#   classic_frame_instructions N        a classic frame waiting for a shot, headless 450 x 800 (the
#                                       game's frames of a run with 8 s of that screen minus one with 4 s)
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }

count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -n 1
}

echo "launch_to_title_instructions $(count "$build/bench/bench_launch" --once)"

# One dump per drawn story frame, counting only that frame's calls.
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
valgrind --tool=callgrind --collect-atstart=no --toggle-collect=storyFrameOnce'()' \
    --dump-after=storyFrameOnce'()' --callgrind-out-file="$frames/story.%p" \
    "$build/bench/bench_story" --once >/dev/null 2>&1
# The totals of each dump, the final dump at exit (nothing collected) left out.
sed -n 's/^totals: \([0-9]*\).*/\1/p' "$frames"/story.* | awk '$1 > 0 { n++; sum += $1; if ($1 > max) max = $1 }
    END { if (n == 0) { print "no story frames were counted" > "/dev/stderr"; exit 1 }
          printf "story_frame_busiest_instructions %d\nstory_frame_mean_instructions %d\n", max, sum / n }'

# The classic screen: only Director::mainLoop counts, so the difference of two
# runs is what the 240 frames more of that screen cost.
classic() {
    local data script
    data=$(mktemp -d -p "$frames") script="$frames/classic-$1.txt"
    printf 'wait 3\nexpect-node btnclassic\ntap-node btnclassic\nwait 2\nexpect-node classiclayer\nwait %s\nquit\n' "$1" >"$script"
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='engine::Director::mainLoop(double)' \
        --callgrind-out-file=/dev/null "$build/tessarine" --headless --size 450x800 --seed 1 --data "$data" \
        --script "$script" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -n 1
}
short=$(classic 4)
long=$(classic 8)
echo "classic_frame_instructions $(( (long - short) / 240 ))"
