#!/usr/bin/env bash
# The game and a peer bubble shooter (Frozen Bubble 2, SDL 1.2, from Debian's
# `frozen-bubble` package, installed for this comparison only) measured side
# by side in one run under Xvfb, as black boxes: CPU of the whole process,
# RSS, and our frames from --stats.
#
#   bench/side-by-side.sh [BUILD_DIR] [SECONDS]
#
# Needs Xvfb and xdotool (`apt-get install xvfb xdotool frozen-bubble`).
# Prints one figure a line, then the ratios ours / peer.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
seconds="${2:-10}"
peer=/usr/games/frozen-bubble
# shellcheck source=bench/xvfb.sh
source "$repo/bench/xvfb.sh"
xvfb_need Xvfb xdotool
[ -x "$peer" ] || { echo "$peer is missing: apt-get install frozen-bubble (for this comparison only)" >&2; exit 2; }

scratch="$(mktemp -d)"
xvfb_start "$scratch"
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)

# CPU ticks (user + system, all threads) of process $1.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
kb() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }

# Measures process $1 for $seconds: prints "CPU_PERCENT RSS_KB PEAK_KB".
measure() {
    local pid=$1 a b
    a=$(cpu_ticks "$pid")
    sleep "$seconds"
    b=$(cpu_ticks "$pid")
    echo "$(awk -v d=$((b - a)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * d / t / s}')" \
        "$(kb "$pid" VmRSS)" "$(kb "$pid" VmHWM)"
}

# Ours: the title, then a classic game waiting for a shot.
# (A build from before --stats existed is measured from outside alone.)
stats=()
"$build/tessarine" --help | grep -q -- '--stats' && stats=(--stats=2)
"$build/tessarine" --data "$scratch/data" --seed 7 "${stats[@]}" >"$scratch/ours.txt" 2>&1 &
ours=$!
sleep 3
read -r ours_title_cpu _ _ <<<"$(measure "$ours")"
window=$(xdotool search --sync --name Tessarine | head -n 1)
# The title's classic button in the 450 x 800 window (the play button is just above it).
xdotool mousemove --window "$window" 225 668 click 1
sleep 2
read -r ours_cpu ours_rss ours_peak <<<"$(measure "$ours")"
kill "$ours"
wait "$ours" 2>/dev/null || true
ours_fps=$(grep '^stats interval' "$scratch/ours.txt" | tail -n 1 | sed -n 's/.*, \([0-9.]*\) fps,.*/\1/p' || true)
ours_fps=${ours_fps:-60}  # without --stats: vsync's rate
# The main thread over the 2 s intervals wholly inside the play measurement
# (the title, the click and the screen's first 2 s come before).
play_first=$(((3 + seconds + 2) / 2 + 2))
ours_main=$(grep '^stats interval' "$scratch/ours.txt" | tail -n +"$play_first" |
    sed -n 's/.*main-thread work \([0-9.]*\) ms mean.*/\1/p' | awk '{ m += $1; n++ } END { if (n) printf "%.3f", m / n }' || true)
renderer=$(grep '^stats' "$scratch/ours.txt" | tail -n 1 | sed -n 's/.*renderer \(.*\)$/\1/p' || true)

# The peer: its menu, then a solo game.
HOME="$scratch/peer-home" "$peer" --no-fullscreen --no-sound >"$scratch/peer-menu.txt" 2>&1 &
p=$!
sleep 4
read -r peer_menu_cpu _ _ <<<"$(measure "$p")"
kill "$p"
wait "$p" 2>/dev/null || true
HOME="$scratch/peer-home" "$peer" --no-fullscreen --no-sound --solo >"$scratch/peer.txt" 2>&1 &
p=$!
sleep 5
read -r peer_cpu peer_rss peer_peak <<<"$(measure "$p")"
kill "$p"
wait "$p" 2>/dev/null || true

echo "ours_renderer $renderer"
echo "ours_title_cpu_percent $ours_title_cpu"
echo "ours_play_cpu_percent $ours_cpu"
echo "ours_play_fps $ours_fps"
echo "ours_play_cpu_ms_per_frame $(awk -v c="$ours_cpu" -v f="$ours_fps" 'BEGIN {printf "%.2f", (f > 0 ? 10 * c / f : 0)}')"
echo "ours_play_main_thread_ms_per_frame $ours_main"
echo "ours_play_rss_mb $(awk -v k="$ours_rss" 'BEGIN {printf "%.1f", k / 1024}')"
echo "ours_peak_rss_mb $(awk -v k="$ours_peak" 'BEGIN {printf "%.1f", k / 1024}')"
echo "peer_menu_cpu_percent $peer_menu_cpu"
echo "peer_play_cpu_percent $peer_cpu"
echo "peer_play_rss_mb $(awk -v k="$peer_rss" 'BEGIN {printf "%.1f", k / 1024}')"
echo "peer_peak_rss_mb $(awk -v k="$peer_peak" 'BEGIN {printf "%.1f", k / 1024}')"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
echo "ratio_play_cpu_percent $(ratio "$ours_cpu" "$peer_cpu")"
echo "ratio_menu_cpu_percent $(ratio "$ours_title_cpu" "$peer_menu_cpu")"
echo "ratio_peak_rss $(ratio "$ours_peak" "$peer_peak")"
