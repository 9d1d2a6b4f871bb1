#!/usr/bin/env bash
# Builds the game and its resources, then plays the real game headless with
# input scripts and screenshots it into the folder given as the argument:
#
#   tools/game-screenshots.sh /tmp/shots
#
# Shots: the loading screen, the title, a classic game with the aiming line,
# the pause popup and the result popup of a finished game; the focus frame
# on the title and the pause popup and a key-aimed game; then the title, a
# classic game and its pause resized to a tall phone (400x866) and a
# landscape window (1280x720); the daily bonus (open and mid-flight), the
# level map and its level popup; a story level at its start with its aiming
# line, the story pause popup, the success and the out-of-shots popups, each
# at 450x800, 400x866 and 1280x720 (story levels 1 and 2 are the test levels
# of tests/data/levels, won or lost in one shot). Every run starts
# from a fresh settings folder and the fixed seed 7, so the shots repeat.
# Exits non-zero when the build, a run or a shot fails.
set -euo pipefail

# shellcheck source=tools/screenshot-build.sh
source "$(dirname "$0")/screenshot-build.sh" "$@"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs one input script (read from stdin) in a fresh settings folder; the
# shot paths in it are relative to the output folder.
run() {
    local name="$1"
    local data
    data="$(mktemp -d "$scratch/data.XXXXXX")"
    cat >"$scratch/$name.script"
    echo "== $name"
    if ! (cd "$out" && "$build/tessarine" --headless --data "$data" --seed 7 --size 450x800 \
        ${extra_options:-} --script "$scratch/$name.script" >"$scratch/$name.log" 2>&1); then
        echo "   $name failed:" >&2
        tail -n 20 "$scratch/$name.log" >&2
        return 1
    fi
}

shots=(loading title classic-aiming pause result title-tall classic-tall classic-wide pause-tall pause-wide
       title-focus classic-keys pause-focus daily-bonus daily-bonus-flight map level-popup)
for story in story-aiming story-pause story-success story-out-of-shots; do
    shots+=("$story" "$story-tall" "$story-wide")
done
for shot in "${shots[@]}"; do rm -f "$out/$shot.png"; done

# Loading screen a few frames in, then the title once it has taken over;
# a classic game aimed (pressed and moved, not released) so that the dotted
# line shows; the pause popup after that shot has gone.
run screens <<'SCRIPT'
frames 3
shot loading.png
wait 3
expect-node btnclassic
shot title.png
tap-node btnclassic
wait 2
expect-node classiclayer
press 360 700
move 280 800
frames 2
shot classic-aiming.png
release 280 800
wait 2
tap-node btnpause
wait 1
expect-node btncontinue
shot pause.png
SCRIPT

# Game over: with seed 7, twenty shots straight up at the same spot fill the
# board past its last row; the result popup then counts its score up.
{
    echo "frames 3"
    echo "wait 3"
    echo "tap-node btnclassic"
    echo "wait 2"
    for _ in $(seq 1 20); do
        echo "press 360 1000"
        echo "move 360 1000"
        echo "release 360 1000"
        echo "wait 1"
    done
    echo "wait 3"
    echo "expect-node gameoverlayer"
    echo "shot result.png"
} | run result

# Keys only: the focus frame on the title (the first key shows it, the
# second moves it up to the story button), the classic game aimed by a held
# key, and the pause popup's focus moved to replay.
run keys <<'SCRIPT'
wait 3
key up
key up
shot title-focus.png
key down
key return
wait 2
expect-node classiclayer
key left 0.6
shot classic-keys.png
key escape
wait 1
key down
shot pause-focus.png
SCRIPT

# The same game as the window changes size: the screens lay themselves out
# again (the whole board and every button on screen).
run sizes <<'SCRIPT'
wait 3
resize 400 866
shot title-tall.png
tap-node btnclassic
wait 2
press 360 700
move 280 800
release 280 800
wait 2
shot classic-tall.png
resize 1280 720
shot classic-wide.png
tap-node btnpause
wait 1
shot pause-wide.png
resize 400 866
shot pause-tall.png
SCRIPT

# The level map on the first day: the daily bonus opens by itself, its coins
# and heart mid-flight after collect, the map at level 1, the level popup.
run map <<'SCRIPT'
wait 3
tap-node btnstory
wait 1
expect-node btncollect
shot daily-bonus.png
tap-node btncollect
wait 1.3
shot daily-bonus-flight.png
wait 3
expect-node selectmenu
shot map.png
tap-node 1
wait 0.6
expect-node retrybtn
shot level-popup.png
SCRIPT

# The story on the test levels: a resource folder of the built resources
# whose level files are the test levels, on a fixed clock.
levels="$scratch/resources"
mkdir -p "$levels/gamelevels"
for folder in "$build/resources"/*/; do
    name="$(basename "$folder")"
    [ "$name" = gamelevels ] || ln -s "$folder" "$levels/$name"
done
cp "$repo/tests/data/levels/"*.tmx "$repo/tests/data/levels/levelconfig.json" "$levels/gamelevels/"

# Prints the script lines that shoot NAME at the default size, then resized
# to a tall phone and to landscape, and back (the screen laid out again with
# whatever is open).
three_sizes() {
    printf 'shot %s.png\nresize 400 866\nframes 2\nshot %s-tall.png\n' "$1" "$1"
    printf 'resize 1280 720\nframes 2\nshot %s-wide.png\nresize 450 800\nframes 2\n' "$1"
}

# Level 1 (its tutorial card first) aimed, then won with one shot straight
# up; next walks the map on to level 2, whose pause popup comes up before
# its one shot loses it.
{
    cat <<'SCRIPT'
wait 4
tap-node btnstory
wait 3
tap-node Button_close
wait 2
tap-node 1
wait 2
tap-node retrybtn
wait 3
expect-node guide_text
tap 360 640
wait 4
press 360 800
move 300 800
frames 2
SCRIPT
    three_sizes story-aiming
    cat <<'SCRIPT'
move 360 800
release 360 800
wait 10
expect-node nextlevelbtn
SCRIPT
    three_sizes story-success
    cat <<'SCRIPT'
tap-node nextlevelbtn
wait 5
tap-node retrybtn
wait 3
expect-node guide_text
tap 360 640
wait 4
tap-node btnpause
wait 1
expect-node btncontinue
SCRIPT
    three_sizes story-pause
    cat <<'SCRIPT'
tap-node btncontinue
wait 1
press 360 800
move 360 800
release 360 800
wait 4
expect-node btnaddstep
SCRIPT
    three_sizes story-out-of-shots
} | extra_options="--resources $levels --clock 1767225600" run story

for shot in "${shots[@]}"; do
    if [ ! -s "$out/$shot.png" ]; then
        echo "missing shot $out/$shot.png" >&2
        exit 1
    fi
done
echo "screenshots in $out"
