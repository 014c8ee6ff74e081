#!/usr/bin/env python3
"""Draws the application's skin: the window background, the tool bar and
channel buttons with their hover and pressed or checked states, the online
indicators, the about dialog's pictures and the panel backgrounds that the
style sheet names. Flat colours, rounded shapes and labels in a small bitmap
font; Python's standard library only.

Usage: tools/draw_skin.py [project root]   (default: this script's parent folder)

Writes under resources/ of the project root, at the paths the style sheet and
the code use. Images drawn by the other tools (graph markers, knob, the lock
cover tt.png) are left alone.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwriter import write_png  # noqa: E402

# ---- Palette -----------------------------------------------------------------

BG_TOP = (36, 44, 56)
BG_BOTTOM = (18, 22, 29)
PANEL = (27, 33, 43)
PANEL_EDGE = (64, 76, 92)
BUTTON_TOP = (70, 82, 99)
BUTTON_BOTTOM = (44, 52, 65)
BUTTON_EDGE = (104, 120, 140)
TEXT = (232, 238, 244)
TEXT_DIM = (150, 162, 176)
ACCENT = (255, 170, 0)        # the status line's orange
GREEN = (64, 200, 110)
RED = (220, 70, 60)
BLUE = (60, 140, 220)

# ---- A 5 x 7 bitmap font (capitals, digits, a few signs) ----------------------

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    " ": ["00000"] * 7,
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
}


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, amount):
    return mix(c, (255, 255, 255), amount)


def darker(c, amount):
    return mix(c, (0, 0, 0), amount)


class Canvas:
    """RGBA floats (0..255 colour, 0..1 alpha), drawn with source-over blending."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        colour, alpha = (fill, 1.0) if fill else ((0, 0, 0), 0.0)
        self.px = [[colour[0], colour[1], colour[2], alpha] for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.px[y * self.width + x]
        out_a = alpha + p[3] * (1.0 - alpha)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (colour[i] * alpha + p[i] * p[3] * (1.0 - alpha)) / out_a
        p[3] = out_a

    def shape(self, box, distance, colour_at, alpha=1.0):
        """Fills where distance(px, py) < 0, antialiased over one pixel."""
        x0, y0, x1, y1 = (int(math.floor(box[0])), int(math.floor(box[1])),
                          int(math.ceil(box[2])), int(math.ceil(box[3])))
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                cover = clamp01(0.5 - distance(x + 0.5, y + 0.5))
                if cover > 0.0:
                    self.blend(x, y, colour_at(x, y), cover * alpha)

    def rounded_rect(self, x, y, w, h, radius, colour, alpha=1.0, bottom=None):
        cx, cy, hx, hy = x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0
        r = min(radius, hx, hy)

        def distance(px, py):
            qx = abs(px - cx) - (hx - r)
            qy = abs(py - cy) - (hy - r)
            outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
            return outside + min(max(qx, qy), 0.0) - r

        if bottom is None:
            colour_at = lambda px, py: colour  # noqa: E731
        else:
            colour_at = lambda px, py: mix(colour, bottom, clamp01((py - y) / max(h, 1)))  # noqa: E731
        self.shape((x - 1, y - 1, x + w + 1, y + h + 1), distance, colour_at, alpha)

    def framed_rect(self, x, y, w, h, radius, edge, top, bottom=None, line=1.0, alpha=1.0):
        self.rounded_rect(x, y, w, h, radius, edge, alpha)
        self.rounded_rect(x + line, y + line, w - 2 * line, h - 2 * line,
                          max(radius - line, 0), top, alpha, bottom)

    def disc(self, cx, cy, radius, colour, alpha=1.0):
        self.shape((cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1),
                   lambda px, py: math.hypot(px - cx, py - cy) - radius,
                   lambda px, py: colour, alpha)

    def ring(self, cx, cy, radius, width, colour, alpha=1.0):
        self.shape((cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1),
                   lambda px, py: abs(math.hypot(px - cx, py - cy) - (radius - width / 2.0)) - width / 2.0,
                   lambda px, py: colour, alpha)

    def line(self, x0, y0, x1, y1, width, colour, alpha=1.0):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1.0

        def distance(px, py):
            t = clamp01(((px - x0) * dx + (py - y0) * dy) / length2)
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - width / 2.0

        box = (min(x0, x1) - width, min(y0, y1) - width, max(x0, x1) + width, max(y0, y1) + width)
        self.shape(box, distance, lambda px, py: colour, alpha)

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            colour = mix(top, bottom, y / max(self.height - 1, 1))
            for x in range(self.width):
                self.blend(x, y, colour, 1.0)

    def fill_rect(self, x, y, w, h, colour, alpha=1.0):
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                self.blend(xx, yy, colour, alpha)

    def text(self, cx, cy, string, colour, scale=1, alpha=1.0):
        """Centred on (cx, cy)."""
        string = string.upper()
        width = (len(string) * 6 - 1) * scale
        x0 = int(round(cx - width / 2.0))
        y0 = int(round(cy - 7 * scale / 2.0))
        for index, char in enumerate(string):
            glyph = FONT.get(char, FONT[" "])
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.fill_rect(x0 + (index * 6 + gx) * scale, y0 + gy * scale,
                                       scale, scale, colour, alpha)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        pixels = [(int(round(p[0])), int(round(p[1])), int(round(p[2])), int(round(p[3] * 255)))
                  for p in self.px]
        write_png(path, self.width, self.height, pixels)


# ---- Buttons ---------------------------------------------------------------------

# State 1 normal, 2 under the mouse, 3 pressed (tool bar) or checked (channels).
def tool_button(width, height, label, accent, state):
    c = Canvas(width, height)
    top, bottom, edge = BUTTON_TOP, BUTTON_BOTTOM, BUTTON_EDGE
    if state == 2:
        top, bottom, edge = lighter(top, 0.15), lighter(bottom, 0.12), lighter(edge, 0.2)
    elif state == 3:
        top, bottom, edge = darker(bottom, 0.2), darker(top, 0.25), accent
    c.framed_rect(2, 2, width - 4, height - 4, 6, edge, top, bottom)
    # A coloured bar at the left tells the buttons apart at a glance.
    c.rounded_rect(7, 8, 4, height - 16, 2, accent)
    shift = 1 if state == 3 else 0
    c.text(width / 2.0 + 4 + shift, height / 2.0 + shift, label, TEXT if state != 3 else lighter(accent, 0.4))
    return c


def channel_button(label, accent, state):
    # 94 x 75, of which the middle 50 rows are the button; neighbours overlap.
    c = Canvas(94, 75)
    top, bottom, edge = BUTTON_TOP, BUTTON_BOTTOM, BUTTON_EDGE
    if state == 2:
        top, bottom, edge = lighter(top, 0.15), lighter(bottom, 0.12), lighter(edge, 0.25)
    elif state == 3:
        top, bottom, edge = mix(accent, BUTTON_TOP, 0.35), mix(accent, BUTTON_BOTTOM, 0.6), lighter(accent, 0.3)
    c.framed_rect(10, 13, 76, 48, 8, edge, top, bottom, 1.5)
    c.disc(24, 37, 5, accent if state != 1 else mix(accent, BUTTON_BOTTOM, 0.45))
    c.text(56, 37, label, TEXT)
    return c


def key_button(width, height, top, edge, label=None, text=TEXT):
    c = Canvas(width, height)
    c.framed_rect(1, 1, width - 2, height - 2, 5, edge, top, darker(top, 0.25))
    if label:
        c.text(width / 2.0, height / 2.0, label, text)
    return c


# ---- The pictures ------------------------------------------------------------------

def window_background():
    c = Canvas(1014, 700)
    c.vertical_gradient(BG_TOP, BG_BOTTOM)
    # Header band behind the indicators and the tool bar.
    c.fill_rect(0, 0, 1014, 44, darker(BG_TOP, 0.25))
    c.fill_rect(0, 44, 1014, 1, PANEL_EDGE)
    # Panels: the pages' area, the channel strip and the response graph.
    c.framed_rect(2, 74, 922, 384, 6, PANEL_EDGE, PANEL, darker(PANEL, 0.2))
    c.framed_rect(920, 66, 92, 392, 6, PANEL_EDGE, PANEL, darker(PANEL, 0.2))
    c.framed_rect(2, 462, 1010, 230, 6, PANEL_EDGE, darker(PANEL, 0.15), darker(PANEL, 0.35))
    c.text(46, 58, "VELMORA VM8", TEXT_DIM)
    # Captions of the volume strip's four controls, each left of its control.
    for x, caption in ((108, "MUSIC"), (380, "MIC"), (604, "EFFECT"), (884, "FBX")):
        c.text(x, 58, caption, TEXT)
    return c


def online_indicator(online):
    c = Canvas(40, 41)
    colour = GREEN if online else (110, 118, 128)
    if online:
        c.disc(20, 20.5, 17, GREEN, 0.18)
    c.ring(20, 20.5, 13, 3, colour)
    # A plug-like mark: two prongs into the ring.
    c.line(16, 12, 16, 20, 3, colour)
    c.line(24, 12, 24, 20, 3, colour)
    c.rounded_rect(13, 19, 14, 6, 2, colour)
    c.line(20, 25, 20, 30, 3, colour)
    return c


def led_strip(online):
    c = Canvas(125, 41)
    c.framed_rect(4, 8, 117, 25, 12, PANEL_EDGE, darker(PANEL, 0.2))
    colour = GREEN if online else RED
    c.disc(19, 20.5, 9, colour, 0.25)
    c.disc(19, 20.5, 6, colour if online else darker(RED, 0.2))
    c.disc(17, 18.5, 2, lighter(colour, 0.6), 0.8)
    c.text(72, 21, "ONLINE" if online else "OFFLINE", TEXT if online else TEXT_DIM)
    return c


def selector_background():
    c = Canvas(94, 380)
    c.framed_rect(1, 1, 92, 378, 8, PANEL_EDGE, darker(PANEL, 0.1), darker(PANEL, 0.3))
    return c


def about_background():
    c = Canvas(900, 210)
    c.vertical_gradient((40, 50, 66), (16, 20, 27))
    for i in range(6):
        c.line(520 + i * 60, 210, 900, 40 + i * 30, 2, BLUE, 0.12)
    c.fill_rect(0, 206, 900, 4, ACCENT)
    return c


def logo():
    c = Canvas(117, 42)
    c.framed_rect(1, 1, 115, 40, 8, ACCENT, (30, 36, 46))
    c.text(58.5, 21, "VELMORA", ACCENT, scale=2)
    return c


def badge():
    c = Canvas(117, 42)
    c.framed_rect(1, 1, 115, 40, 20, BLUE, darker(BLUE, 0.5))
    c.text(58.5, 21, "KARAOKE", TEXT)
    return c


def panel_background():
    c = Canvas(930, 370)
    c.framed_rect(0, 0, 930, 370, 8, PANEL_EDGE, (40, 48, 60), (26, 31, 40), 2)
    return c


def brand_mark():
    c = Canvas(16, 31)
    c.rounded_rect(2, 4, 12, 23, 3, ACCENT)
    return c


def backdrop():
    c = Canvas(577, 645)
    c.vertical_gradient(PANEL, BG_BOTTOM)
    return c


def check_mark(colour):
    c = Canvas(16, 16)
    c.line(3, 8.5, 6.5, 12, 2.2, colour)
    c.line(6.5, 12, 13, 4, 2.2, colour)
    return c


def close_button(hover):
    c = Canvas(27, 29)
    c.framed_rect(1, 2, 25, 25, 6, RED if hover else BUTTON_EDGE, lighter(RED, 0.1) if hover else BUTTON_TOP,
                  RED if hover else BUTTON_BOTTOM)
    c.line(9, 10, 18, 19, 2, TEXT)
    c.line(18, 10, 9, 19, 2, TEXT)
    return c


def radio(checked):
    c = Canvas(13, 13)
    c.ring(6.5, 6.5, 6, 1.5, ACCENT if checked else TEXT_DIM)
    if checked:
        c.disc(6.5, 6.5, 3, ACCENT)
    return c


def down_arrow():
    c = Canvas(10, 6)
    c.shape((0, 0, 10, 6), lambda px, py: max(py - 5.5, abs(px - 5) - (5.5 - py) * 0.9),
            lambda px, py: TEXT)
    return c


def groove(width, height, vertical):
    c = Canvas(width, height)
    if vertical:
        c.framed_rect(width / 2.0 - 3, 0, 6, height, 3, PANEL_EDGE, darker(PANEL, 0.4))
    else:
        c.framed_rect(0, height / 2.0 - 3, width, 6, 3, PANEL_EDGE, darker(PANEL, 0.4))
    return c


def handle(width, height, edge=BUTTON_EDGE):
    c = Canvas(width, height)
    c.framed_rect(0, 0, width, height, 3, edge, lighter(BUTTON_TOP, 0.2), BUTTON_BOTTOM)
    if width > height:
        c.fill_rect(2, height // 2, width - 4, 1, ACCENT)
    else:
        c.fill_rect(width // 2, 2, 1, height - 4, ACCENT)
    return c


def images():
    """(path under resources/, canvas factory)."""
    r7 = "r7/R7/"
    but = "buttons/images/but/"
    out = [(r7 + "background.png", window_background)]
    toolbar = [
        ("btn_online", 90, "CONNECT", GREEN),
        ("btn_offline", 90, "DISCONNECT", RED),
        ("btn_prog", 90, "PROGRAM", BLUE),
        ("btn_setup", 90, "SETUP", ACCENT),
        ("btn_system", 90, "SYSTEM", (170, 120, 220)),
        ("btn_help", 70, "HELP", TEXT_DIM),
        ("btn_about", 70, "ABOUT", TEXT_DIM),
    ]
    for name, width, label, accent in toolbar:
        for state in (1, 2, 3):
            out.append(("%s%s_%d.png" % (r7, name, state),
                        lambda w=width, l=label, a=accent, s=state: tool_button(w, 32, l, a, s)))
    channels = [
        ("ch_mike", "MIC", (240, 120, 90)),
        ("ch_music", "MUSIC", (90, 170, 240)),
        ("ch_eff", "EFFECT", (170, 120, 220)),
        ("ch_main", "MAIN", GREEN),
        ("ch_center", "CENTER", ACCENT),
        ("ch_sub", "SUB", (230, 90, 160)),
    ]
    for name, label, accent in channels:
        for state in (1, 2, 3):
            out.append(("%s%s_%d.png" % (r7, name, state),
                        lambda l=label, a=accent, s=state: channel_button(l, a, s)))
    out += [
        (r7 + "ch_back.png", selector_background),
        (r7 + "konline1.png", lambda: online_indicator(False)),
        (r7 + "konline2.png", lambda: online_indicator(True)),
        (r7 + "led01.png", lambda: led_strip(False)),
        (r7 + "led02.png", lambda: led_strip(True)),
        (r7 + "P900210C.png", about_background),
        (r7 + "LOGO.png", logo),
        (r7 + "BADGE.PNG", badge),
        (r7 + "P930370.png", panel_background),
        (r7 + "button.png", lambda: key_button(98, 24, BUTTON_TOP, BUTTON_EDGE)),
        (r7 + "buttonall.png", lambda: key_button(140, 24, BUTTON_TOP, ACCENT)),
        (r7 + "bypasskey01.png", lambda: key_button(52, 25, BUTTON_TOP, BUTTON_EDGE, "BYPASS")),
        (r7 + "bypasskey02.png", lambda: key_button(52, 25, darker(ACCENT, 0.2), ACCENT, "BYPASS")),
        (r7 + "0dBkey01.png", lambda: key_button(40, 20, BUTTON_TOP, BUTTON_EDGE)),
        (r7 + "radiobutton1.png", lambda: radio(True)),
        (r7 + "radiobutton2.png", lambda: radio(False)),
        (r7 + "downarrow.png", down_arrow),
        (r7 + "Gain_groove.png", lambda: groove(12, 160, True)),
        (r7 + "gain_handle.png", lambda: handle(24, 12)),
        (r7 + "gain_handle03.png", lambda: handle(24, 12, ACCENT)),
        (r7 + "hor_groove_long.png", lambda: groove(300, 12, False)),
        (r7 + "hor_handle.png", lambda: handle(18, 22)),
        (but + "0dBkey01.png", lambda: key_button(44, 28, BUTTON_TOP, BUTTON_EDGE)),
        (but + "mainkey01.png", lambda: key_button(64, 24, BUTTON_TOP, BUTTON_EDGE)),
        (but + "mainkey02.png", lambda: key_button(64, 24, lighter(BUTTON_TOP, 0.15), ACCENT)),
        (but + "butrighta.png", lambda: key_button(53, 32, BUTTON_TOP, BUTTON_EDGE, "DVD")),
        (but + "butrightb.png", lambda: key_button(53, 32, darker(ACCENT, 0.2), ACCENT, "DVD")),
        (but + "vq_audioa.png", brand_mark),
        (but + "backbmp1.png", backdrop),
        (but + "progflag.png", lambda: check_mark(BLUE)),
        (but + "closeon.png", lambda: close_button(False)),
        (but + "closehover.png", lambda: close_button(True)),
        (but + "k40x20c.png", lambda: key_button(40, 20, BUTTON_TOP, BUTTON_EDGE)),
        ("buttons/images/btn_ops_off.png", lambda: key_button(80, 26, BUTTON_TOP, BUTTON_EDGE)),
        ("buttons/images/btn_ops_on.png", lambda: key_button(80, 26, darker(ACCENT, 0.3), ACCENT)),
        ("buttons/images/btn_prog_pressed.png", lambda: key_button(98, 24, darker(BUTTON_BOTTOM, 0.2), ACCENT)),
        ("buttons/images/btn_prog_disabled.png", lambda: key_button(98, 24, darker(PANEL, 0.1), PANEL_EDGE)),
    ]
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    for relative, draw in images():
        draw().save(os.path.join(root, "resources", relative))


if __name__ == "__main__":
    main()
