#!/bin/sh
# Sets the shots and three-star scores of levels FIRST-LAST from the bot's plays of the drafts
# (reshape.sh leaves them in the draft folder), plays again with those settings, gives more shots
# where the bot now loses too often, and takes the three-star scores from the final plays.
# Usage: calibrate.sh FIRST LAST [BUILD_DIR]
set -e
first=$1; last=$2; build=${3:-build}
here=$(dirname "$0")
out=${DRAFT_DIR:-/tmp/level-drafts}
play() {
  n=$(( (last - first + 14) / 15 )); a=$first; pids=""
  while [ $a -le "$last" ]; do
    b=$((a + n - 1)); [ $b -gt "$last" ] && b=$last
    "$build/tessarine-levels" --levels-folder "$out" --levels $a-$b --seeds 5 > "$out/plays.$a.txt" 2>&1 &
    pids="$pids $!"; a=$((b + 1))
  done
  for p in $pids; do wait $p || true; done
  cat "$out"/plays.*.txt > "$1"; rm -f "$out"/plays.*.txt
}
python3 "$here/design.py" calibrate "$out/levelconfig.json" "$out/plays.txt" --first "$first" --last "$last"
for round in 1 2 3; do
  play "$out/final.txt"
  loose=$(python3 "$here/design.py" loosen "$out/levelconfig.json" "$out/final.txt" --first "$first" --last "$last")
  echo "round $round more shots: $loose"
  [ -z "$loose" ] && break
done
python3 "$here/design.py" stars "$out/levelconfig.json" "$out/final.txt" --first "$first" --last "$last"
