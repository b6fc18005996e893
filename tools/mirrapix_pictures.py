#!/usr/bin/env python3
"""Paints the five spot-the-difference levels and writes their pictures, atlases and level templates.

Each level is one scene painted twice: picture A as it is, picture B with exactly one thing changed. The
changes get smaller and quieter from level 1 to level 5. For every level this writes
  assets/SpriteAtlas/MiniGameMirrapix/LevelN_A.png and LevelN_B.png (400 x 300, RGB),
  assets/SpriteAtlas/MiniGameMirrapix/LevelN_A.json and LevelN_B.json (one sprite "picture" each),
  assets/MiniGameMirrapix/Level/N.json (the two pictures side by side and the hit area over the change),
and the tap markers (check mark and cross) as text pixel art in assets/SpriteAtlas/MiniGameMirrapix.json.
The hit area is the declared box of the change; the script refuses to write a level whose pictures differ
anywhere outside it. Standard library only, no randomness beyond seeded generators, so the output is the
same on every run. Run from the repository root: python3 tools/mirrapix_pictures.py

Sections (grep for the titles): [Canvas] painting at several samples a pixel; [Shared props] monitor,
keyboard, mug, books, pines, clouds; [Level 1] to [Level 5] the scenes, each returning its hit area;
[Tap markers] the check mark, the cross and the trophy; [Output] PNG writing, the honesty check, templates.
"""
import json
import math
import os
import random
import struct
import sys
import zlib

W, H = 400, 300  # picture size in pixels
SS = 3  # samples per pixel along each axis: edges come out smooth
ATLAS_DIR = "assets/SpriteAtlas/MiniGameMirrapix"
LEVEL_DIR = "assets/MiniGameMirrapix/Level"
GAP = 12  # layout units between the two pictures in the window


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    if f >= 1:
        return mix(c, (255, 255, 255), f - 1)
    return mix((0, 0, 0), c, f)


def hexc(s):
    return (int(s[1:3], 16), int(s[3:5], 16), int(s[5:7], 16))


# ---------------------------------------------------------------------------------------------------
# [Canvas]
# ---------------------------------------------------------------------------------------------------
class Canvas:
    """An RGB picture painted at SS x SS samples per pixel; coordinates are in output pixels."""

    def __init__(self, w=W, h=H):
        self.ow, self.oh = w, h
        self.w, self.h = w * SS, h * SS
        self.buf = bytearray(self.w * self.h * 3)

    # -- spans in sample coordinates -------------------------------------------------------------
    def _span(self, iy, x0, x1, c, a=1.0):
        if iy < 0 or iy >= self.h:
            return
        x0, x1 = max(0, x0), min(self.w, x1)
        if x1 <= x0:
            return
        o = (iy * self.w + x0) * 3
        if a >= 1.0:
            self.buf[o:o + (x1 - x0) * 3] = bytes(c) * (x1 - x0)
            return
        b = self.buf
        for i in range(o, o + (x1 - x0) * 3, 3):
            b[i] = int(b[i] + (c[0] - b[i]) * a)
            b[i + 1] = int(b[i + 1] + (c[1] - b[i + 1]) * a)
            b[i + 2] = int(b[i + 2] + (c[2] - b[i + 2]) * a)

    def _rows(self, y0, y1):
        return range(max(0, math.ceil(y0 * SS - 0.5)), min(self.h, math.ceil(y1 * SS - 0.5)))

    @staticmethod
    def _cols(x0, x1):
        return math.ceil(x0 * SS - 0.5), math.ceil(x1 * SS - 0.5)

    # -- shapes ----------------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, c, a=1.0):
        c0, c1 = self._cols(x0, x1)
        for iy in self._rows(y0, y1):
            self._span(iy, c0, c1, c, a)

    def vgrad(self, x0, y0, x1, y1, top, bottom):
        c0, c1 = self._cols(x0, x1)
        rows = self._rows(y0, y1)
        n = max(1, len(rows) - 1)
        for k, iy in enumerate(rows):
            self._span(iy, c0, c1, mix(top, bottom, k / n))

    def ellipse(self, cx, cy, rx, ry, c, a=1.0):
        for iy in self._rows(cy - ry, cy + ry):
            d = ((iy + 0.5) / SS - cy) / ry
            if abs(d) >= 1:
                continue
            half = rx * math.sqrt(1 - d * d)
            c0, c1 = self._cols(cx - half, cx + half)
            self._span(iy, c0, c1, c, a)

    def poly(self, pts, c, a=1.0):
        ys = [p[1] for p in pts]
        n = len(pts)
        for iy in self._rows(min(ys), max(ys)):
            yc = (iy + 0.5) / SS
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                c0, c1 = self._cols(xs[k], xs[k + 1])
                self._span(iy, c0, c1, c, a)

    def line(self, x0, y0, x1, y1, width, c, a=1.0):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], c, a)

    def frame(self, x0, y0, x1, y1, t, c):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def speckle(self, x0, y0, x1, y1, c, amount, rng, size=1.0):
        """Grain: `amount` small flecks of a colour scattered over a box (wood, carpet, stucco)."""
        for _ in range(amount):
            x, y = rng.uniform(x0, x1 - size), rng.uniform(y0, y1 - size)
            self.rect(x, y, x + size * rng.uniform(1, 3), y + size, c, 0.35)

    def text(self, x, y, s, c, px=1.0):
        """Tiny 3 x 5 capitals and digits, `px` pixels per font dot."""
        for ch in s:
            glyph = FONT.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, on in enumerate(row):
                        if on == "#":
                            self.rect(x + gx * px, y + gy * px, x + (gx + 1) * px, y + (gy + 1) * px, c)
            x += 4 * px

    # -- output ----------------------------------------------------------------------------------
    def pixels(self):
        """The picture at its output size: each pixel the mean of its samples."""
        out = bytearray(self.ow * self.oh * 3)
        b, w, n = self.buf, self.w, SS * SS
        for oy in range(self.oh):
            for ox in range(self.ow):
                r = g = bl = 0
                for sy in range(SS):
                    o = ((oy * SS + sy) * w + ox * SS) * 3
                    for sx in range(SS):
                        r += b[o]
                        g += b[o + 1]
                        bl += b[o + 2]
                        o += 3
                p = (oy * self.ow + ox) * 3
                out[p], out[p + 1], out[p + 2] = r // n, g // n, bl // n
        return out


