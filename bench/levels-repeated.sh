#!/bin/sh
# The level bot over COUNT levels made of the shipped ones repeated (level N
# plays the map and settings of level (N-1) % SHIPPED + 1), SEEDS seeds each,
# with JOBS worker processes on the cores CORES (taskset). Prints the wall
# time, the levels x seeds played and their rate. Until every story level
# exists this stands in for the bot over all of them.
# usage: bench/levels-repeated.sh [BUILD] [COUNT] [SEEDS] [JOBS] [CORES]
set -eu
build=${1:-build}
count=${2:-300}
seeds=${3:-3}
jobs=${4:-2}
cores=${5:-0,1}
tool="$build/tessarine-levels"
shipped_dir="$build/resources/gamelevels"
[ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shipped=$(ls "$shipped_dir" | grep -c '^[0-9]*\.tmx$')
python3 - "$shipped_dir/levelconfig.json" "$work" "$count" "$shipped" <<'PY'
import json, os, shutil, sys
config, out, count, shipped = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
text = "\n".join(l for l in open(config).read().splitlines() if not l.lstrip().startswith("//"))
data = json.loads(text)
entries = {e["levelid"]: e for e in data["data"]["level"]}
folder = config.rsplit("/", 1)[0]
for name in os.listdir(folder):
    if name.endswith(".tsx"):
        shutil.copy(f"{folder}/{name}", f"{out}/{name}")
levels = []
for n in range(1, count + 1):
    source = (n - 1) % shipped + 1
    shutil.copy(f"{config.rsplit('/', 1)[0]}/{source}.tmx", f"{out}/{n}.tmx")
    entry = dict(entries[source])
    entry["levelid"] = n
    levels.append(entry)
data["data"]["level"] = levels
json.dump(data, open(f"{out}/levelconfig.json", "w"))
PY

start=$(date +%s.%N)
status=0
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy taskset -c "$cores" "$tool" --resources "$build/resources" \
  --levels-folder "$work" --levels "1-$count" --seeds "$seeds" --jobs "$jobs" --quiet > "$work/table.txt" 2> "$work/errors.txt" || status=$?
end=$(date +%s.%N)
tail -1 "$work/table.txt"
[ -s "$work/errors.txt" ] && { echo "$(wc -l < "$work/errors.txt") lines on stderr, the first:"; head -1 "$work/errors.txt"; }
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); n=int(sys.argv[3])*int(sys.argv[4]); \
print(f'bot over {sys.argv[3]} levels x {sys.argv[4]} seeds, {sys.argv[5]} jobs on cores {sys.argv[6]}: {s:.2f} s, {n/s:.1f} plays/s')" \
  "$start" "$end" "$count" "$seeds" "$jobs" "$cores"
exit $status
