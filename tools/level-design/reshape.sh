#!/bin/sh
# Drafts levels FIRST-LAST, lets the bot play them and reshapes those it found too easy or could
# not win, up to ROUNDS times; later rounds replay only the reshaped levels. The variants chosen
# are kept in variants.json, the plays in the draft folder's plays.txt (for calibrate.sh).
# Usage: reshape.sh FIRST LAST ROUNDS [BUILD_DIR]   (DRAFT_DIR: the draft folder)
set -e
first=$1; last=$2; rounds=$3; build=${4:-build}
here=$(dirname "$0")
out=${DRAFT_DIR:-/tmp/level-drafts}
mkdir -p "$out"; cp "$here/../../content/static/gamelevels/bubbles.tsx" "$out/"
python3 "$here/design.py" draft "$out"
levels=${LEVELS:-}
if [ -z "$levels" ]; then
  # the whole range, in slices played side by side
  n=$(( (last - first + 14) / 15 )); a=$first
  while [ $a -le "$last" ]; do
    b=$((a + n - 1)); [ $b -gt "$last" ] && b=$last; levels="$levels $a-$b"; a=$((b + 1))
  done
  : > "$out/plays.txt"
fi
i=0
while [ $i -lt "$rounds" ]; do
  pids=""
  for r in $levels; do
    "$build/tessarine-levels" --levels-folder "$out" --levels $r --seeds 5 > "$out/plays.$r.txt" 2>&1 &
    pids="$pids $!"
  done
  for p in $pids; do wait $p || true; done
  # keep the older plays of the levels not played again
  for r in $levels; do
    a=${r%-*}; b=${r#*-}
    grep -Ev "level +($(seq -s'|' "$a" "$b")) seed" "$out/plays.txt" > "$out/plays.keep" || true
    mv "$out/plays.keep" "$out/plays.txt"
    grep " seed " "$out/plays.$r.txt" >> "$out/plays.txt" || true
    rm -f "$out/plays.$r.txt"
  done
  changed=$(python3 "$here/design.py" reshape "$out/plays.txt" --first "$first" --last "$last")
  echo "round $i reshaped: $changed"
  [ -z "$changed" ] && break
  python3 "$here/design.py" draft "$out"
  levels=""; for l in $changed; do levels="$levels $l-$l"; done
  i=$((i + 1))
done
