#!/usr/bin/env python3
"""Draws the desktop's icons, the processors' pictures, the server's dialog icons and the mine sweeper's
tiles as text pixel art.

Writes assets/SpriteAtlas/Icons.json, assets/SpriteAtlas/Hardware.json, assets/SpriteAtlas/Errors.json,
assets/SpriteAtlas/MineSweeper.json and assets/SpriteAtlas/TimeLapse.json (the clock of the time-lapse) (palette + pixel rows, the form the engine reads). Run from the repository
root after changing a picture: python3 tools/pixel_art.py
"""
import json
import os

PALETTE = {
    "k": "#000000", "g": "#808080", "s": "#c0c0c0", "w": "#ffffff", "n": "#000080", "b": "#0000ff",
    "c": "#00a0a0", "C": "#40e0e0", "G": "#00c000", "D": "#006000", "r": "#e00000", "R": "#800000",
    "y": "#ffd800", "Y": "#c09000", "o": "#ff8000", "e": "#e8dcb8", "E": "#b8a878", "m": "#ff40ff",
    "p": "#8000c0", "a": "#d4a020", "A": "#8a6410", "t": "#303030", "l": "#a0c8ff",
    "X": "#ff0000", "F": "#008000", "T": "#008080", "Q": "#ffff00",
}

