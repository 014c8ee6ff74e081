#!/usr/bin/env python3
"""Draws the 15 keys of the music page's pitch row, 20 x 40 each, in two
states: "-a" (or "-1" for the plain key) not chosen, without suffix chosen.

  buttons/images/pitch/b7-a.png .. b1-a.png, b7.png .. b1.png   lower the key
  buttons/images/pitch/j-1.png, j.png                            plain key (#)
  buttons/images/pitch/j1-a.png .. j7-a.png, j1.png .. j7.png    raise the key

Labels b7 .. b1, #, #1 .. #7, as the pitch line of the parameter export.

Usage: tools/draw_pitch_images.py [project root]   (default: this script's parent folder)

Writes under resources/ of the project root. Python's standard library only;
the canvas and the bitmap font are the skin's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_skin  # noqa: E402
from draw_skin import ACCENT, Canvas, darker, lighter  # noqa: E402

WIDTH, HEIGHT = 20, 40
FLAT = "\u266d"
# The skin's font has capitals only; the two signs of a key name.
draw_skin.FONT.setdefault(FLAT, ["10000", "10000", "10110", "11001", "10001", "10010", "11100"])
draw_skin.FONT.setdefault("#", ["01010", "01010", "11111", "01010", "11111", "01010", "01010"])

KEY_TOP = (240, 243, 247)
KEY_BOTTOM = (198, 205, 215)
KEY_EDGE = (110, 120, 134)
LABEL = (40, 48, 60)


def key(sign, steps, chosen):
    c = Canvas(WIDTH, HEIGHT)
    if chosen:
        c.framed_rect(1, 1, WIDTH - 2, HEIGHT - 2, 3, darker(ACCENT, 0.35), lighter(ACCENT, 0.15),
                      darker(ACCENT, 0.2))
        text = (255, 255, 255)
    else:
        c.framed_rect(1, 1, WIDTH - 2, HEIGHT - 2, 3, KEY_EDGE, KEY_TOP, KEY_BOTTOM)
        text = LABEL
    if steps:
        c.text(WIDTH / 2.0, 14, sign, text)
        c.text(WIDTH / 2.0, 26, str(steps), text)
    else:
        c.text(WIDTH / 2.0, HEIGHT / 2.0, sign, text)
    return c


def images():
    out = []
    for steps in range(7, 0, -1):
        out.append(("b%d-a.png" % steps, FLAT, steps, False))
        out.append(("b%d.png" % steps, FLAT, steps, True))
    out.append(("j-1.png", "#", 0, False))
    out.append(("j.png", "#", 0, True))
    for steps in range(1, 8):
        out.append(("j%d-a.png" % steps, "#", steps, False))
        out.append(("j%d.png" % steps, "#", steps, True))
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "buttons", "images", "pitch")
    for name, sign, steps, chosen in images():
        key(sign, steps, chosen).save(os.path.join(folder, name))


if __name__ == "__main__":
    main()
