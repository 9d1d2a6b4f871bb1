#!/bin/sh
# Drafts levels FIRST-LAST, lets the bot play them and reshapes those it found too easy or could
# not win, up to ROUNDS times; later rounds replay only the reshaped levels. The variants chosen
# are kept in variants.json, the plays in the draft folder's plays.txt (for calibrate.sh).
# Usage: reshape.sh FIRST LAST ROUNDS [BUILD_DIR]   (DRAFT_DIR: the draft folder; ONLY: a list
# of levels to work on instead of the whole range; JOBS: bot processes side by side)
set -e
first=$1; last=$2; rounds=$3; build=${4:-build}
here=$(dirname "$0")
out=${DRAFT_DIR:-/tmp/level-drafts}
only=$(echo "${ONLY:-}" | tr -s " " ",")
mkdir -p "$out"; cp "$here/../../content/static/gamelevels/bubbles.tsx" "$out/"
python3 "$here/design.py" draft "$out"
if [ -n "$only" ]; then levels=$(echo "$only" | tr ',' ' '); else levels=$(seq "$first" "$last"); fi
: > "$out/plays.txt"
i=0
while [ $i -lt "$rounds" ]; do
  # keep the older plays of the levels not played again
  "$here/play.sh" "$build" "$out/plays.new" $levels
  pattern=$(echo $levels | tr ' ' '|')
  grep -Ev "level +($pattern) seed" "$out/plays.txt" > "$out/plays.keep" || true
  cat "$out/plays.keep" "$out/plays.new" > "$out/plays.txt"; rm -f "$out/plays.keep" "$out/plays.new"
  changed=$(python3 "$here/design.py" reshape "$out/plays.txt" --first "$first" --last "$last" --only "$only")
  echo "round $i reshaped: $changed"
  [ -z "$changed" ] && break
  python3 "$here/design.py" draft "$out"
  levels=$changed
  i=$((i + 1))
done
