#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel by pixel (standard library only).

    tools/compare-screenshots.py BEFORE_DIR AFTER_DIR [--tolerance N]

Prints, for every PNG in BEFORE_DIR, the mean and largest channel difference
and how many pixels differ by more than the tolerance (default 16). Exits
non-zero when a picture is missing, has another size, or has such pixels.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the tools
from png_rows import read_png_rows  # noqa: E402


def read_png(path):
    width, height, channels, rows = read_png_rows(path)
    rgb = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            rgb += px[:3] if channels >= 3 else bytes([px[0]] * 3)
    return width, height, rgb


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    before, after = argv[1], argv[2]
    tolerance = int(argv[argv.index('--tolerance') + 1]) if '--tolerance' in argv else 16
    failed = False
    for root, _, files in sorted(os.walk(before)):
        for name in sorted(files):
            if not name.endswith('.png'):
                continue
            a_path = os.path.join(root, name)
            rel = os.path.relpath(a_path, before)
            b_path = os.path.join(after, rel)
            if not os.path.exists(b_path):
                print(f'{rel}: missing in {after}')
                failed = True
                continue
            wa, ha, a = read_png(a_path)
            wb, hb, b = read_png(b_path)
            if (wa, ha) != (wb, hb):
                print(f'{rel}: {wa}x{ha} against {wb}x{hb}')
                failed = True
                continue
            total, largest, pixels = 0, 0, 0
            for i in range(0, len(a), 3):
                d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
                total += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
                largest = max(largest, d)
                pixels += d > tolerance
            print(f'{rel:48s} mean {total / len(a):6.3f}  max {largest:3d}  pixels over {tolerance}: {pixels}')
            failed |= pixels > 0
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
