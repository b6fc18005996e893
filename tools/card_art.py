#!/usr/bin/env python3
"""Draws FreeCell's 52 card faces and its empty slots as text pixel art.

Writes assets/SpriteAtlas/FreeCell.json (palette + pixel rows, the form the engine reads). The faces are
named after their suit and value, Club01 ... Heart13; the slots are SlotFree, SlotGoal and SlotTable.
Run from the repository root after changing a picture: python3 tools/card_art.py

A card is 60 x 83 pixels, drawn at about one screen pixel per picture pixel in a 720-line window. Cards in a
column overlap so that only their top 23 rows show; the rank and suit in the top-left corner fit in them.
"""
import os

import pixel_art

W, H = 60, 83
SUITS = ["Club", "Diamond", "Spade", "Heart"]  # suit numbers 1 to 4; diamonds and hearts are red

PALETTE = {
    "w": "#ffffff",  # card face
    "k": "#303030",  # card edge
    "s": "#b8b8b8",  # edge shadow
    "r": "#d41c1c",  # red suits
    "b": "#141414",  # black suits
    "y": "#fbefc4",  # court card field
    "Y": "#d4a020",  # court card frame, gold
    "n": "#23409a",  # court card frame of the black suits
    "m": "#8c1010",  # court card frame of the red suits
    "f": "#125e27",  # slot field (darker felt)
    "F": "#0b3f18",  # slot edge
    "L": "#3c9a55",  # slot highlight
}