FONT = {  # 3x5 letters for the processors' markings
    "P": ["ww.", "w.w", "ww.", "w..", "w.."], "K": ["w.w", "ww.", "w..", "ww.", "w.w"],
    "5": ["www", "w..", "ww.", "..w", "ww."], "C": [".ww", "w..", "w..", "w..", ".ww"],
    "x": ["...", "w.w", ".w.", "w.w", "..."], "M": ["w.w", "www", "www", "w.w", "w.w"],
    "1": [".w.", "ww.", ".w.", ".w.", "www"], "3": ["ww.", "..w", ".w.", "..w", "ww."],
    "6": [".ww", "w..", "ww.", "w.w", ".w."], "9": [".w.", "w.w", ".ww", "..w", "ww."],
    "0": [".w.", "w.w", "w.w", "w.w", ".w."], "A": [".w.", "w.w", "www", "w.w", "w.w"],
    "R": ["ww.", "w.w", "ww.", "w.w", "w.w"], "D": ["ww.", "w.w", "w.w", "w.w", "ww."],
    "X": ["w.w", "w.w", ".w.", "w.w", "w.w"],
}


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def box(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def bevel(self, x0, y0, x1, y1, face="s", light="w", dark="g", edge="k"):
        self.fill(x0, y0, x1, y1, face)
        for x in range(x0, x1 + 1):
            self.put(x, y0, light)
            self.put(x, y1, edge)
        for y in range(y0, y1 + 1):
            self.put(x0, y, light)
            self.put(x1, y, edge)
        for x in range(x0 + 1, x1):
            self.put(x, y1 - 1, dark)
        for y in range(y0 + 1, y1):
            self.put(x1 - 1, y, dark)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5:
                    self.put(x, y, c)

    def text(self, x, y, s, c):
        for ch in s:
            for dy, row in enumerate(FONT[ch]):
                for dx, v in enumerate(row):
                    if v == "w":
                        self.put(x + dx, y + dy, c)
            x += 4

    def rows(self):
        return ["".join(r) for r in self.px]


def my_computer():
    p = Pic(32, 32)
    p.bevel(4, 2, 27, 21, face="e", light="w", dark="E")   # monitor case
    p.fill(7, 5, 24, 17, "k")
    p.fill(8, 6, 23, 16, "c")                              # screen
    p.fill(9, 7, 14, 8, "C")
    p.line(9, 10, 19, 10, "C")
    p.line(9, 12, 16, 12, "C")
    p.put(24, 19, "G")
    p.fill(12, 22, 19, 23, "E")                            # neck
    p.bevel(2, 24, 29, 29, face="e", light="w", dark="E")  # keyboard
    for x in range(4, 28, 3):
        p.put(x, 26, "g")
        p.put(x + 1, 27, "g")
    return p


def my_documents():
    p = Pic(32, 32)
    p.fill(3, 8, 13, 10, "Y")                              # folder tab
    p.box(3, 8, 13, 10, "k")
    p.fill(3, 10, 28, 27, "y")
    p.box(3, 10, 28, 27, "k")
    p.fill(8, 4, 25, 18, "w")                              # a page sticking out
    p.box(8, 4, 25, 18, "k")
    for y in (7, 9, 11, 13):
        p.line(10, y, 23, y, "b")
    p.fill(4, 15, 27, 26, "y")
    p.line(3, 14, 28, 14, "k")
    p.line(4, 15, 27, 15, "w")
    p.line(4, 26, 27, 26, "Y")
    return p


def recycle_bin():
    p = Pic(32, 32)
    p.fill(7, 4, 24, 6, "s")                               # lid
    p.box(7, 4, 24, 6, "k")
    p.fill(13, 2, 18, 3, "g")
    p.box(13, 2, 18, 4, "k")
    p.fill(8, 7, 23, 28, "s")
    p.box(8, 7, 23, 28, "k")
    for x in (11, 15, 19):                                 # ribs
        p.line(x, 9, x, 26, "g")
        p.line(x + 1, 9, x + 1, 26, "w")
    p.line(9, 27, 22, 27, "g")
    p.fill(12, 14, 19, 19, "G")                            # the arrows sign
    p.box(12, 14, 19, 19, "D")
    return p


def server():
    p = Pic(32, 32)
    p.bevel(8, 1, 23, 30, face="s")                        # tower
    for y in (4, 9):                                       # drive bays
        p.fill(10, y, 21, y + 3, "g")
        p.box(10, y, 21, y + 3, "k")
        p.line(12, y + 2, 19, y + 2, "t")
    p.fill(10, 14, 21, 15, "t")                            # floppy slot
    p.line(13, 14, 18, 14, "k")
    p.put(11, 19, "G")
    p.put(12, 19, "G")
    p.put(11, 21, "o")
    p.put(12, 21, "o")
    p.disc(19, 20, 2, "g")                                 # power button
    p.put(19, 20, "w")
    for y in range(24, 28, 2):                             # vents
        p.line(11, y, 20, y, "g")
    return p


def bugrush():
    p = Pic(32, 32)
    p.fill(1, 3, 30, 27, "s")                              # an error window behind the bug
    p.box(1, 3, 30, 27, "k")
    p.fill(2, 4, 29, 7, "n")
    p.fill(26, 5, 28, 6, "s")
    p.disc(16, 18, 7, "r")                                 # the bug's shell
    p.line(16, 11, 16, 25, "k")
    p.disc(16, 10, 3, "k")                                 # head
    p.put(15, 9, "w")
    p.put(17, 9, "w")
    p.line(14, 7, 12, 5, "k")
    p.line(18, 7, 20, 5, "k")
    for y in (14, 18, 22):                                 # legs
        p.line(9, y, 5, y + 1, "k")
        p.line(23, y, 27, y + 1, "k")
    p.put(13, 16, "k")
    p.put(19, 19, "k")
    p.put(12, 21, "k")
    p.put(20, 15, "k")
    return p


def hardware_shop():
    p = Pic(32, 32)
    p.fill(3, 12, 28, 29, "e")                             # shop front
    p.box(3, 12, 28, 29, "k")
    for x in range(2, 30):                                 # striped awning
        c = "r" if (x // 4) % 2 == 0 else "w"
        p.line(x, 5, x, 10, c)
    p.line(2, 4, 29, 4, "k")
    p.line(2, 11, 29, 11, "k")
    for x in range(2, 30, 4):
        p.put(x + 1, 11, "R")
    p.fill(6, 15, 17, 24, "l")                             # window with a chip on show
    p.box(6, 15, 17, 24, "k")
    p.fill(9, 18, 14, 21, "t")
    for x in (9, 11, 13):
        p.put(x, 17, "a")
        p.put(x + 1, 22, "a")
    p.fill(20, 15, 25, 28, "A")                            # door
    p.box(20, 15, 25, 28, "k")
    p.put(24, 22, "y")
    return p


def block_puzzle():
    p = Pic(32, 32)
    p.fill(2, 2, 29, 29, "t")
    p.box(2, 2, 29, 29, "k")
    cells = {(0, 0): "r", (1, 0): "r", (2, 0): "r", (0, 1): "y", (0, 2): "y", (1, 2): "y",
             (2, 1): "b", (3, 1): "b", (3, 2): "b", (3, 3): "b", (1, 3): "G", (2, 3): "G", (2, 2): "G",
             (0, 3): "o", (3, 0): "m"}
    for (cx, cy), c in cells.items():
        x, y = 4 + cx * 6, 4 + cy * 6
        p.fill(x, y, x + 5, y + 5, c)
        p.line(x, y, x + 4, y, "w")
        p.line(x, y, x, y + 4, "w")
        p.line(x + 5, y + 1, x + 5, y + 5, "k")
        p.line(x + 1, y + 5, x + 5, y + 5, "k")
    return p


def mine_sweeper():
    p = Pic(32, 32)
    p.bevel(1, 1, 30, 30, face="s")
    p.line(16, 4, 16, 27, "k")                             # spikes
    p.line(5, 16, 27, 16, "k")
    p.line(8, 8, 24, 24, "k")
    p.line(24, 8, 8, 24, "k")
    p.disc(16, 16, 7, "k")
    p.fill(12, 12, 14, 14, "w")                            # shine
    p.put(13, 13, "s")
    return p


def freecell():
    p = Pic(32, 32)
    for i, (x, y) in enumerate(((3, 6), (9, 3), (15, 7))):
        p.fill(x, y, x + 12, y + 18, "w")
        p.box(x, y, x + 12, y + 18, "k")
        suit = "r" if i != 1 else "k"
        p.put(x + 2, y + 2, suit)
        p.put(x + 2, y + 3, suit)
    p.fill(18, 12, 24, 18, "r")                            # a heart on the front card
    p.put(18, 12, "w")
    p.put(21, 12, "w")
    p.put(24, 12, "w")
    p.line(18, 18, 19, 18, "w")
    p.line(23, 18, 24, 18, "w")
    p.put(18, 17, "w")
    p.put(24, 17, "w")
    p.line(19, 20, 23, 20, "r")
    p.line(20, 21, 22, 21, "r")
    p.put(21, 22, "r")
    p.fill(18, 19, 24, 19, "r")
    p.fill(4, 26, 27, 28, "G")                             # the green table
    return p


def spot_difference():
    p = Pic(32, 32)
    for x0, sun in ((1, True), (16, False)):
        p.fill(x0, 4, x0 + 14, 20, "l")
        p.box(x0, 4, x0 + 14, 20, "k")
        p.fill(x0 + 1, 15, x0 + 13, 19, "G")
        p.fill(x0 + 4, 11, x0 + 8, 15, "r")                # a little house
        p.line(x0 + 3, 11, x0 + 6, 8, "R")
        p.line(x0 + 9, 11, x0 + 6, 8, "R")
        if sun:
            p.disc(x0 + 11, 7, 1, "y")
    p.disc(22, 24, 4, "k")                                 # magnifier
    p.disc(22, 24, 3, "C")
    p.put(21, 23, "w")
    p.line(25, 27, 29, 31, "A")
    p.line(26, 27, 30, 31, "A")
    return p


def taskbar_server():
    p = Pic(16, 16)
    p.bevel(4, 0, 11, 15, face="s")
    p.fill(5, 2, 10, 3, "g")
    p.fill(5, 5, 10, 6, "g")
    p.put(6, 9, "G")
    p.put(7, 12, "g")
    return p


def arrow(direction):
    """A fat yellow arrow pointing the given way, 24x24."""
    p = Pic(24, 24)
    body = [(x, y) for y in range(24) for x in range(24)
            if (y < 12 and abs(x - 11.5) <= y + 0.5 - 1) or (y >= 12 and 7 <= x <= 16 and y <= 22)]
    for x, y in body:
        p.put(x, y, "y")
    # outline
    grid = [row[:] for row in p.px]
    for y in range(24):
        for x in range(24):
            if grid[y][x] == ".":
                near = any(0 <= x + dx < 24 and 0 <= y + dy < 24 and grid[y + dy][x + dx] == "y"
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if near:
                    p.put(x, y, "k")
    rows = p.rows()  # points up
    if direction == "down":
        rows = rows[::-1]
    elif direction == "left":
        rows = ["".join(rows[y][x] for y in range(24)) for x in range(24)]
    elif direction == "right":
        rows = ["".join(rows[y][x] for y in range(24))[::-1] for x in range(24)]
    return rows


def cpu(die, label_lines, ceramic="s", pins="a", mark=None):
    """A 48x48 socket-7 style processor seen from above, with its markings."""
    p = Pic(48, 48)
    p.fill(3, 3, 44, 44, ceramic)
    p.box(3, 3, 44, 44, "k")
    p.line(4, 4, 43, 4, "w")
    p.line(4, 4, 4, 43, "w")
    for i in range(6, 42, 3):                              # pins around the edge
        p.put(i, 1, pins)
        p.put(i, 2, pins)
        p.put(i, 45, pins)
        p.put(i, 46, pins)
        p.put(1, i, pins)
        p.put(2, i, pins)
        p.put(45, i, pins)
        p.put(46, i, pins)
    p.fill(5, 5, 8, 8, "g")                                # the notched corner
    p.fill(13, 10, 34, 37, "t")                            # heat spreader
    p.box(13, 10, 34, 37, "k")
    p.fill(16, 13, 31, 34, die)
    y = 24 - (len(label_lines) * 7 - 2) // 2
    for text, colour in label_lines:
        p.text(24 - (len(text) * 4 - 1) // 2, y, text, colour)
        y += 7
    if mark:
        p.fill(38, 38, 41, 41, mark)
    return p


def cpu_blank():
    """The shop's picture for a processor the table does not know: a bare socket."""
    p = Pic(48, 48)
    p.fill(3, 3, 44, 44, "e")
    p.box(3, 3, 44, 44, "k")
    for y in range(7, 41, 3):
        for x in range(7, 41, 3):
            if not (16 <= x <= 31 and 16 <= y <= 31):
                p.put(x, y, "t")
    p.fill(18, 18, 29, 29, "E")
    p.box(18, 18, 29, 29, "g")
    return p


def memory_stick():
    p = Pic(48, 24)
    p.fill(1, 3, 46, 17, "D")
    p.box(1, 3, 46, 17, "k")
    p.fill(23, 15, 24, 17, ".")                            # the key notch
    for x in range(4, 44, 10):                             # memory chips
        p.fill(x, 6, x + 6, 12, "t")
        p.box(x, 6, x + 6, 12, "k")
    for x in range(3, 45, 2):                              # gold contacts
        if not 22 <= x <= 25:
            p.line(x, 18, x, 21, "a")
    return p


def mainboard():
    """A Socket 7 board seen from above: the socket, two memory slots, the chipset and the card slots."""
    p = Pic(64, 48)
    p.fill(1, 1, 62, 46, "D")
    p.box(1, 1, 62, 46, "k")
    for x, y in ((3, 3), (60, 3), (3, 44), (60, 44)):     # screw holes
        p.put(x, y, "s")
    p.fill(6, 5, 25, 24, "e")                              # the processor socket
    p.box(6, 5, 25, 24, "k")
    for y in range(8, 23, 2):
        for x in range(9, 24, 2):
            p.put(x, y, "E")
    p.fill(20, 20, 24, 23, "s")                            # its lever
    for y in (6, 10):                                      # two memory slots
        p.fill(30, y, 58, y + 2, "t")
        p.line(31, y + 1, 57, y + 1, "s")
    p.fill(32, 17, 41, 25, "t")                            # the chipset
    p.box(32, 17, 41, 25, "g")
    p.fill(46, 17, 53, 22, "t")                            # the BIOS chip with its label
    p.fill(47, 18, 52, 21, "w")
    for y in (31, 36, 41):                                 # card slots
        p.fill(8, y, 50, y + 2, "w")
        p.line(9, y + 1, 49, y + 1, "g")
    for x in range(54, 60, 2):                             # capacitors
        p.disc(x, 32, 1, "b")
    return p


# Clock hands of the time-lapse, one picture per twelfth of a turn, drawn over the face.
def clock_face():
    p = Pic(48, 48)
    p.disc(23.5, 23.5, 22.5, "k")
    p.disc(23.5, 23.5, 20.5, "w")
    import math
    for i in range(12):
        a = math.pi * 2 * i / 12
        r0, r1 = (16, 19) if i % 3 else (14, 19)
        p.line(round(23.5 + math.sin(a) * r0), round(23.5 - math.cos(a) * r0),
               round(23.5 + math.sin(a) * r1), round(23.5 - math.cos(a) * r1), "k")
    return p


def clock_hand(step, length, colour, thick):
    import math
    p = Pic(48, 48)
    a = math.pi * 2 * step / 12
    for dx, dy in ((0, 0),) + (((1, 0), (0, 1), (1, 1)) if thick else ()):
        p.line(23 + dx, 23 + dy, round(23 + math.sin(a) * length) + dx, round(23 - math.cos(a) * length) + dy,
               colour)
    p.fill(22, 22, 25, 25, "r")
    return p


# --- The mine sweeper: 16x16 tiles in the era's grey, the numbers in their classic colours ---------------

TILE_DIGITS = {  # 8x10, two-pixel strokes
    1: ["...XX...", "..XXX...", ".XXXX...", "...XX...", "...XX...",
        "...XX...", "...XX...", "...XX...", ".XXXXXX.", ".XXXXXX."],
    2: [".XXXXXX.", "XXX..XXX", ".....XXX", "....XXX.", "...XXX..",
        "..XXX...", ".XXX....", "XXX.....", "XXXXXXXX", "XXXXXXXX"],
    3: ["XXXXXXX.", "XXXXXXXX", "......XX", "......XX", "..XXXXX.",
        "..XXXXX.", "......XX", "......XX", "XXXXXXXX", "XXXXXXX."],
    4: ["..XX.XX.", "..XX.XX.", ".XX..XX.", ".XX..XX.", "XXXXXXXX",
        "XXXXXXXX", ".....XX.", ".....XX.", ".....XX.", ".....XX."],
    5: ["XXXXXXXX", "XXXXXXXX", "XX......", "XX......", "XXXXXXX.",
        "XXXXXXXX", "......XX", "......XX", "XXXXXXXX", "XXXXXXX."],
    6: [".XXXXXX.", "XXXXXXX.", "XX......", "XX......", "XXXXXXX.",
        "XXXXXXXX", "XX....XX", "XX....XX", "XXXXXXXX", ".XXXXXX."],
    7: ["XXXXXXXX", "XXXXXXXX", "......XX", ".....XX.", "....XX..",
        "...XX...", "...XX...", "..XX....", "..XX....", "..XX...."],
    8: [".XXXXXX.", "XXXXXXXX", "XX....XX", "XX....XX", ".XXXXXX.",
        ".XXXXXX.", "XX....XX", "XX....XX", "XXXXXXXX", ".XXXXXX."],
}
NUMBER_COLOURS = {1: "b", 2: "F", 3: "X", 4: "n", 5: "R", 6: "T", 7: "k", 8: "g"}


def tile_covered():
    """A raised square: two light lines top and left, two shadow lines bottom and right."""
    p = Pic(16, 16)
    for y in range(16):
        for x in range(16):
            light, dark = x < 2 or y < 2, x > 13 or y > 13
            if light and dark:
                c = "w" if x + y < 15 else "g"
            else:
                c = "w" if light else "g" if dark else "s"
            p.put(x, y, c)
    return p


def tile_open(face="s"):
    """An uncovered square: flat, with the one-pixel grid line along its top and left."""
    p = Pic(16, 16)
    p.fill(0, 0, 15, 15, face)
    p.line(0, 0, 15, 0, "g")
    p.line(0, 0, 0, 15, "g")
    return p


def tile_number(n):
    p = tile_open()
    for dy, row in enumerate(TILE_DIGITS[n]):
        for dx, v in enumerate(row):
            if v == "X":
                p.put(4 + dx, 3 + dy, NUMBER_COLOURS[n])
    return p


def draw_mine(p, cx, cy):
    p.line(cx, cy - 6, cx, cy + 6, "k")                    # spikes
    p.line(cx - 6, cy, cx + 6, cy, "k")
    for dx, dy in ((-4, -4), (4, -4), (-4, 4), (4, 4)):
        p.put(cx + dx, cy + dy, "k")
    p.disc(cx, cy, 4, "k")
    p.fill(cx - 2, cy - 2, cx - 1, cy - 1, "w")            # shine


def tile_mine(exploded=False):
    p = tile_open("X" if exploded else "s")
    draw_mine(p, 8, 8)
    return p


def draw_flag(p, ox, oy):
    p.line(ox + 8, oy + 3, ox + 8, oy + 10, "k")           # pole
    for y, x0 in ((3, 6), (4, 4), (5, 3), (6, 4), (7, 6)):
        p.fill(ox + x0, oy + y, ox + 7, oy + y, "X")
    p.fill(ox + 6, oy + 11, ox + 10, oy + 11, "k")         # foot
    p.fill(ox + 4, oy + 12, ox + 12, oy + 13, "k")


def tile_flag():
    p = tile_covered()
    draw_flag(p, 0, 0)
    return p


def face(mood):
    """The 17x17 face on the restart button: playing, lost or won."""
    p = Pic(17, 17)
    p.disc(8, 8, 7.7, "k")
    p.disc(8, 8, 6.7, "Q")
    if mood == "lost":
        for ex in (5, 10):                                 # crossed-out eyes
            p.line(ex, 5, ex + 2, 7, "k")
            p.line(ex + 2, 5, ex, 7, "k")
        p.line(6, 11, 10, 11, "k")                         # frown
        p.put(5, 12, "k")
        p.put(11, 12, "k")
    else:
        if mood == "won":                                  # sunglasses
            p.line(3, 6, 13, 6, "k")
            p.fill(4, 6, 7, 8, "k")
            p.fill(9, 6, 12, 8, "k")
            p.put(2, 5, "k")
            p.put(14, 5, "k")
        else:
            p.fill(5, 5, 6, 6, "k")
            p.fill(10, 5, 11, 6, "k")
        p.put(4, 10, "k")                                  # smile
        p.put(12, 10, "k")
        p.put(5, 11, "k")
        p.put(11, 11, "k")
        p.line(6, 12, 10, 12, "k")
    return p


def tool_sweep():
    """The sweep switch's picture: a spade."""
    p = Pic(16, 16)
    p.fill(5, 0, 10, 0, "k")                               # D-grip
    p.put(4, 1, "k")
    p.fill(5, 1, 10, 1, "A")
    p.put(11, 1, "k")
    for x, c in ((4, "k"), (5, "A"), (6, "A"), (9, "A"), (10, "A"), (11, "k")):
        p.put(x, 2, c)
    for x, c in ((5, "k"), (6, "k"), (7, "A"), (8, "A"), (9, "k"), (10, "k")):
        p.put(x, 3, c)
    for y in range(4, 8):                                  # shaft
        p.put(6, y, "k")
        p.fill(7, y, 8, y, "A")
        p.put(9, y, "k")
    p.fill(4, 8, 11, 8, "k")                               # blade
    for y in range(9, 13):
        p.put(4, y, "k")
        p.fill(5, y, 10, y, "s")
        p.put(5, y, "w")
        p.put(11, y, "k")
    p.put(5, 13, "k")
    p.fill(6, 13, 9, 13, "s")
    p.put(10, 13, "k")
    p.put(6, 14, "k")
    p.fill(7, 14, 8, 14, "s")
    p.put(9, 14, "k")
    p.fill(7, 15, 8, 15, "k")
    return p


def tool_flag():
    p = Pic(16, 16)
    draw_flag(p, 0, 0)
    return p


def hourglass():
    p = Pic(16, 16)
    p.fill(3, 0, 12, 1, "A")
    p.fill(3, 14, 12, 15, "A")
    for y in range(2, 14):
        half = abs(y - 7.5)
        w = int(half * 0.8) + 1
        p.put(7 - w, y, "k")
        p.put(8 + w, y, "k")
        if y > 8:                                          # the sand that has run down
            p.fill(8 - w, y, 7 + w, y, "y")
        elif 4 <= y <= 6:
            p.fill(8 - w, y, 7 + w, y, "y")
    p.line(7, 7, 7, 9, "y")
    return p


def blast():
    """The explosion panel's picture: a mine in a burst of fire, 24x24."""
    import math
    p = Pic(24, 24)
    for i in range(16):
        a = i * math.pi / 8
        r = 11.5 if i % 2 == 0 else 7.5
        p.line(12, 12, round(12 + r * math.cos(a)), round(12 + r * math.sin(a)), "o")
        p.line(12, 12, round(12 + (r - 2) * math.cos(a)), round(12 + (r - 2) * math.sin(a)), "y")
    p.disc(12, 12, 7, "o")
    p.disc(12, 12, 6, "y")
    draw_mine(p, 12, 12)
    return p


def doubled(p):
    """The picture with every pixel drawn as two by two."""
    q = Pic(p.w * 2, p.h * 2)
    for y in range(q.h):
        for x in range(q.w):
            q.put(x, y, p.px[y // 2][x // 2])
    return q


def mine_sweeper_atlas():
    # The tiles are stored at the size they fill on the reference screen (32 pixels a cell), so that the
    # hundred tiles of a board are copied there without scaling.
    pics = {"tile_unknown": doubled(tile_covered()), "tile_empty": doubled(tile_open()),
            "tile_mine": doubled(tile_mine()), "tile_exploded": doubled(tile_mine(exploded=True)),
            "tile_flag": doubled(tile_flag())}
    for n in range(1, 9):
        pics["tile_num%d" % n] = doubled(tile_number(n))
    for mood in ("playing", "lost", "won"):
        pics["face_" + mood] = face(mood)
    pics["tool_sweep"] = tool_sweep()
    pics["tool_flag"] = tool_flag()
    pics["hourglass"] = hourglass()
    pics["blast"] = blast()
    return {name: pic.rows() for name, pic in pics.items()}




def error_stop():  # a red disc with a white cross: a fault that stops something
    p = Pic(32, 32)
    p.disc(15.5, 15.5, 14, "k")
    p.disc(15.5, 15.5, 13, "r")
    p.disc(13.5, 12.5, 6, "o")
    p.disc(15.5, 15.5, 11, "r")
    for d in range(-6, 7):
        for t in (0, 1):
            p.put(15 + d + t, 15 + d, "w")
            p.put(16 - d - t + 1, 15 + d, "w")
    return p


def error_warning():  # a yellow triangle with an exclamation mark
    p = Pic(32, 32)
    for y in range(3, 29):
        half = (y - 3) * 14 / 25
        for x in range(32):
            if abs(x - 15.5) <= half + 0.6:
                p.put(x, y, "k")
            if abs(x - 15.5) <= half - 0.9 and y < 28:
                p.put(x, y, "y")
    p.fill(14, 10, 17, 20, "k")
    p.fill(14, 23, 17, 25, "k")
    return p


def error_info():  # a white speech disc with a blue i
    p = Pic(32, 32)
    p.disc(15.5, 14.5, 13, "k")
    p.disc(15.5, 14.5, 12, "w")
    p.line(7, 24, 4, 30, "k")
    p.line(8, 24, 5, 30, "k")
    p.line(5, 29, 12, 25, "k")
    p.fill(14, 6, 17, 9, "b")
    p.fill(12, 12, 17, 13, "b")
    p.fill(14, 12, 17, 22, "b")
    p.fill(12, 21, 19, 22, "b")
    return p


def error_drive():  # a CD-ROM drive with a disc half in it and a warning light
    p = Pic(32, 32)
    p.bevel(1, 10, 30, 23, face="s")
    p.fill(4, 14, 22, 15, "g")
    p.fill(4, 16, 22, 16, "k")
    p.fill(25, 14, 27, 15, "G")
    p.fill(25, 18, 27, 19, "r")
    p.disc(13, 6, 7, "k")
    p.disc(13, 6, 6, "l")
    p.disc(11, 4, 2, "w")
    p.disc(13, 6, 1, "k")
    p.fill(3, 13, 23, 13, "k")
    return p


def state_starting():  # an hourglass
    p = Pic(16, 16)
    p.fill(3, 1, 12, 2, "n")
    p.fill(3, 13, 12, 14, "n")
    for y in range(3, 13):
        w = abs(y - 7.5) * 0.9 + 0.6
        for x in range(16):
            if abs(x - 7.5) <= w:
                p.put(x, y, "k")
            if abs(x - 7.5) <= w - 1 and (y >= 9 or y <= 4):
                p.put(x, y, "y")
            elif abs(x - 7.5) <= w - 1:
                p.put(x, y, "w")
    return p


def state_success():  # a green tick
    p = Pic(16, 16)
    pts = [(2, 8), (3, 9), (4, 10), (5, 11), (6, 12), (7, 11), (8, 10), (9, 9), (10, 8), (11, 7), (12, 6),
           (13, 5), (14, 4)]
    for x, y in pts:
        p.fill(x, y - 1, x, y + 1, "G")
        p.put(x, y + 2, "D")
    return p


def state_error():  # a small red stop disc
    p = Pic(16, 16)
    p.disc(7.5, 7.5, 7, "k")
    p.disc(7.5, 7.5, 6, "r")
    for d in range(-3, 4):
        p.put(7 + d, 7 + d, "w")
        p.put(8 + d, 7 + d, "w")
        p.put(8 - d, 7 + d, "w")
        p.put(7 - d, 7 + d, "w")
    return p


def state_user_issue():  # a user's head and shoulders with a question bubble
    p = Pic(16, 16)
    p.disc(5.5, 6.5, 2.5, "e")
    p.fill(2, 10, 9, 15, "b")
    p.fill(3, 9, 8, 9, "b")
    p.box(9, 0, 15, 6, "k")
    p.fill(10, 1, 14, 5, "w")
    p.fill(11, 2, 13, 2, "n")
    p.put(13, 3, "n")
    p.put(12, 4, "n")
    p.put(12, 5, "n")
    return p


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "assets", "SpriteAtlas")
    icons = {
        "my_computer": my_computer(), "my_documents": my_documents(), "recycle_bin": recycle_bin(),
        "server": server(), "bugrush": bugrush(), "hardware_shop": hardware_shop(),
        "block_puzzle": block_puzzle(), "mine_sweeper": mine_sweeper(), "freecell": freecell(),
        "spot_difference": spot_difference(), "taskbar_server": taskbar_server(),
    }
    pixels = {name: pic.rows() for name, pic in icons.items()}
    for d in ("up", "down", "left", "right"):
        pixels["arrow_" + d] = arrow(d)
    write(os.path.join(root, "Icons.json"), pixels)
    chips = {
        "cpu_pentium_90": cpu("a", [("P", "k"), ("90", "k")]),
        "cpu_amd_k5_100": cpu("G", [("K5", "w"), ("100", "w")], ceramic="g"),
        "cpu_cyrix_5x86_100": cpu("l", [("Cx", "n"), ("100", "n")], ceramic="e", pins="s"),
        "cpu_pentium_133": cpu("a", [("P", "k"), ("133", "k")], mark="b"),
        "cpu_amd_k5_pr133": cpu("G", [("K5", "w"), ("PR", "y"), ("133", "w")], ceramic="g"),
        "cpu_pentium_mmx_166": cpu("p", [("MMX", "w"), ("166", "y")], mark="r"),
    }
    chips["cpu_blank"] = cpu_blank()
    chips["memory_stick"] = memory_stick()
    chips["mainboard"] = mainboard()
    write(os.path.join(root, "Hardware.json"), {name: pic.rows() for name, pic in chips.items()})
    write(os.path.join(root, "MineSweeper.json"), mine_sweeper_atlas())
    errors = {
        "error_stop": error_stop(), "error_warning": error_warning(), "error_info": error_info(),
        "error_drive": error_drive(), "state_starting": state_starting(), "state_success": state_success(),
        "state_error": state_error(), "state_user_issue": state_user_issue(),
    }
    write(os.path.join(root, "Errors.json"), {name: pic.rows() for name, pic in errors.items()})
    clock = {"clock_face": clock_face()}
    for i in range(12):
        clock["minute_%d" % i] = clock_hand(i, 17, "k", False)
        clock["hour_%d" % i] = clock_hand(i, 11, "n", True)
    write(os.path.join(root, "TimeLapse.json"), {name: pic.rows() for name, pic in clock.items()})


def write(path, pixels, colours=None):
    """Writes an atlas file: the colours used (from `colours`, this file's PALETTE unless given), then
    every picture's rows."""
    used = set("".join("".join(rows) for rows in pixels.values())) - {"."}
    palette = {k: v for k, v in (colours or PALETTE).items() if k in used}
    lines = ["{", '  "palette": ' + json.dumps(palette) + ",", '  "pixels": {']
    names = list(pixels)
    for i, name in enumerate(names):
        body = ",\n".join('      "' + row + '"' for row in pixels[name])
        lines.append('    "' + name + '": [\n' + body + "\n    ]" + ("," if i + 1 < len(names) else ""))
    lines += ["  }", "}"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
