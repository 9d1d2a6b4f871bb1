#!/bin/sh
# Sets the shots and three-star scores of levels FIRST-LAST from the bot's plays of the drafts
# (reshape.sh leaves them in the draft folder), plays again with those settings, gives more shots
# where the bot now loses too often, and takes the three-star scores from the final plays.
# Usage: calibrate.sh FIRST LAST [BUILD_DIR]   (ONLY, JOBS, DRAFT_DIR as for reshape.sh)
set -e
first=$1; last=$2; build=${3:-build}
here=$(dirname "$0")
out=${DRAFT_DIR:-/tmp/level-drafts}
only=$(echo "${ONLY:-}" | tr -s " " ",")
range="--first $first --last $last"
if [ -n "$only" ]; then levels=$(echo "$only" | tr ',' ' '); range="$range --only $only"
else levels=$(seq "$first" "$last"); fi
python3 "$here/design.py" calibrate "$out/levelconfig.json" "$out/plays.txt" $range
for round in 1 2 3; do
  "$here/play.sh" "$build" "$out/final.txt" $levels
  loose=$(python3 "$here/design.py" loosen "$out/levelconfig.json" "$out/final.txt" $range)
  echo "round $round more shots: $loose"
  [ -z "$loose" ] && break
done
python3 "$here/design.py" stars "$out/levelconfig.json" "$out/final.txt" $range
