#!/usr/bin/env bash
# Builds the game and its resources, then screenshots every UI layout with
# the headless content viewer into the folder given as the argument (and a
# contact sheet of the bubbles, the icon set, every animation):
#
#   tools/content-screenshots.sh /tmp/shots
#
# The viewer finds pictures beside the file it shows, so the layouts are
# viewed from a scratch folder that links every resource file of the nine
# folders side by side. Missing pictures are reported on stderr by the viewer.
set -euo pipefail

# shellcheck source=tools/screenshot-build.sh
source "$(dirname "$0")/screenshot-build.sh" "$@"

flat="$(mktemp -d)"
trap 'rm -rf "$flat"' EXIT
for folder in bubbleres gamelevels gameeffect sound map bubbleotherres bks gameres datas; do
    for file in "$build/resources/$folder"/*; do
        [ -f "$file" ] && ln -sf "$file" "$flat/"
    done
done

# The viewer shows everything at 720 x 1280; layouts made for the level map's
# 768 x 1366 are viewed from a copy whose root is scaled to fit and centred.
fit="$flat/fit"
mkdir -p "$fit"
cp -P "$flat"/* "$fit"/ 2>/dev/null || true
for file in "$flat"/*.json; do
    if grep -q '"designHeight": 1366' "$file"; then
        rm -f "$fit/$(basename "$file")"
        sed '0,/"root": { /s//"root": { "anchorX": 0.5, "anchorY": 0.5, "scaleX": 0.937, "scaleY": 0.937, /' \
            "$file" >"$fit/$(basename "$file")"
    fi
done

# layout file, then the frame counts to take a shot at (the viewer loops the
# layout's first timeline, so a layout with two looks gets a shot of each).
shots=(
    "bubble_mainlayer.json 10"
    "bubble_classic_layer.json 10"
    "bubble_classic_layer_jiesuan.json 10"
    "bubble_story_layer.json 10"
    "bubble_pause.json 18 20"
    "gamesuccess.json 10"
    "steptips.json 10"
    "select_map.json 10"
    "MainUI.json 11 12"
    "showtarget_1.json 10"
    "bubble_daily_bonus.json 2"
    "guidetext.json 10"
    "common_sure.json 10"
    "buyxin.json 10"
)

status=0
for entry in "${shots[@]}"; do
    read -r file frames <<<"$entry"
    base="${file%.json}"
    script="$flat/$base.script"
    : >"$script"
    done_frames=0
    for f in $frames; do
        echo "frames $((f - done_frames))" >>"$script"
        echo "shot $base-$f.png" >>"$script"
        done_frames=$f
    done
    echo "== $file"
    # Shot paths are relative to the current folder.
    if ! (cd "$out" && "$build/tessarine" --headless --size 450x800 --view "$fit/$file" --script "$script"); then
        echo "   viewer failed on $file" >&2
        status=1
    fi
done
# The map's first levels: fling the scroll view down to its bottom end.
script="$flat/select_map_bottom.script"
{
    echo "frames 5"
    for _ in $(seq 1 30); do
        echo "drag 620 200 620 1100 0.1"
        echo "frames 3"
    done
    echo "frames 300"
    echo "shot select_map-bottom.png"
} >"$script"
echo "== select_map.json (bottom)"
(cd "$out" && "$build/tessarine" --headless --size 450x800 --view "$fit/select_map.json" --script "$script") || status=1

# A contact sheet of every bubble picture: a throw-away layout of image views
# in a grid of 8 columns.
sheet="$flat/bubble_contact_sheet.json"
{
    echo '{"designWidth": 720, "designHeight": 1280, "root": {"type": "Layout", "width": 720, "height": 1280,'
    echo '  "backgroundColor": [20, 26, 60], "children": ['
    i=0
    for file in "$build/resources/bubbleres"/{bubbles_,bubble_,classic_bubbles_}*.png; do
        [ -f "$file" ] || continue
        name=$(basename "$file")
        x=$((60 + (i % 8) * 86))
        y=$((1220 - (i / 8) * 100))
        [ $i -gt 0 ] && echo ','
        printf '    {"type": "ImageView", "image": "%s", "x": %d, "y": %d}' "$name" "$x" "$y"
        i=$((i + 1))
    done
    echo
    echo '  ]}}'
} >"$sheet"
printf 'frames 2\nshot bubbles-contact-sheet.png\n' >"$flat/sheet.script"
echo "== bubble contact sheet ($i pictures)"
(cd "$out" && "$build/tessarine" --headless --size 450x800 --view "$sheet" --script "$flat/sheet.script") || status=1

# The game's icon at every size it is installed at, side by side at one pixel
# to one, on a light and on a dark desktop.
icons="$flat/icon_sheet.json"
{
    echo '{"designWidth": 720, "designHeight": 1280, "root": {"type": "Layout", "width": 720, "height": 1280,'
    echo '  "backgroundColor": [44, 44, 48], "children": ['
    echo '    {"type": "Layout", "x": 0, "y": 640, "width": 720, "height": 640, "backgroundColor": [236, 236, 236]}'
    x=20
    for size in 16 22 24 32 48 64 128 256; do
        for y in 960 320; do
            printf ',\n    {"type": "ImageView", "image": "app_icon_%d.png", "x": %d, "y": %d}' "$size" \
                $((x + size / 2)) "$y"
        done
        x=$((x + size + 12))
    done
    echo
    echo '  ]}}'
} >"$icons"
printf 'frames 2\nshot icon-set.png\n' >"$flat/icons.script"
echo "== icon set"
(cd "$out" && "$build/tessarine" --headless --size 720x1280 --view "$icons" --script "$flat/icons.script") || status=1

# Every skeletal animation at the middle of its first movement (30 frames in).
printf 'frames 30\nshot anim.png\n' >"$flat/anim.script"
for file in "$flat"/*.ExportJson; do
    base=$(basename "$file" .ExportJson)
    echo "== $base.ExportJson"
    (cd "$out" && "$build/tessarine" --headless --size 450x800 --view "$file" --script "$flat/anim.script" &&
        mv anim.png "animation-$base.png") || status=1
done

echo "screenshots in $out"
exit $status
