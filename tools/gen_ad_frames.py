#!/usr/bin/env python3
"""Writes the native advert placeholder pictures assets/Ad/native_0.png ... native_2.png.

Each is a 340 x 100 opaque banner (shown at 680 x 200 on the canvas): a colour gradient with a
simple picture, so that the placeholder reads as "an advert" without any text or brand in it.
Standard library only and deterministic: the same script writes the same bytes.

Usage: tools/gen_ad_frames.py [output dir]   (default: assets/Ad beside this script's parent)
"""

import math
import os
import sys

from pngfile import png

WIDTH, HEIGHT = 340, 100
SAMPLES = 2  # per axis, for smooth edges


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


# x in [0, WIDTH), y in [0, HEIGHT) with y down; each gives an (r, g, b) colour.
def sunset(x, y):
    sky = mix((255, 138, 76), (214, 64, 140), y / HEIGHT)
    if in_circle(x, y, 250, 58, 30):
        sky = mix((255, 236, 150), (255, 190, 90), (y - 28) / 60)
    ridge1 = 70 + 14 * math.sin(x / 23.0) + 6 * math.sin(x / 7.0)
    ridge2 = 82 + 8 * math.sin(x / 41.0 + 1.3)
    if y > ridge2:
        return (58, 24, 70)
    if y > ridge1:
        return (104, 40, 96)
    return sky


def play(x, y):
    c = mix((40, 90, 210), (20, 190, 190), (x + y) / (WIDTH + HEIGHT))
    if ((x - y * 0.6) // 14) % 2 == 0:
        c = mix(c, (255, 255, 255), 0.12)
    if in_circle(x, y, 170, 50, 36):
        c = (250, 250, 255)
        if in_triangle(x, y, (158, 32), (158, 68), (190, 50)):
            c = (40, 110, 220)
    return c


DOTS = [((37 * i) % WIDTH, (53 * i + 11) % HEIGHT, 5 + (i * 7) % 9, i % 4) for i in range(26)]
DOT_COLORS = [(255, 90, 90), (255, 255, 255), (90, 120, 255), (255, 210, 60)]


def gift(x, y):
    c = mix((60, 170, 80), (200, 220, 60), x / WIDTH)
    for dx, dy, r, k in DOTS:
        if in_circle(x, y, dx, dy, r):
            c = mix(c, DOT_COLORS[k], 0.55)
    # A box with a ribbon in the middle.
    if 140 <= x <= 200 and 38 <= y <= 88:
        c = (230, 60, 70)
        if 164 <= x <= 176:
            c = (255, 220, 80)
    if 134 <= x <= 206 and 26 <= y < 38:
        c = (245, 80, 90)
        if 164 <= x <= 176:
            c = (255, 220, 80)
    if in_circle(x, y, 160, 20, 8) or in_circle(x, y, 180, 20, 8):
        if not (in_circle(x, y, 160, 20, 4) or in_circle(x, y, 180, 20, 4)):
            c = (255, 220, 80)
    return c


PICTURES = [sunset, play, gift]


def render(picture):
    rows = []
    for py in range(HEIGHT):
        row = bytearray()
        for px in range(WIDTH):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = picture(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), 255])
        rows.append(bytes(row))
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Ad")
    os.makedirs(out, exist_ok=True)
    for i, picture in enumerate(PICTURES):
        with open(os.path.join(out, "native_%d.png" % i), "wb") as f:
            f.write(png(render(picture), WIDTH, HEIGHT))
    print("wrote %d advert pictures to %s" % (len(PICTURES), os.path.normpath(out)))


if __name__ == "__main__":
    main()
