#!/usr/bin/env python3
"""Draws the installable page's pictures as PNG files: the app's icons (the desktop's server tower on the
desktop's teal, as a plain and a maskable icon) and the phone of the "turn your phone" screen.

    python3 tools/web_icons.py OUT_DIR

`make web` runs it into build/web/. The pictures are the pixel art of tools/pixel_art.py, scaled up by whole
pixels; the PNG files are written with the standard library alone.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_art  # noqa: E402
from pixel_art import PALETTE, Pic  # noqa: E402

TEAL = "T"


def rgba(colour):
    return (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)


def png(path, rows, scale=1):
    """Writes pixel rows (palette letters, "." transparent) as an RGBA PNG, each pixel scale x scale."""
    width, height = len(rows[0]) * scale, len(rows) * scale
    raw = bytearray()
    for row in rows:
        line = bytearray([0])  # filter: none
        for ch in row:
            line += bytes((0, 0, 0, 0) if ch == "." else rgba(PALETTE[ch])) * scale
        raw += bytes(line) * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def icon(size, art, fraction):
    """The server tower centred on teal, `art` pixels scaled so the picture's 32 rows take about `fraction`
    of the icon. Returns the rows at one pixel per icon pixel."""
    rows = art.rows()
    k = max(1, int(size * fraction) // len(rows))
    w, h = len(rows[0]) * k, len(rows) * k
    ox, oy = (size - w) // 2, (size - h) // 2
    out = [[TEAL] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == ".":
                continue
            for dy in range(k):
                out[oy + y * k + dy][ox + x * k:ox + (x + 1) * k] = [ch] * k
    return ["".join(r) for r in out]


def phone():
    """A phone held upright, its screen showing the teal desktop with a window on it (28 x 44)."""
    p = Pic(28, 44)
    p.fill(2, 0, 25, 43, "k")                # body
    p.fill(1, 2, 26, 41, "k")
    p.fill(3, 1, 24, 42, "t")
    p.fill(4, 5, 23, 36, "k")                # screen frame
    p.fill(5, 6, 22, 35, "T")                # the desktop
    p.bevel(7, 14, 20, 25, face="s")         # a window on it
    p.fill(8, 15, 19, 16, "n")
    p.put(18, 15, "s")
    p.fill(9, 19, 18, 19, "k")
    p.fill(9, 21, 15, 21, "k")
    p.fill(6, 31, 9, 34, "s")                # a desktop icon
    p.fill(11, 2, 16, 2, "g")                # earpiece
    p.disc(13.5, 39, 1.6, "g")               # home button
    return p


def turned(p):
    """The picture turned a quarter clockwise."""
    rows = p.rows()
    return ["".join(rows[len(rows) - 1 - y][x] for y in range(len(rows))) for x in range(len(rows[0]))]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    tower = pixel_art.server()
    for size in (192, 512):
        png(os.path.join(out, "icon-%d.png" % size), icon(size, tower, 0.75))
        # A maskable icon may be cut to a circle of 80 % of its side: the tower stays well inside.
        png(os.path.join(out, "icon-maskable-%d.png" % size), icon(size, tower, 0.5))
    png(os.path.join(out, "apple-touch-icon.png"), icon(180, tower, 0.75))
    png(os.path.join(out, "phone-upright.png"), phone().rows())
    png(os.path.join(out, "phone-turned.png"), turned(phone()))


if __name__ == "__main__":
    main()
