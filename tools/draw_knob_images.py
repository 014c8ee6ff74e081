#!/usr/bin/env python3
"""Draws the rotary knob's images: a grey knob body (96 x 96) and a pointer
dot (51 x 51) on a transparent ground, written as RGBA PNG files.

The pointer image points at the knob's minimum (lower left); the knob turns
it clockwise as the value rises.

Usage: tools/draw_knob_images.py [output folder]
(default: resources/buttons/images/but next to this script's parent)
"""
import math
import os
import struct
import sys
import zlib

SUPERSAMPLE = 4


def coverage(inside, x, y):
    """Share of pixel (x, y) for which inside(px, py) holds."""
    hits = 0
    for sy in range(SUPERSAMPLE):
        for sx in range(SUPERSAMPLE):
            if inside(x + (sx + 0.5) / SUPERSAMPLE, y + (sy + 0.5) / SUPERSAMPLE):
                hits += 1
    return hits / (SUPERSAMPLE * SUPERSAMPLE)


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def disc(cx, cy, radius):
    return lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2


def knob_body(size=96):
    centre, radius = size / 2, size / 2 - 6
    inside = disc(centre, centre, radius)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            alpha = coverage(inside, x, y)
            # Lit from the upper left: lighter there, darker towards the rim.
            dx, dy = (x + 0.5 - centre) / radius, (y + 0.5 - centre) / radius
            shade = 200 - 50 * math.hypot(dx, dy) - 25 * (dx + dy) / 2
            grey = max(0, min(255, int(shade)))
            row.append((grey, grey, grey, int(round(255 * alpha))))
        rows.append(row)
    return size, rows


def pointer(size=51):
    centre = size / 2
    angle = math.radians(225)  # lower left, counter-clockwise from 3 o'clock
    distance = size / 2 - 8
    dot = disc(centre + distance * math.cos(angle), centre - distance * math.sin(angle), 4.5)
    rows = [[(40, 40, 40, int(round(255 * coverage(dot, x, y)))) for x in range(size)]
            for y in range(size)]
    return size, rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "resources", "buttons", "images", "but")
    os.makedirs(folder, exist_ok=True)
    for name, (size, rows) in (("rot_backup.png", knob_body()), ("rot_slider.png", pointer())):
        write_png(os.path.join(folder, name), size, size, rows)


if __name__ == "__main__":
    main()