FONT = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"], "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "##.", "..#", "##."],
    "6": [".##", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "##."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "K": ["#.#", "##.", "#..", "##.", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"], "M": ["#.#", "###", "###", "#.#", "#.#"],
    "N": ["##.", "#.#", "#.#", "#.#", "#.#"], "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "P": ["##.", "#.#", "##.", "#..", "#.."], "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    ":": ["...", ".#.", "...", ".#.", "..."], ">": ["#..", ".#.", "..#", ".#.", "#.."],
    "\\": ["#..", "#..", ".#.", "..#", "..#"], "-": ["...", "...", "###", "...", "..."],
    ".": ["...", "...", "...", "...", ".#."], "_": ["...", "...", "...", "...", "###"],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
}

# ---------------------------------------------------------------------------------------------------
# [Shared props]
# ---------------------------------------------------------------------------------------------------
BEIGE = (214, 205, 180)
BEIGE_DARK = (168, 158, 132)
BEIGE_LIGHT = (236, 230, 210)


def wood(cv, x0, y0, x1, y1, base, rng, streaks=60):
    cv.rect(x0, y0, x1, y1, base)
    for _ in range(streaks):
        y = rng.uniform(y0, y1 - 1.2)
        x = rng.uniform(x0 - 40, x1)
        length, thick = rng.uniform(30, 140), rng.uniform(0.4, 1.2)
        cv.rect(max(x0, x), y, min(x1, x + length), y + thick, shade(base, rng.uniform(0.78, 0.9)))
    for _ in range(streaks // 3):
        y = rng.uniform(y0, y1 - 0.6)
        x = rng.uniform(x0 - 40, x1)
        cv.rect(max(x0, x), y, min(x1, x + rng.uniform(20, 80)), y + 0.6, shade(base, 1.12))


def crt_monitor(cv, x, y, w, h, screen_draw):
    """A beige CRT: case, bezel, the picture tube drawn by `screen_draw(x0, y0, x1, y1)`, stand."""
    cv.rect(x + w * 0.2, y + h, x + w * 0.8, y + h + 8, BEIGE_DARK)  # neck behind the stand
    cv.poly([(x + w * 0.25, y + h + 8), (x + w * 0.75, y + h + 8), (x + w * 0.85, y + h + 16),
             (x + w * 0.15, y + h + 16)], BEIGE)
    cv.rect(x + w * 0.15, y + h + 15, x + w * 0.85, y + h + 17, BEIGE_DARK)
    cv.rect(x + 3, y + 3, x + w + 3, y + h + 3, (0, 0, 0), 0.25)  # shadow
    cv.rect(x, y, x + w, y + h, BEIGE)
    cv.rect(x, y, x + w, y + 2, BEIGE_LIGHT)
    cv.rect(x, y, x + 2, y + h, BEIGE_LIGHT)
    cv.rect(x + w - 2, y, x + w, y + h, BEIGE_DARK)
    cv.rect(x, y + h - 2, x + w, y + h, BEIGE_DARK)
    m = w * 0.09
    sx0, sy0, sx1, sy1 = x + m, y + m * 0.9, x + w - m, y + h - m * 1.6
    cv.rect(sx0 - 3, sy0 - 3, sx1 + 3, sy1 + 3, BEIGE_DARK)
    cv.rect(sx0 - 1, sy0 - 1, sx1 + 1, sy1 + 1, (40, 40, 40))
    screen_draw(sx0, sy0, sx1, sy1)
    cv.rect(sx0, sy0, sx1, sy0 + (sy1 - sy0) * 0.35, (255, 255, 255), 0.06)  # glass reflection
    # power button and LED on the chin
    cv.rect(x + w - m - 14, y + h - m * 1.1, x + w - m - 4, y + h - m * 1.1 + 5, BEIGE_DARK)
    cv.ellipse(x + w - m - 20, y + h - m * 1.1 + 2.5, 1.6, 1.6, (60, 220, 80))
    cv.rect(x + m, y + h - m * 1.05, x + m + 30, y + h - m * 1.05 + 2, BEIGE_DARK)


def keyboard(cv, x, y, w, h):
    cv.rect(x + 2, y + 3, x + w + 2, y + h + 3, (0, 0, 0), 0.25)
    cv.poly([(x + 4, y), (x + w - 4, y), (x + w, y + h), (x, y + h)], BEIGE)
    cv.rect(x, y + h - 2, x + w, y + h, BEIGE_DARK)
    rows = 5
    for r in range(rows):
        t = (r + 0.6) / (rows + 0.4)
        ky = y + h * t - h / (rows + 1) * 0.35
        inset = 6 - 4 * t
        keys = 14
        kw = (w - 2 * inset - 18) / keys
        for k in range(keys):
            kx = x + inset + k * kw
            if r == rows - 1 and 3 <= k <= 9:
                if k == 3:
                    cv.rect(kx + 0.6, ky, kx + kw * 7 - 0.6, ky + h / (rows + 2), BEIGE_LIGHT)
                continue
            cv.rect(kx + 0.6, ky, kx + kw - 0.6, ky + h / (rows + 2), BEIGE_LIGHT)
        cv.rect(x + w - inset - 16, ky, x + w - inset - 1, ky + h / (rows + 2), BEIGE_LIGHT)


def mug(cv, x, y, body, stripe):
    cv.ellipse(x + 12, y + 27, 14, 3, (0, 0, 0), 0.25)
    cv.rect(x, y + 4, x + 22, y + 26, body)
    cv.ellipse(x + 11, y + 26, 11, 2.5, body)
    cv.rect(x + 15, y + 4, x + 22, y + 26, shade(body, 0.8))
    cv.rect(x + 0, y + 12, x + 22, y + 16, stripe)
    cv.ellipse(x + 11, y + 4, 11, 3, shade(body, 1.15))
    cv.ellipse(x + 11, y + 4.3, 9, 2.2, (70, 40, 20))
    cv.frame(x + 21, y + 8, x + 30, y + 21, 3, shade(body, 0.85))


def book_row(cv, x, y, height, specs):
    """Books standing on a shelf: (width, colour, height fraction) each, left to right."""
    for wdt, col, hf in specs:
        bh = height * hf
        cv.rect(x, y - bh, x + wdt, y, col)
        cv.rect(x, y - bh, x + 1, y, shade(col, 1.25))
        cv.rect(x + wdt - 1, y - bh, x + wdt, y, shade(col, 0.7))
        cv.rect(x + 1, y - bh + 4, x + wdt - 1, y - bh + 5.2, shade(col, 1.35))
        cv.rect(x + 1, y - 7, x + wdt - 1, y - 5.8, shade(col, 1.35))
        x += wdt + 0.5
    return x


def pine(cv, x, base_y, h, col, snow=None):
    """A conifer: trunk and three stacked triangles."""
    cv.rect(x - h * 0.05, base_y - h * 0.18, x + h * 0.05, base_y, (80, 55, 35))
    for k in range(3):
        top = base_y - h + k * h * 0.22
        bottom = base_y - h * 0.12 - (2 - k) * h * 0.18
        half = h * (0.18 + k * 0.08)
        cv.poly([(x, top), (x + half, bottom), (x - half, bottom)], col)
        cv.poly([(x, top), (x + half, bottom), (x + half * 0.1, bottom)], shade(col, 0.8))
        if snow:
            cv.poly([(x, top), (x + half * 0.45, top + (bottom - top) * 0.4),
                     (x - half * 0.45, top + (bottom - top) * 0.4)], snow)


def cloud(cv, x, y, s, col, a=1.0):
    for dx, dy, r in ((0, 0, 1.0), (1.1, -0.45, 0.9), (2.1, 0.05, 1.05), (1.0, 0.35, 0.95), (2.9, 0.3, 0.7)):
        cv.ellipse(x + dx * s, y + dy * s, r * s * 1.15, r * s * 0.7, col, a)


# ---------------------------------------------------------------------------------------------------
# [Level 1] a home desk in 1996 (the mug changes colour: big and bright)
# ---------------------------------------------------------------------------------------------------
def level1(cv, changed):
    rng = random.Random(101)
    cv.vgrad(0, 0, W, 200, (226, 214, 186), (204, 190, 160))  # wall
    cv.speckle(0, 0, W, 200, (180, 166, 136), 700, rng)
    # window with a summer sky and a tree
    cv.rect(22, 22, 142, 136, (245, 245, 240))
    cv.vgrad(28, 28, 136, 130, (92, 158, 226), (184, 218, 244))
    cloud(cv, 44, 58, 9, (255, 255, 255))
    cloud(cv, 96, 44, 6, (250, 250, 252))
    cv.ellipse(110, 118, 34, 26, (60, 120, 58))
    cv.ellipse(92, 112, 20, 18, (76, 140, 66))
    cv.rect(28, 118, 136, 130, (108, 160, 84))
    cv.rect(80, 28, 84, 130, (245, 245, 240))
    cv.rect(28, 77, 136, 81, (245, 245, 240))
    cv.rect(18, 134, 146, 142, (236, 232, 220))
    # calendar on the wall
    cv.rect(300, 26, 352, 92, (250, 250, 246))
    cv.rect(300, 26, 352, 40, (200, 40, 40))
    cv.text(311, 30, "1996", (255, 255, 255), 2)
    for r in range(5):
        for k in range(7):
            cv.rect(305 + k * 6.6, 46 + r * 8.6, 309 + k * 6.6, 50 + r * 8.6, (120, 120, 120))
    cv.rect(325, 22, 327, 27, (60, 60, 60))
    # shelf with floppy box
    cv.rect(282, 118, 392, 122, (120, 78, 44))
    cv.rect(300, 96, 340, 118, (60, 60, 70))
    for k in range(6):
        cv.rect(303 + k * 6, 92, 308 + k * 6, 104, [(30, 30, 30), (40, 70, 160), (30, 30, 30)][k % 3])
    cv.rect(352, 100, 386, 118, (210, 190, 120))
    cv.rect(352, 100, 386, 104, (180, 160, 96))
    # desk top and front
    wood(cv, 0, 196, W, 228, (158, 104, 60), rng)
    cv.rect(0, 196, W, 198, (190, 140, 92))
    wood(cv, 0, 228, W, H, (124, 78, 42), rng, 40)
    cv.rect(0, 228, W, 231, (96, 58, 30))
    cv.rect(120, 240, 280, 270, (112, 70, 38))
    cv.frame(120, 240, 280, 270, 2, (90, 54, 28))
    cv.rect(190, 252, 210, 256, (200, 180, 120))

    def dos_screen(x0, y0, x1, y1):
        cv.rect(x0, y0, x1, y1, (0, 0, 168))
        cv.rect(x0, y0, x1, y0 + 9, (0, 168, 168))
        cv.text(x0 + 4, y0 + 2, "C:\\>", (255, 255, 255), 1)
        for r in range(7):
            lw = [60, 44, 72, 30, 56, 66, 20][r]
            cv.rect(x0 + 6, y0 + 14 + r * 8, x0 + 6 + lw, y0 + 17 + r * 8, (200, 200, 230))
        cv.rect(x0 + 6, y0 + 14 + 7 * 8, x0 + 12, y0 + 18 + 7 * 8, (255, 255, 255))

    crt_monitor(cv, 150, 70, 124, 100, dos_screen)
    # system unit under the monitor (desktop case)
    cv.rect(140, 178, 286, 198, BEIGE)
    cv.rect(140, 178, 286, 180, BEIGE_LIGHT)
    cv.rect(140, 196, 286, 198, BEIGE_DARK)
    cv.rect(150, 184, 186, 188, (60, 60, 60))
    cv.rect(196, 184, 232, 188, (60, 60, 60))
    cv.ellipse(272, 187, 2, 2, (240, 60, 40))
    keyboard(cv, 146, 206, 128, 20)
    # mouse pad and mouse
    cv.rect(292, 204, 344, 226, (40, 60, 120))
    cv.line(318, 212, 300, 199, 1.2, (190, 180, 160))
    cv.ellipse(318, 216, 8, 10, BEIGE)
    cv.rect(310, 210, 326, 211, BEIGE_DARK)
    # lamp on the left
    cv.ellipse(30, 200, 18, 4, (40, 40, 40))
    cv.line(30, 198, 46, 150, 3, (60, 60, 60))
    cv.line(46, 150, 74, 140, 3, (60, 60, 60))
    cv.poly([(64, 128), (88, 136), (80, 160), (56, 152)], (34, 110, 60))
    cv.poly([(56, 152), (80, 160), (76, 164), (54, 156)], (255, 240, 170))
    cv.poly([(56, 158), (78, 165), (96, 198), (40, 198)], (255, 240, 170), 0.12)
    # floppy disks on the desk
    for k, col in enumerate([(30, 30, 30), (200, 50, 40), (40, 60, 150)]):
        fx, fy = 56 + k * 6, 206 - k * 4
        cv.rect(fx + 1.5, fy + 1.5, fx + 23.5, fy + 17.5, (0, 0, 0), 0.2)
        cv.rect(fx, fy, fx + 22, fy + 16, col)
        cv.rect(fx + 6, fy, fx + 16, fy + 6, (190, 190, 196))
        cv.rect(fx + 12, fy + 1, fx + 14, fy + 5, col)
        cv.rect(fx + 4, fy + 9, fx + 18, fy + 16, (240, 240, 236))
        cv.rect(fx + 6, fy + 11, fx + 16, fy + 11.8, (120, 120, 150))
    # the mug: red in one picture, green in the other
    body = (40, 150, 70) if changed else (200, 36, 36)
    mug(cv, 356, 172, body, (250, 250, 250))
    # pen and a note
    cv.rect(100, 212, 134, 226, (255, 236, 120))
    cv.line(106, 216, 128, 216, 0.8, (120, 120, 160))
    cv.line(106, 220, 122, 220, 0.8, (120, 120, 160))
    cv.line(104, 222, 136, 212, 2, (30, 60, 160))
    return (346, 166, 394, 206)


# ---------------------------------------------------------------------------------------------------
# [Level 2] a teenager's room (one book on the shelf changes colour)
# ---------------------------------------------------------------------------------------------------
def level2(cv, changed):
    rng = random.Random(202)
    # wallpaper stripes
    for k in range(0, W, 20):
        cv.rect(k, 0, k + 10, 210, (120, 150, 170))
        cv.rect(k + 10, 0, k + 20, 210, (132, 162, 182))
    cv.rect(0, 204, W, 212, (236, 232, 220))  # skirting board
    cv.vgrad(0, 212, W, H, (150, 70, 60), (110, 46, 40))  # carpet
    cv.speckle(0, 212, W, H, (80, 30, 30), 900, rng)
    # window with curtains, evening sky
    cv.vgrad(250, 30, 350, 120, (40, 50, 110), (230, 140, 90))
    cv.ellipse(320, 96, 8, 8, (255, 220, 140))
    cv.poly([(250, 120), (270, 100), (292, 110), (318, 94), (350, 112), (350, 120)], (40, 40, 70))
    cv.frame(246, 26, 354, 124, 4, (240, 240, 236))
    cv.rect(298, 26, 302, 124, (240, 240, 236))
    for cx0, cx1 in ((232, 262), (338, 368)):
        cv.rect(cx0, 20, cx1, 134, (200, 160, 60))
        for f in range(int(cx0) + 4, int(cx1), 8):
            cv.rect(f, 20, f + 2, 134, (170, 130, 40))
    cv.rect(226, 16, 374, 20, (90, 60, 40))
    # poster
    cv.rect(150, 30, 214, 112, (20, 20, 40))
    rs = random.Random(2021)
    for _ in range(26):
        sx, sy = rs.uniform(154, 210), rs.uniform(34, 96)
        cv.rect(sx, sy, sx + 1, sy + 1, (255, 255, 220))
    cv.ellipse(196, 50, 9, 9, (220, 200, 170))
    cv.poly([(174, 60), (180, 72), (180, 92), (168, 92), (168, 72)], (220, 220, 230))
    cv.poly([(168, 92), (164, 98), (168, 98)], (200, 40, 40))
    cv.poly([(180, 92), (184, 98), (180, 98)], (200, 40, 40))
    cv.poly([(170, 92), (178, 92), (174, 102)], (255, 170, 40))
    cv.text(158, 103, "SPACE", (255, 210, 60), 1.6)
    # bookshelf on the left
    wood(cv, 20, 24, 120, 206, (140, 96, 58), rng, 30)
    cv.rect(26, 30, 114, 202, (70, 44, 26))
    for sy in (82, 140, 200):
        cv.rect(24, sy, 116, sy + 4, (160, 112, 70))
    second = (40, 70, 170) if changed else (190, 40, 40)
    book_row(cv, 28, 82, 44, [(7, (40, 90, 40), 0.9), (9, (200, 170, 60), 1.0), (6, (60, 60, 140), 0.82),
                              (10, second, 0.95), (8, (230, 220, 200), 0.88), (7, (120, 50, 120), 1.0),
                              (9, (60, 120, 140), 0.78)])
    cv.poly([(96, 82), (104, 46), (111, 48), (103, 82)], (200, 120, 40))
    book_row(cv, 28, 140, 44, [(8, (200, 90, 40), 0.86), (8, (40, 40, 40), 1.0), (11, (90, 130, 60), 0.92),
                               (6, (180, 180, 60), 0.8), (9, (40, 80, 150), 0.96), (7, (150, 40, 60), 0.84)])
    cv.rect(88, 120, 110, 140, (230, 230, 230))
    cv.ellipse(99, 128, 7, 7, (30, 30, 30))
    cv.ellipse(99, 128, 2, 2, (200, 200, 200))
    # toys and a boom box on the bottom shelf
    cv.rect(32, 176, 80, 200, (50, 50, 56))
    cv.ellipse(42, 188, 7, 7, (20, 20, 20))
    cv.ellipse(70, 188, 7, 7, (20, 20, 20))
    cv.ellipse(42, 188, 3, 3, (120, 120, 130))
    cv.ellipse(70, 188, 3, 3, (120, 120, 130))
    cv.rect(50, 180, 62, 186, (150, 200, 220))
    cv.line(34, 176, 44, 166, 2, (30, 30, 30))
    cv.line(44, 166, 68, 166, 2, (30, 30, 30))
    cv.line(68, 166, 78, 176, 2, (30, 30, 30))
    cv.rect(86, 182, 108, 200, (220, 200, 40))
    cv.rect(90, 174, 104, 182, (220, 60, 40))
    # TV stand with a CRT television and a VCR
    cv.rect(136, 176, 236, 250, (60, 40, 30))
    cv.rect(140, 210, 232, 246, (40, 28, 20))
    cv.rect(146, 220, 226, 232, (30, 30, 30))
    cv.rect(150, 224, 170, 226, (200, 200, 200))
    cv.text(196, 223, "1200", (80, 230, 90), 1)
    cv.rect(146, 236, 184, 244, (90, 90, 96))
    cv.rect(148, 238, 158, 242, (150, 40, 150))
    cv.rect(146, 110, 226, 176, (50, 50, 54))
    cv.rect(152, 116, 206, 166, (20, 20, 20))
    bars = [(192, 192, 192), (192, 192, 0), (0, 192, 192), (0, 192, 0), (192, 0, 192), (192, 0, 0), (0, 0, 192)]
    for k, col in enumerate(bars):
        cv.rect(154 + k * 7.1, 118, 154 + (k + 1) * 7.1, 152, col)
    cv.rect(154, 152, 204, 164, (20, 20, 60))
    for k in range(3):
        cv.ellipse(216, 126 + k * 12, 3, 3, (120, 120, 120))
    cv.line(166, 110, 154, 92, 1.2, (150, 150, 150))
    cv.line(196, 110, 212, 90, 1.2, (150, 150, 150))
    # bed on the right
    cv.rect(256, 170, 400, 250, (90, 60, 40))
    cv.rect(250, 150, 262, 256, (110, 74, 48))
    cv.rect(262, 176, 400, 236, (70, 110, 170))
    for k in range(268, 400, 18):
        cv.rect(k, 176, k + 6, 236, (90, 130, 190))
    cv.ellipse(292, 178, 26, 10, (240, 240, 236))
    cv.rect(262, 232, 400, 238, (50, 80, 130))
    # sneakers and a ball on the carpet
    for sx, sy in ((74, 252), (98, 262)):
        cv.ellipse(sx + 14, sy + 12, 16, 2.5, (0, 0, 0), 0.25)
        cv.poly([(sx + 2, sy + 8), (sx + 4, sy), (sx + 12, sy), (sx + 16, sy + 3), (sx + 25, sy + 5),
                 (sx + 27, sy + 9), (sx + 2, sy + 9)], (214, 40, 40))
        cv.rect(sx + 1, sy + 8, sx + 28, sy + 12, (244, 244, 240))
        cv.line(sx + 6, sy + 7, sx + 18, sy + 4, 1.2, (250, 250, 250))
        for k in range(3):
            cv.line(sx + 11 + k * 2.5, sy + 1 + k * 0.8, sx + 13 + k * 2.5, sy + 3 + k * 0.8, 0.8, (250, 250, 250))
        cv.rect(sx + 3, sy + 1, sx + 8, sy + 3, (40, 40, 40))
    cv.ellipse(226, 278, 12, 12, (230, 120, 40))
    cv.line(214, 278, 238, 278, 1, (90, 40, 10))
    cv.line(226, 266, 226, 290, 1, (90, 40, 10))
    return (44, 32, 70, 88)


# ---------------------------------------------------------------------------------------------------
# [Level 3] a farm by a lake (the farmhouse loses its chimney)
# ---------------------------------------------------------------------------------------------------
def level3(cv, changed):
    rng = random.Random(303)
    cv.vgrad(0, 0, W, 150, (70, 140, 220), (200, 226, 244))
    cv.ellipse(330, 50, 20, 20, (255, 250, 210))
    cv.ellipse(330, 50, 30, 30, (255, 250, 220), 0.25)
    cloud(cv, 40, 40, 10, (255, 255, 255))
    cloud(cv, 180, 28, 7, (250, 250, 255))
    cloud(cv, 250, 70, 5, (245, 248, 255))
    # mountains
    cv.poly([(0, 130), (60, 72), (110, 110), (170, 60), (240, 118), (300, 84), (360, 120), (400, 96),
             (400, 150), (0, 150)], (120, 140, 170))
    cv.poly([(60, 72), (72, 84), (62, 82), (52, 86)], (240, 244, 250))
    cv.poly([(170, 60), (186, 76), (172, 72), (158, 78)], (240, 244, 250))
    cv.poly([(300, 84), (312, 94), (298, 92), (290, 94)], (240, 244, 250))
    # hills
    cv.poly([(0, 150), (80, 124), (180, 140), (260, 122), (400, 146), (400, 190), (0, 190)], (94, 150, 70))
    cv.poly([(0, 170), (120, 150), (220, 164), (400, 150), (400, 200), (0, 200)], (110, 166, 76))
    # lake with reflections
    cv.vgrad(0, 188, W, 236, (90, 150, 200), (60, 110, 170))
    for _ in range(50):
        x, y = rng.uniform(0, W), rng.uniform(190, 234)
        cv.rect(x, y, x + rng.uniform(6, 22), y + 0.8, (200, 224, 244), 0.5)
    cv.poly([(0, 236), (140, 226), (260, 232), (400, 224), (400, H), (0, H)], (86, 140, 56))
    cv.speckle(0, 232, W, H, (60, 110, 40), 700, rng)
    # forest along the hill
    for k in range(16):
        x = 14 + k * 11 + rng.uniform(-3, 3)
        pine(cv, x, 176 + rng.uniform(-4, 4), 26 + rng.uniform(-4, 6), (40, 96, 50))
    # farmhouse and barn
    cv.rect(250, 140, 300, 176, (236, 226, 200))
    cv.poly([(244, 142), (275, 118), (306, 142)], (150, 50, 40))
    if not changed:
        cv.rect(287, 116, 294, 132, (120, 60, 50))
        cv.rect(286, 114, 295, 117, (90, 40, 34))
        cv.ellipse(291, 110, 3, 2.5, (230, 230, 236), 0.8)
        cv.ellipse(294, 105, 3.5, 3, (236, 236, 240), 0.6)
    cv.rect(258, 150, 268, 160, (120, 180, 220))
    cv.rect(282, 150, 292, 160, (120, 180, 220))
    cv.rect(270, 160, 280, 176, (110, 70, 40))
    cv.rect(312, 146, 356, 178, (176, 44, 36))
    cv.poly([(308, 148), (334, 128), (360, 148)], (90, 80, 80))
    cv.rect(326, 160, 342, 178, (240, 236, 220))
    cv.line(326, 160, 342, 178, 1.2, (176, 44, 36))
    cv.line(342, 160, 326, 178, 1.2, (176, 44, 36))
    # fence
    for k in range(12):
        cv.rect(236 + k * 14, 170, 239 + k * 14, 186, (250, 250, 246))
    cv.rect(236, 174, 396, 176, (250, 250, 246))
    cv.rect(236, 180, 396, 182, (250, 250, 246))
    # a boat on the lake and birds
    cv.poly([(120, 204), (160, 204), (152, 212), (126, 212)], (180, 70, 40))
    cv.line(140, 204, 140, 182, 1.4, (90, 60, 40))
    cv.poly([(141, 184), (158, 202), (141, 202)], (250, 250, 250))
    for bx, by in ((100, 60), (112, 54), (124, 64)):
        cv.line(bx - 4, by - 2, bx, by, 1, (40, 40, 60))
        cv.line(bx, by, bx + 4, by - 2, 1, (40, 40, 60))
    # flowers in the meadow
    rf = random.Random(3031)
    for _ in range(60):
        x, y = rf.uniform(10, 390), rf.uniform(244, 296)
        cv.ellipse(x, y, 1.4, 1.4, rf.choice([(250, 240, 90), (250, 250, 250), (240, 120, 160)]))
    return (276, 98, 306, 134)


# ---------------------------------------------------------------------------------------------------
# [Level 4] the office late at night (one pen is gone from the pen holder)
# ---------------------------------------------------------------------------------------------------
def level4(cv, changed):
    rng = random.Random(404)
    cv.vgrad(0, 0, W, 190, (44, 52, 70), (62, 70, 88))
    cv.speckle(0, 0, W, 190, (30, 36, 50), 600, rng)
    # night window with a city
    cv.rect(260, 18, 384, 120, (16, 20, 44))
    rw = random.Random(4041)
    for k in range(7):
        bx = 262 + k * 18
        top = 60 + rw.uniform(-20, 30)
        cv.rect(bx, top, bx + 16, 120, (30, 34, 60))
        for wy in range(int(top) + 4, 116, 7):
            for wx in range(bx + 3, bx + 14, 5):
                if rw.random() < 0.45:
                    cv.rect(wx, wy, wx + 2, wy + 3, (250, 220, 120))
    cv.ellipse(286, 36, 6, 6, (240, 240, 220))
    cv.frame(256, 14, 388, 124, 4, (90, 96, 110))
    cv.rect(320, 14, 324, 124, (90, 96, 110))
    # wall clock
    cv.ellipse(190, 40, 16, 16, (220, 220, 220))
    cv.ellipse(190, 40, 13, 13, (250, 250, 246))
    cv.line(190, 40, 190, 30, 1.6, (30, 30, 30))
    cv.line(190, 40, 198, 44, 1.6, (30, 30, 30))
    # lamp light on the desk and wall
    cv.poly([(60, 70), (120, 70), (200, 200), (-20, 200)], (255, 230, 160), 0.10)
    # desk
    wood(cv, 0, 188, W, 220, (92, 64, 44), rng)
    cv.rect(0, 188, W, 190, (120, 88, 62))
    cv.rect(0, 220, W, H, (34, 32, 40))  # under the desk: the floor in the dark
    cv.rect(0, 280, W, H, (46, 42, 50))
    cv.rect(0, 220, W, 224, (70, 50, 34))
    # drawer cabinet on the left
    cv.rect(12, 222, 124, H, (84, 58, 40))
    for r in range(3):
        dy = 228 + r * 24
        cv.rect(18, dy, 118, dy + 20, (100, 70, 48))
        cv.rect(18, dy + 18, 118, dy + 20, (70, 48, 32))
        cv.rect(58, dy + 8, 78, dy + 11, (190, 170, 120))
    # cables hanging from the desk, a waste basket and the office chair
    cv.line(300, 224, 296, 262, 1.4, (20, 20, 20))
    cv.line(312, 224, 318, 270, 1.4, (20, 20, 20))
    cv.poly([(330, 250), (372, 250), (366, 296), (336, 296)], (70, 74, 84))
    for k in range(5):
        cv.line(334 + k * 8, 252, 338 + k * 6.5, 294, 0.8, (50, 54, 64))
    cv.ellipse(342, 250, 7, 5, (236, 236, 228))
    cv.ellipse(356, 247, 6, 5, (220, 220, 210))
    cv.rect(176, 226, 244, 272, (28, 40, 80))
    cv.rect(176, 226, 244, 230, (40, 56, 104))
    cv.rect(204, 272, 216, 290, (40, 40, 44))
    cv.rect(170, 290, 250, 296, (40, 40, 44))
    # tower PC on the right, on the floor next to the desk
    cv.rect(330, 130, 386, 188, BEIGE_DARK)
    cv.rect(332, 132, 384, 188, BEIGE)
    for k in range(3):
        cv.rect(338, 138 + k * 10, 378, 145 + k * 10, BEIGE_DARK)
        cv.rect(340, 140 + k * 10, 360, 142 + k * 10, (60, 60, 60))
    cv.ellipse(344, 176, 3, 3, BEIGE_DARK)
    cv.ellipse(360, 176, 1.6, 1.6, (80, 240, 90))
    cv.ellipse(368, 176, 1.6, 1.6, (250, 150, 40))

    def terminal(x0, y0, x1, y1):
        cv.rect(x0, y0, x1, y1, (6, 18, 8))
        lines = ["LOGIN: ROOT", "UPTIME 128 DAYS", "LOAD 0.42", "DISK OK", "MAIL: 3 NEW", "> PING HOST",
                 "REPLY 12 MS"]
        for r, s in enumerate(lines):
            cv.text(x0 + 4, y0 + 4 + r * 8, s, (70, 230, 90), 1)
        cv.rect(x0 + 4, y0 + 4 + 7 * 8, x0 + 8, y0 + 9 + 7 * 8, (70, 230, 90))
        cv.rect(x0, y0, x1, y1, (70, 230, 90), 0.05)

    crt_monitor(cv, 140, 64, 120, 96, terminal)
    # sticky notes on the monitor
    cv.rect(142, 66, 158, 80, (250, 230, 80))
    cv.rect(244, 70, 258, 84, (250, 140, 180))
    keyboard(cv, 140, 192, 120, 20)
    # desk lamp
    cv.ellipse(60, 188, 18, 4, (30, 30, 30))
    cv.line(60, 186, 44, 130, 3, (40, 40, 40))
    cv.line(44, 130, 80, 86, 3, (40, 40, 40))
    cv.poly([(70, 70), (104, 80), (96, 98), (64, 88)], (30, 30, 34))
    cv.poly([(64, 88), (96, 98), (92, 102), (62, 92)], (255, 240, 190))
    # phone
    cv.rect(270, 176, 316, 196, (40, 40, 44))
    cv.rect(268, 168, 318, 176, (30, 30, 32))
    for r in range(3):
        for k in range(3):
            cv.rect(290 + k * 7, 180 + r * 5, 294 + k * 7, 183 + r * 5, (170, 170, 170))
    # papers
    cv.poly([(10, 200), (70, 196), (74, 214), (14, 218)], (230, 230, 222))
    cv.poly([(16, 204), (76, 202), (78, 220), (18, 222)], (244, 244, 238))
    for r in range(4):
        cv.line(24, 208 + r * 3.4, 66, 206 + r * 3.4, 0.7, (150, 150, 160))
    # pen holder with pens: the blue one is missing in the second picture
    cv.rect(96, 160, 118, 190, (60, 80, 110))
    cv.rect(96, 160, 118, 163, (80, 100, 134))
    cv.line(100, 162, 96, 138, 1.6, (210, 40, 40))
    cv.rect(94.6, 136, 97.6, 139, (30, 30, 30))
    if not changed:
        cv.line(107, 162, 108, 132, 1.6, (40, 80, 200))
        cv.rect(106.4, 130, 109.4, 133, (220, 220, 230))
    cv.line(113, 162, 118, 140, 1.8, (30, 30, 30))
    cv.line(103, 162, 102, 146, 2.4, (240, 200, 40))
    # coffee cup
    cv.rect(290, 200, 306, 214, (240, 240, 240))
    cv.frame(305, 203, 312, 211, 2, (240, 240, 240))
    cv.ellipse(298, 200, 8, 2, (90, 50, 30))
    return (96, 122, 120, 166)


# ---------------------------------------------------------------------------------------------------
# [Level 5] a snowy valley at dusk (one small pine on the far ridge is gone)
# ---------------------------------------------------------------------------------------------------
def level5(cv, changed):
    rng = random.Random(505)
    cv.vgrad(0, 0, W, 160, (40, 44, 100), (236, 150, 120))
    rs = random.Random(5051)
    for _ in range(40):
        x, y = rs.uniform(0, W), rs.uniform(0, 60)
        cv.rect(x, y, x + 1, y + 1, (255, 255, 240), rs.uniform(0.4, 0.9))
    cv.ellipse(80, 40, 10, 10, (250, 246, 230))
    cv.ellipse(84, 37, 9, 9, mix((40, 44, 100), (236, 150, 120), 37 / 160))  # crescent
    # far mountains
    cv.poly([(0, 120), (50, 80), (90, 104), (150, 56), (210, 110), (260, 70), (330, 112), (370, 82),
             (400, 100), (400, 160), (0, 160)], (110, 100, 150))
    for px, py in ((50, 80), (150, 56), (260, 70), (370, 82)):
        cv.poly([(px, py), (px + 14, py + 14), (px + 4, py + 11), (px - 6, py + 15), (px - 14, py + 13)],
                (236, 226, 240))
    # far ridge with small pines
    cv.poly([(0, 150), (100, 128), (200, 140), (300, 124), (400, 138), (400, 176), (0, 176)], (180, 180, 210))
    ridge_trees = [(20, 147), (34, 144), (52, 140), (70, 136), (126, 131), (142, 134), (160, 136),
                   (226, 136), (244, 132), (262, 128), (318, 126), (336, 128), (356, 131), (380, 134)]
    for k, (x, y) in enumerate(ridge_trees):
        if changed and k == 8:
            continue
        pine(cv, x, y + 4, 14, (60, 70, 96), (200, 204, 226))
    # snowfield
    cv.poly([(0, 176), (120, 160), (240, 172), (400, 158), (400, H), (0, H)], (226, 228, 244))
    cv.poly([(0, 230), (160, 212), (300, 224), (400, 214), (400, H), (0, H)], (240, 242, 252))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(180, 296)
        cv.rect(x, y, x + rng.uniform(10, 40), y + 0.8, (190, 196, 226), 0.6)
    # cabin with lit windows and smoke
    cv.rect(170, 186, 236, 224, (110, 70, 46))
    for r in range(6):
        cv.rect(170, 188 + r * 6, 236, 189 + r * 6, (80, 50, 32))
    cv.poly([(162, 190), (203, 160), (244, 190)], (250, 250, 255))
    cv.rect(222, 164, 230, 180, (90, 60, 50))
    cv.ellipse(228, 156, 4, 3, (200, 196, 210), 0.7)
    cv.ellipse(232, 148, 5, 4, (200, 196, 210), 0.5)
    cv.ellipse(238, 138, 6, 5, (200, 196, 210), 0.3)
    cv.rect(178, 198, 192, 210, (250, 200, 90))
    cv.rect(214, 198, 228, 210, (250, 200, 90))
    cv.rect(184, 198, 186, 210, (110, 70, 46))
    cv.rect(220, 198, 222, 210, (110, 70, 46))
    cv.rect(196, 202, 210, 224, (70, 44, 30))
    # near pines
    for x, y, h in ((30, 250, 70), (70, 262, 56), (110, 244, 44), (300, 246, 60), (340, 262, 78),
                    (378, 240, 50)):
        pine(cv, x, y, h, (34, 70, 60), (236, 240, 250))
    # snowman
    cv.ellipse(270, 262, 11, 10, (250, 250, 255))
    cv.ellipse(270, 246, 8, 7, (250, 250, 255))
    cv.rect(266, 252, 274, 254, (200, 40, 40))
    cv.ellipse(268, 245, 0.9, 0.9, (20, 20, 20))
    cv.ellipse(273, 245, 0.9, 0.9, (20, 20, 20))
    cv.poly([(270, 247), (276, 248), (270, 249)], (240, 120, 30))
    cv.rect(264, 236, 276, 238, (30, 30, 30))
    cv.rect(266, 228, 274, 237, (30, 30, 30))
    # footsteps to the door
    for k in range(8):
        fx, fy = 203 + k * 8 + (k % 2) * 3, 230 + k * 7
        cv.ellipse(fx, fy, 1.8, 1.1, (180, 186, 216))
    return (232, 114, 256, 142)


LEVELS = [level1, level2, level3, level4, level5]


# ---------------------------------------------------------------------------------------------------
# [Tap markers] as text pixel art: the check mark on a find and the cross of a miss
# ---------------------------------------------------------------------------------------------------
def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke_art(size, segments, width, fill, light):
    """Rows of palette letters: strokes of `fill` with a black rim and a lighter upper-left edge."""
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = min(seg_dist(x + 0.5, y + 0.5, *seg) for seg in segments)
            dl = min(seg_dist(x - 0.5, y - 0.5, *seg) for seg in segments)
            if d < width / 2:
                row += light if dl >= width / 2 - 0.2 else fill
            elif d < width / 2 + 1.3:
                row += "k"
            else:
                row += "."
        rows.append(row)
    return rows


TROPHY = [
    "......kkkkkkkkkkkk......",
    "....kkYyyyyyyyyyyakk....",
    "..kkkkYyyyyyyyyyyakkkk..",
    ".k.yykYyywyyyyyyyak.aak.",
    "k.y..kYywyyyyyyyyakk..ak",
    "k.y..kYywyyyyyyyyak...ak",
    "k.y..kYywyyyyyyyyak...ak",
    "k..y.kYyyyyyyyyyyak..ak.",
    ".k..ykkYyyyyyyyyakkaak..",
    "..kk..kYyyyyyyyyak..kk..",
    "....kkkkYyyyyyyakkkk....",
    "........kYyyyyak........",
    ".........kYyyak.........",
    "..........kYak..........",
    "..........kYak..........",
    "..........kYak..........",
    ".........kYyyak.........",
    "........kYyyyyak........",
    "......kkkkkkkkkkkk......",
    "......kAAAAAAAAAAk......",
    "......kAAyAyyAyAAk......",
    "......kAAAAAAAAAAk......",
    "....kkkkkkkkkkkkkkkk....",
    "........................",
]


def marker_atlas():
    return {
        "palette": {"k": "#202020", "r": "#e02020", "R": "#ff8080", "g": "#20b030", "G": "#90f090",
                    "y": "#ffd030", "Y": "#fff0a0", "a": "#c08a10", "w": "#ffffff", "A": "#7a4a20"},
        "pixels": {
            "trophy": TROPHY,
            "cross": stroke_art(24, [(5, 5, 19, 19), (19, 5, 5, 19)], 4.6, "r", "R"),
            "check": stroke_art(32, [(5, 17, 12, 25), (12, 25, 27, 6)], 5.6, "g", "G"),
        },
    }


# ---------------------------------------------------------------------------------------------------
# [Output]
# ---------------------------------------------------------------------------------------------------
def write_png(path, w, h, rgb):
    raw = bytearray()
    stride = w * 3
    for y in range(h):
        raw.append(0)
        raw += rgb[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def changed_box(a, b):
    """The smallest box (x0, y0, x1, y1), upper edges excluded, that holds every differing pixel."""
    x0 = y0 = 10 ** 9
    x1 = y1 = -1
    for i in range(0, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            p = i // 3
            x, y = p % W, p // W
            x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x + 1), max(y1, y + 1)
    return None if x1 < 0 else (x0, y0, x1, y1)


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


MIN_HIT = 51  # a finger's width (48 dp) in picture pixels, with room for the page, where the window is drawn at 0.96


def grown(box):
    """The hit area about the change, at least a finger wide and high, inside the picture."""
    x0, y0, x1, y1 = box

    def axis(a, b, size):
        if b - a >= MIN_HIT:
            return a, b
        extra = MIN_HIT - (b - a)
        a = max(0, min(size - MIN_HIT, a - extra // 2))
        return a, a + MIN_HIT

    x0, x1 = axis(x0, x1, W)
    y0, y1 = axis(y0, y1, H)
    return x0, y0, x1, y1


def level_template(n, box):
    x0, y0, x1, y1 = grown(box)

    def picture(name, side):
        return {"name": name, "rect": {"preset": "top-left", "pos": [side * (W + GAP), 0], "size": [W, H]},
                "components": [{"type": "Image", "sprite": f"MiniGameMirrapix/Level{n}_{'AB'[side]}/picture",
                                "raycastTarget": False}]}

    right = picture("pictureB", 1)
    # The hit area covers its box of the second picture, grown to a finger's size around the change; a box
    # collider on a UI node covers its rectangle.
    right["children"] = [{"name": "difference", "rect": {"preset": "top-left", "pos": [x0, y0],
                                                         "size": [x1 - x0, y1 - y0]},
                          "components": [{"type": "BoxCollider2D"}]}]
    return {"rect": {"preset": "center", "size": [2 * W + GAP, H]},
            "children": [picture("pictureA", 0), right]}


def main():
    os.makedirs(ATLAS_DIR, exist_ok=True)
    os.makedirs(LEVEL_DIR, exist_ok=True)
    for n, paint in enumerate(LEVELS, start=1):
        pictures = []
        box = None
        for changed in (False, True):
            cv = Canvas()
            box = paint(cv, changed)
            pictures.append(cv.pixels())
        diff = changed_box(*pictures)
        if diff is None:
            sys.exit(f"level {n}: the two pictures are the same")
        if not (box[0] <= diff[0] and box[1] <= diff[1] and diff[2] <= box[2] and diff[3] <= box[3]):
            sys.exit(f"level {n}: the pictures differ in {diff}, outside the hit area {box}")
        for side, rgb in zip("AB", pictures):
            write_png(f"{ATLAS_DIR}/Level{n}_{side}.png", W, H, rgb)
            write_json(f"{ATLAS_DIR}/Level{n}_{side}.json", {"rects": {"picture": [0, 0, W, H]}})
        write_json(f"{LEVEL_DIR}/{n}.json", level_template(n, box))
        print(f"level {n}: change {diff}, hit area {box}")
    write_json("assets/SpriteAtlas/MiniGameMirrapix.json", marker_atlas())


if __name__ == "__main__":
    main()
