#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel by pixel (standard library only).

    tools/compare-screenshots.py BEFORE_DIR AFTER_DIR [--tolerance N]

Prints, for every PNG in BEFORE_DIR, the mean and largest channel difference
and how many pixels differ by more than the tolerance (default 16). Exits
non-zero when a picture is missing, has another size, or has such pixels.
"""
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat, width, height, colour, depth = 8, b'', 0, 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None:
        raise ValueError(f'{path}: only 8-bit grey, RGB and RGBA are read')
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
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
