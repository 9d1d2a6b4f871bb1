#!/bin/sh
# Lets the bot play each of LEVELS on 5 seeds from the draft folder, JOBS levels at a time (8 by
# default), and writes every play's line to OUT.
# Usage: play.sh BUILD_DIR OUT LEVEL...   (DRAFT_DIR: the draft folder)
set -e
build=$1; result=$2; shift 2
out=${DRAFT_DIR:-/tmp/level-drafts}
printf '%s\n' "$@" | xargs -P "${JOBS:-8}" -I{} sh -c \
  '"$0/tessarine-levels" --levels-folder "$1" --levels {}-{} --seeds 5 > "$1/plays.{}.part" 2>&1 || true' \
  "$build" "$out"
for lv in "$@"; do grep " seed " "$out/plays.$lv.part" || true; rm -f "$out/plays.$lv.part"; done > "$result"
