#!/usr/bin/env python3
"""Draws the header picture of the e-filing engine's window: a band in
blues with a letter and an arrow on its way, a gold line below. Written as
an 8-bit RGB PNG with the standard library only (three samples a side per
pixel for smooth edges). Run: make_header_picture.py <out.png>"""
import struct
import sys
import zlib

W, H, S = 706, 91, 3


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def in_triangle(px, py, a, b, c):
    def side(p1, p2):
        return (px - p2[0]) * (p1[1] - p2[1]) - (p1[0] - p2[0]) * (py - p2[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


NAVY, SKY = (24, 52, 98), (86, 128, 190)
WHITE, INK = (250, 251, 253), (24, 52, 98)
GREEN, GOLD = (64, 168, 92), (214, 166, 30)
ENV = (30.0, 20.0, 120.0, 72.0)           # the letter: left, top, right, bottom
FOLDS = [((30, 20), (75, 50)), ((75, 50), (120, 20)), ((30, 72), (64, 45)), ((120, 72), (86, 45))]
HEAD = ((156, 30), (180, 47), (156, 64))


def sample(x, y):
    if y >= H - 3:
        return GOLD
    t = x / W
    c = mix(NAVY, SKY, t ** 0.8)
    if x > 300 and int((x + y) // 14) % 2 == 0:
        c = mix(c, WHITE, 0.07 * (x - 300) / (W - 300))
    # The arrow from the letter towards the right.
    if (128 <= x <= 158 and 41 <= y <= 53) or in_triangle(x, y, *HEAD):
        return GREEN
    l, t0, r, b = ENV
    if l <= x <= r and t0 <= y <= b:
        edge = min(x - l, r - x, y - t0, b - y)
        if edge < 1.6:
            return INK
        if any(seg_dist(x, y, *a, *bb) < 1.3 for a, bb in FOLDS):
            return INK
        return WHITE
    return c


def main(out):
    rows = []
    for py in range(H):
        row = bytearray([0])
        for px in range(W):
            acc = [0.0, 0.0, 0.0]
            for sy in range(S):
                for sx in range(S):
                    c = sample(px + (sx + 0.5) / S, py + (sy + 0.5) / S)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(int(round(v / (S * S))) for v in acc)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
