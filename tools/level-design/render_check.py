#!/usr/bin/env python3
"""Renders story levels with Tiled's tmxrasterizer from the game's resources and checks that the
bubble pictures were found: the opaque area of each picture must match the bubbles in the map.

    render_check.py RESOURCES_DIR OUT_DIR LEVEL...     (exit 1 on a level that does not render)
"""
import os
import re
import struct
import subprocess
import sys
import zlib


def png_alpha_count(path):
    """Opaque pixels of an 8-bit RGBA or RGB PNG (the formats tmxrasterizer writes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError("unexpected PNG format")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    opaque = 0
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if ctype == 6:
            opaque += sum(1 for i in range(3, stride, 4) if line[i] > 128)
        else:
            opaque += width
        prev = line
    return width, height, opaque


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
