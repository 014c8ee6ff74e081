"""Minimal PNG writer (standard library only) for the tools that draw images.

write_png(path, width, height, pixels) takes pixels as a flat list of
(r, g, b, a) tuples, row by row, and writes an 8-bit RGBA PNG.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, pixels):
    if len(pixels) != width * height:
        raise ValueError("expected %d pixels, got %d" % (width * height, len(pixels)))
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type: none
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            rows += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(_chunk(b"IEND", b""))
