#!/usr/bin/env python3
"""Draws the equaliser graph's marker images and the lock-cover tint.

Writes, relative to the project root:
  resources/graph/images/hoverPoint_active.png    24 x 24, bright ringed disc
  resources/graph/images/hoverPoint_inactive.png  24 x 24, dim ringed disc
  resources/r7/R7/tt.png                          1014 x 700 translucent lavender
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwriter import write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 24
SUBSAMPLES = 4  # per axis, for antialiased edges


def coverage(px, py, radius, centre=SIZE / 2.0):
    """Fraction of pixel (px, py) inside the circle of the given radius."""
    inside = 0
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            dx = px + (sx + 0.5) / SUBSAMPLES - centre
            dy = py + (sy + 0.5) / SUBSAMPLES - centre
            if dx * dx + dy * dy <= radius * radius:
                inside += 1
    return inside / float(SUBSAMPLES * SUBSAMPLES)


def ringed_disc(fill, ring, outer=9.5, inner=7.5):
    """A disc of colour fill inside a ring of colour ring, on transparency."""
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            total = coverage(x, y, outer)
            core = coverage(x, y, inner)
            if total <= 0.0:
                pixels.append((0, 0, 0, 0))
                continue
            # Mix ring and fill by how much of the covered area is core.
            t = core / total
            rgb = tuple(int(round(f * t + r * (1.0 - t))) for f, r in zip(fill[:3], ring[:3]))
            alpha = (fill[3] * core + ring[3] * (total - core))
            pixels.append(rgb + (int(round(alpha)),))
    return pixels


def main():
    images = os.path.join(ROOT, "resources", "graph", "images")
    tint_dir = os.path.join(ROOT, "resources", "r7", "R7")
    os.makedirs(images, exist_ok=True)
    os.makedirs(tint_dir, exist_ok=True)

    write_png(os.path.join(images, "hoverPoint_active.png"), SIZE, SIZE,
              ringed_disc(fill=(20, 120, 230, 255), ring=(235, 245, 255, 255)))
    write_png(os.path.join(images, "hoverPoint_inactive.png"), SIZE, SIZE,
              ringed_disc(fill=(70, 80, 90, 230), ring=(150, 160, 170, 230)))

    width, height = 1014, 700
    write_png(os.path.join(tint_dir, "tt.png"), width, height,
              [(190, 170, 240, 110)] * (width * height))


if __name__ == "__main__":
    main()
