#!/usr/bin/env bash
# Instruction counts under callgrind: stable figures on a noisy machine.
#
#   bench/callgrind-figures.sh [BUILD_DIR]
#
# Prints one figure a line:
#   launch_to_title_instructions N   start-up to a tappable title (bench_launch --once, unpaced)
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }

count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -n 1
}

echo "launch_to_title_instructions $(count "$build/bench/bench_launch" --once)"
