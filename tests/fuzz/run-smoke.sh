#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ and runs each one briefly from its
# seed corpus: a smoke run that catches crashes and sanitizer reports in the
# readers of outside data. Usage: run-smoke.sh BUILD_DIR CLANGXX [SECONDS [GAME_SECONDS]]
# (SECONDS for the engine's readers, GAME_SECONDS for the game's, default 15 and 5).
set -euo pipefail
build_dir=$1
clangxx=$2
engine_seconds=${3:-15}
game_seconds=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)

cmake -S "$here" -B "$build_dir" -DCMAKE_CXX_COMPILER="$clangxx" > "$build_dir.configure.log" 2>&1 || {
  cat "$build_dir.configure.log"; exit 1; }
cmake --build "$build_dir" -j"$(nproc)" > "$build_dir.build.log" 2>&1 || { tail -50 "$build_dir.build.log"; exit 1; }

status=0
for reader in tmx plist armature layout levelconfig tables records inputscript; do
  case $reader in
    tmx|plist|armature|layout) seconds=$engine_seconds ;;
    *) seconds=$game_seconds ;;
  esac
  corpus=$(mktemp -d)
  if [ -d "$here/corpus/$reader" ]; then cp "$here/corpus/$reader"/* "$corpus"/; fi
  echo "fuzz_$reader: $seconds s"
  if ! "$build_dir/fuzz_$reader" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 "$corpus" > "$build_dir/fuzz_$reader.log" 2>&1; then
    echo "fuzz_$reader FAILED:"; tail -40 "$build_dir/fuzz_$reader.log"; status=1
  else
    grep -E "stat::number_of_executed_units" "$build_dir/fuzz_$reader.log" || true
  fi
  rm -rf "$corpus"
done
exit $status
