#!/usr/bin/env python3
"""A window's picture taken by xwd, for the window tests: written as a PNG to look at, and where the
front-most window's close button is (the one title bar in the active navy).

    picture.py png WINDOW.xwd OUT.png
    picture.py front-close WINDOW.xwd       prints "X Y" in the window's pixels, or nothing
"""
import struct
import sys
import zlib

NAVY = (0, 0, 128)
FACE = (192, 192, 192)


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"{path}: {bits_per_pixel} bits a pixel, only 32 are read")
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        if byte_order == 0:  # least significant byte first: blue, green, red, unused
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, 4 * width, 4)])
        else:
            rows.append([(line[i + 1], line[i + 2], line[i + 3]) for i in range(0, 4 * width, 4)])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def front_close(width, height, rows):
    # The active title bar starts in pure navy (a window still fading in shows none yet); its close button is
    # the first face-grey pixel at its right.
    navy = [(x, y) for y in range(height) for x in range(width) if rows[y][x] == NAVY]
    if not navy:
        return None
    top = min(y for _, y in navy)
    bottom = max(y for _, y in navy if y - top < 40)
    y = (top + bottom) // 2
    x = min(x for x, yy in navy if yy == y)
    while x < width and rows[y][x] != FACE:
        x += 1
    return (x + 8, y) if x < width else None


def main():
    if sys.argv[1] == "png":
        write_png(sys.argv[3], *read_xwd(sys.argv[2]))
    elif sys.argv[1] == "front-close":
        at = front_close(*read_xwd(sys.argv[2]))
        if at:
            print(*at)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
