#!/usr/bin/env python3
"""Renders story levels with Tiled's tmxrasterizer from the game's resources and checks that the
bubble pictures were found: the opaque area of each picture must match the bubbles in the map.

    render_check.py RESOURCES_DIR OUT_DIR LEVEL...     (exit 1 on a level that does not render)
"""
import os
import re
import subprocess
import sys

# The PNG reader is shared with tools/compare-screenshots.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True  # no cache folder beside the tools
from png_rows import read_png_rows  # noqa: E402


def png_alpha_count(path):
    """Opaque pixels of an 8-bit RGBA or RGB PNG (the formats tmxrasterizer writes)."""
    width, height, channels, rows = read_png_rows(path)
    if channels not in (3, 4):
        raise ValueError("unexpected PNG format")
    if channels == 3:
        return width, height, width * height
    return width, height, sum(1 for line in rows for i in range(3, width * 4, 4) if line[i] > 128)


def bubbles_in(tmx):
    with open(tmx) as f:
        text = f.read()
    csv = re.search(r"<data encoding=\"csv\">(.*?)</data>", text, re.S).group(1)
    return sum(1 for v in csv.replace("\n", "").split(",") if v.strip() not in ("", "0"))


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    res, out, levels = argv[1], argv[2], argv[3:]
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    failed = 0
    for lv in levels:
        tmx = os.path.join(res, "gamelevels", lv + ".tmx")
        png = os.path.join(out, "level_" + lv + ".png")
        run = subprocess.run(["tmxrasterizer", tmx, png], env=env, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(png):
            print(f"level {lv}: tmxrasterizer failed: {run.stderr.strip()}")
            failed += 1
            continue
        width, height, opaque = png_alpha_count(png)
        bubbles = bubbles_in(tmx)
        # a 64 px bubble picture covers about 2900 opaque pixels; allow for overlap and shading
        enough = bubbles * 1800
        verdict = "ok" if width >= 700 and opaque >= enough else "missing pictures"
        print(f"level {lv}: {width}x{height}, {bubbles} bubbles, {opaque} opaque pixels: {verdict}")
        failed += verdict != "ok"
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
