#!/usr/bin/env python3
"""Draws the four icons of the message dialog, 100 x 100 each.

Writes, relative to the project root:
  resources/forms/images/msgInfo.png   blue disc with a white "i"
  resources/forms/images/msgOK.png     green disc with a white tick
  resources/forms/images/msgAlert.png  amber triangle with a dark "!"
  resources/forms/images/msgError.png  red disc with a white cross

Each image is a stack of flat shapes (later shapes on top), sampled several
times per pixel for smooth edges; outside the shapes it is transparent.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwriter import write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 100
SUBSAMPLES = 4  # per axis

WHITE = (255, 255, 255)
DARK = (40, 40, 40)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def stroke(x0, y0, x1, y1, half_width):
    """A line segment with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half_width * half_width

    return inside


def triangle(points, corner_radius):
    """A triangle with rounded corners: the inner triangle grown by the radius."""
    (ax, ay), (bx, by), (cx, cy) = points
    edges = [stroke(ax, ay, bx, by, corner_radius),
             stroke(bx, by, cx, cy, corner_radius),
             stroke(cx, cy, ax, ay, corner_radius)]

    def side(x, y, x0, y0, x1, y1):
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)

    def inside(x, y):
        s1 = side(x, y, ax, ay, bx, by)
        s2 = side(x, y, bx, by, cx, cy)
        s3 = side(x, y, cx, cy, ax, ay)
        if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
            return True
        return any(edge(x, y) for edge in edges)

    return inside


def render(layers):
    """layers: (inside(x, y), (r, g, b)) from bottom to top."""
    pixels = []
    count = SUBSAMPLES * SUBSAMPLES
    for py in range(SIZE):
        for px in range(SIZE):
            r = g = b = covered = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = px + (sx + 0.5) / SUBSAMPLES
                    y = py + (sy + 0.5) / SUBSAMPLES
                    colour = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            colour = rgb
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        covered += 1
            if covered == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append((round(r / covered), round(g / covered), round(b / covered),
                               round(255 * covered / count)))
    return pixels


def info_icon():
    return render([
        (disc(50, 50, 46), (30, 110, 210)),
        (disc(50, 28, 7), WHITE),
        (stroke(50, 45, 50, 76, 6.5), WHITE),
    ])


def ok_icon():
    return render([
        (disc(50, 50, 46), (40, 160, 70)),
        (stroke(28, 52, 44, 68, 6.5), WHITE),
        (stroke(44, 68, 73, 33, 6.5), WHITE),
    ])


def alert_icon():
    top, left, right = (50, 10), (10, 86), (90, 86)
    return render([
        (triangle((top, left, right), 6), (240, 175, 20)),
        (stroke(50, 36, 50, 63, 5.5), DARK),
        (disc(50, 76, 6), DARK),
    ])


def error_icon():
    arm = 17  # from the centre to the end of each bar, along each axis
    return render([
        (disc(50, 50, 46), (205, 40, 40)),
        (stroke(50 - arm, 50 - arm, 50 + arm, 50 + arm, 6.5), WHITE),
        (stroke(50 - arm, 50 + arm, 50 + arm, 50 - arm, 6.5), WHITE),
    ])


def main():
    images = os.path.join(ROOT, "resources", "forms", "images")
    os.makedirs(images, exist_ok=True)
    for name, draw in (("msgInfo.png", info_icon), ("msgOK.png", ok_icon),
                       ("msgAlert.png", alert_icon), ("msgError.png", error_icon)):
        write_png(os.path.join(images, name), SIZE, SIZE, draw())


if __name__ == "__main__":
    main()
