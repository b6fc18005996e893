#!/usr/bin/env python3
"""Draws the block puzzle's pictures as text pixel art: the placed block, the empty cells of the two
shades of sub-area, the landing highlight and the board's frame.

Writes assets/SpriteAtlas/Block.json with the same palette and writer as tools/pixel_art.py. Run from the
repository root after changing a picture: python3 tools/block_art.py
"""
import os

import pixel_art
from pixel_art import Pic

pixel_art.PALETTE.update({
    "1": "#1c3cc8",    # block face
    "2": "#6c8cff",    # block light edge
    "3": "#000060",    # block dark edge
    "4": "#b4b4b4",    # cell of a darker sub-area
    "5": "#d4d4d4",    # cell of a lighter sub-area
    "6": "#4068ff90",  # landing highlight face, see-through
    "7": "#c8d8ff",    # landing highlight edge
    "8": "#fff8c0",    # glow of a cleared cell
})


def block():
    p = Pic(10, 10)
    p.fill(0, 0, 9, 9, "1")
    for i in range(10):
        p.put(i, 0, "2")
        p.put(0, i, "2")
        p.put(i, 9, "3")
        p.put(9, i, "3")
    p.put(9, 0, "1")
    p.put(0, 9, "1")
    p.fill(2, 2, 3, 3, "l")  # the shine of a glossy tile
    p.put(2, 4, "2")
    p.put(4, 2, "2")
    return p


def cell(face):
    p = Pic(10, 10)
    p.fill(0, 0, 9, 9, face)
    for i in range(10):
        p.put(i, 0, "g")
        p.put(0, i, "g")
        p.put(i, 9, "w")
        p.put(9, i, "w")
    return p


def ghost():
    p = Pic(10, 10)
    p.fill(1, 1, 8, 8, "6")
    p.box(0, 0, 9, 9, "7")
    return p


def flash():
    p = Pic(10, 10)
    p.fill(0, 0, 9, 9, "8")
    p.box(0, 0, 9, 9, "w")
    return p


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "assets", "SpriteAtlas")
    pics = {"block": block(), "cell_light": cell("5"), "cell_dark": cell("4"), "ghost": ghost(), "flash": flash()}
    pixel_art.write(os.path.join(root, "Block.json"), {name: pic.rows() for name, pic in pics.items()})


if __name__ == "__main__":
    main()