# Ranks, 10 x 13, strokes two pixels wide.
RANKS = {
    1: ["....##....", "...####...", "...####...", "..##..##..", "..##..##..", "..##..##..", ".##....##.",
        ".########.", ".########.", "##......##", "##......##", "##......##", "##......##"],
    2: ["..######..", ".########.", "##......##", "........##", "........##", ".......##.", ".....###..",
        "...###....", "..##......", ".##.......", "##........", "##########", "##########"],
    3: [".########.", "##########", "........##", "........##", ".......##.", "...#####..", "...######.",
        "........##", "........##", "........##", "##......##", "##########", ".########."],
    4: ["......###.", ".....####.", "....##.##.", "...##..##.", "..##...##.", ".##....##.", "##.....##.",
        "##########", "##########", ".......##.", ".......##.", ".......##.", ".......##."],
    5: ["##########", "##########", "##........", "##........", "##........", "########..", "#########.",
        "........##", "........##", "........##", "##......##", "#########.", ".#######.."],
    6: ["..#######.", ".#########", "##........", "##........", "##........", "########..", "#########.",
        "##......##", "##......##", "##......##", "##......##", ".########.", "..######.."],
    7: ["##########", "##########", "........##", ".......##.", "......##..", ".....##...", "....##....",
        "....##....", "...##.....", "...##.....", "...##.....", "...##.....", "...##....."],
    8: ["..######..", ".########.", "##......##", "##......##", "##......##", ".########.", ".########.",
        "##......##", "##......##", "##......##", "##......##", ".########.", "..######.."],
    9: ["..######..", ".########.", "##......##", "##......##", "##......##", "##......##", ".#########",
        "..########", "........##", "........##", "........##", "#########.", ".#######.."],
    10: [".##..####.", "###.######", ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##",
         ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##", ".##.######", ".##..####."],
    11: ["....######", "....######", ".......##.", ".......##.", ".......##.", ".......##.", ".......##.",
         ".......##.", ".......##.", "##.....##.", "##.....##.", ".#######..", "..#####..."],
    12: ["..######..", ".########.", "##......##", "##......##", "##......##", "##......##", "##......##",
         "##......##", "##...##.##", "##....####", "##.....##.", ".#########", "..######.#"],
    13: ["##.....###", "##....###.", "##...###..", "##..###...", "##.###....", "#####.....", "####......",
          "#####.....", "##.###....", "##..###...", "##...###..", "##....###.", "##.....###"],
}


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside(suit, x, y):
    """Whether the point (x, y) of the square [-1, 1]^2 (y up) lies in the suit's shape."""
    if suit == "Diamond":
        return abs(x) / 0.78 + abs(y) <= 1
    if suit == "Heart":
        if circle(x, y, -0.47, 0.42, 0.53) or circle(x, y, 0.47, 0.42, 0.53):
            return True
        return -0.98 <= y <= 0.45 and abs(x) <= (y + 0.98) / 1.43 * 0.99
    stem = -1 <= y <= -0.25 and abs(x) <= 0.1 + (-0.25 - y) * 0.45
    if suit == "Spade":
        if circle(x, y, -0.47, -0.12, 0.5) or circle(x, y, 0.47, -0.12, 0.5):
            return True
        return -0.2 <= y <= 1 and abs(x) <= (1 - y) / 1.2 * 0.97 or stem
    # Club
    return (circle(x, y, 0, 0.47, 0.42) or circle(x, y, -0.5, -0.1, 0.42) or circle(x, y, 0.5, -0.1, 0.42)
            or circle(x, y, 0, 0.05, 0.25) or stem)


def pip(suit, size, flip=False):
    """The suit's shape as rows of booleans, size x size, sampled 4 x 4 times per pixel."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / size * 2 - 1
                    y = 1 - (py + (sy + 0.5) / 4) / size * 2
                    hits += inside(suit, x, -y if flip else y)
            row.append(hits >= 8)
        rows.append(row)
    return rows


class Card:
    def __init__(self):
        self.px = [["."] * W for _ in range(H)]

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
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

    def rounded(self, face, edge, shadow=None):
        """The card's outline: corners cut by a radius of three pixels, an edge line, a face inside."""
        self.fill(0, 0, W - 1, H - 1, face)
        self.box(0, 0, W - 1, H - 1, edge)
        if shadow:
            for x in range(2, W - 2):
                self.put(x, H - 2, shadow)
            for y in range(2, H - 2):
                self.put(W - 2, y, shadow)
        for (cx, cy, dx, dy) in ((0, 0, 1, 1), (W - 1, 0, -1, 1), (0, H - 1, 1, -1), (W - 1, H - 1, -1, -1)):
            for (ox, oy) in ((0, 0), (1, 0), (2, 0), (0, 1), (0, 2)):
                self.put(cx + ox * dx, cy + oy * dy, ".")
            self.put(cx + dx, cy + dy, edge)
            self.put(cx + 2 * dx, cy, edge)
            self.put(cx, cy + 2 * dy, edge)
            self.put(cx + 3 * dx, cy, edge)
            self.put(cx, cy + 3 * dy, edge)

    def stamp(self, x0, y0, rows, c, flip=False):
        """Draws a mask (rows of '#' or booleans); flip turns it by half a turn."""
        h = len(rows)
        w = len(rows[0])
        for y in range(h):
            for x in range(w):
                v = rows[h - 1 - y][w - 1 - x] if flip else rows[y][x]
                if v is True or v == "#":
                    self.put(x0 + x, y0 + y, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def scaled(rows, k):
    return ["".join(ch * k for ch in row) for row in rows for _ in range(k)]


# Pip centres for the values 2 to 10, in columns left, middle and right; pips below the middle are turned
# upside down, as on printed cards. The crowded nine and ten use smaller pips.
L, M, R = 17, 29, 42
PIPS = {
    2: [(M, 23), (M, 59)],
    3: [(M, 23), (M, 41), (M, 59)],
    4: [(L, 23), (R, 23), (L, 59), (R, 59)],
    5: [(L, 23), (R, 23), (M, 41), (L, 59), (R, 59)],
    6: [(L, 23), (R, 23), (L, 41), (R, 41), (L, 59), (R, 59)],
    7: [(L, 23), (R, 23), (M, 32), (L, 41), (R, 41), (L, 59), (R, 59)],
    8: [(L, 23), (R, 23), (M, 32), (L, 41), (R, 41), (M, 50), (L, 59), (R, 59)],
    9: [(L, 23), (R, 23), (L, 35), (R, 35), (M, 41), (L, 47), (R, 47), (L, 59), (R, 59)],
    10: [(L, 23), (R, 23), (M, 29), (L, 35), (R, 35), (L, 47), (R, 47), (M, 53), (L, 59), (R, 59)],
}


def face(suit, value):
    colour = "r" if suit in ("Diamond", "Heart") else "b"
    c = Card()
    c.rounded("w", "k", "s")
    # The corner indices: rank and suit side by side in the top strip, and the same turned at the bottom.
    rank = RANKS[value]
    small = pip(suit, 11)
    c.stamp(3, 3, rank, colour)
    c.stamp(15, 4, small, colour)
    c.stamp(W - 4 - 9, H - 4 - 12, rank, colour, flip=True)
    c.stamp(W - 16 - 10, H - 5 - 10, small, colour, flip=True)
    if value == 1:
        big = pip(suit, 27)
        c.stamp((W - 27) // 2, 28, big, colour)
    elif value <= 10:
        size = 11 if value <= 8 else 9
        up, down = pip(suit, size), pip(suit, size, flip=True)
        for (x, y) in PIPS[value]:
            c.stamp(x - size // 2, y - size // 2, down if y > 41 else up, colour)
    else:
        frame = "m" if colour == "r" else "n"
        c.fill(10, 19, 49, 64, "y")
        c.box(10, 19, 49, 64, frame)
        c.box(12, 21, 47, 62, "Y")
        letter = scaled(RANKS[value], 2)
        c.stamp(20, 29, letter, colour)
        corner = pip(suit, 9)
        c.stamp(14, 23, corner, colour)
        c.stamp(37, 52, corner, colour, flip=True)
        if value == 13:  # a crown over the king's letter
            for i, x in enumerate(range(22, 39, 4)):
                c.fill(x, 24, x + 1, 27 - (i % 2), "Y")
    return c


def slot(mark=None):
    c = Card()
    c.rounded("f", "F")
    for x in range(3, W - 3):
        c.put(x, H - 2, "L")
    for y in range(3, H - 3):
        c.put(W - 2, y, "L")
    if mark:
        c.stamp((W - 20) // 2, (H - 26) // 2, scaled(RANKS[1], 2), "L")
    return c


def main():
    pictures = {}
    for suit in SUITS:
        for value in range(1, 14):
            pictures["{}{:02d}".format(suit, value)] = face(suit, value).rows()
    pictures["SlotFree"] = slot().rows()
    pictures["SlotGoal"] = slot(mark="A").rows()
    pictures["SlotTable"] = slot().rows()
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "SpriteAtlas", "FreeCell.json")
    pixel_art.write(path, pictures, PALETTE)


if __name__ == "__main__":
    main()
