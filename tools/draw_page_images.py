#!/usr/bin/env python3
"""Draws the key images of the channel pages' operation buttons:

  r7/R7/sub_pop.png   52 x 25  a light, raised key (not chosen)
  r7/R7/sub_down.png  52 x 25  a blue, pressed key (chosen)

Usage: tools/draw_page_images.py [project root]   (default: this script's parent folder)

Writes under resources/ of the project root. Python's standard library only.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwriter import write_png  # noqa: E402

WIDTH, HEIGHT = 52, 25
RADIUS = 4.0


def inside_rounded(x, y, w, h, r):
    """Coverage (0..1) of pixel (x, y) by a w x h rectangle with corner radius r."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    return max(0.0, min(1.0, r - d + 0.5))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def key(top, bottom, edge, highlight, pressed):
    pixels = []
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        shade = t if not pressed else 1.0 - t
        body = mix(top, bottom, shade)
        for x in range(WIDTH):
            cover = inside_rounded(x, y, WIDTH, HEIGHT, RADIUS)
            if cover <= 0.0:
                pixels.append((0, 0, 0, 0))
                continue
            inner = inside_rounded(x - 1, y - 1, WIDTH - 2, HEIGHT - 2, RADIUS - 1)
            colour = body if inner >= 1.0 else mix(edge, body, inner)
            if not pressed and y == 1 and 2 <= x < WIDTH - 2:
                colour = mix(colour, highlight, 0.6)
            pixels.append(colour + (int(round(255 * cover)),))
    return pixels


def images():
    return [
        ("r7/R7/sub_pop.png",
         lambda: key((236, 240, 246), (196, 204, 216), (120, 130, 146), (255, 255, 255), False)),
        ("r7/R7/sub_down.png",
         lambda: key((40, 92, 170), (70, 140, 230), (24, 56, 110), (140, 190, 255), True)),
    ]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    for relative, draw in images():
        path = os.path.join(root, "resources", relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, WIDTH, HEIGHT, draw())


if __name__ == "__main__":
    main()
