#!/usr/bin/env python3
"""Writes the hole skins assets/Skin/cloth_00.png ... cloth_44.png.

Each skin is a round 128 x 128 token with alpha: a patterned face in the skin's colour, a light
inner ring, a darker outer ring and a soft shadow edge. Sprite NN (1 to 44) is drawn in colour
entry NN - 1 of the game's skin table; sprite 00 is skin 1 before a variant is chosen and shows
the ten variant colours as a pinwheel. Standard library only and deterministic: the same script
writes the same bytes.

Usage: tools/gen_skins.py [output dir]   (default: assets/Skin beside this script's parent)
"""

import math
import os
import sys

from pngfile import png

SIZE = 128
SAMPLES = 3  # per axis, for smooth edges

# The game's skin colour table, in table order (entry 0 is skin 1 variant 1, entry 10 skin 2...).
COLORS = [
    (0, 133, 75), (217, 72, 185), (61, 61, 61), (116, 35, 222), (2, 195, 201),
    (247, 132, 0), (179, 97, 68), (247, 143, 152), (252, 58, 58), (0, 255, 66),
    (224, 158, 13), (254, 112, 104), (21, 48, 96), (13, 79, 224), (119, 176, 21),
    (81, 194, 238), (232, 64, 66), (21, 81, 148), (226, 255, 67), (231, 144, 36),
    (143, 144, 226), (147, 240, 255), (251, 84, 120), (242, 135, 39), (0, 0, 0),
    (69, 88, 182), (240, 125, 29), (90, 20, 111), (252, 243, 210), (185, 73, 66),
    (133, 254, 0), (55, 120, 22), (70, 167, 202), (0, 162, 213), (11, 28, 58),
    (222, 200, 202), (237, 113, 41), (128, 193, 64), (137, 114, 203), (226, 84, 186),
    (49, 96, 255), (38, 223, 144), (85, 197, 212), (130, 0, 4),
]

R_FACE = 0.86  # radii as fractions of the half size
R_INNER = 0.89
R_OUTER = 0.95
R_EDGE = 0.99


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def luminance(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def accent_of(base):
    # Light colours get a darker accent, dark ones a lighter one, so the pattern always shows.
    if luminance(base) > 170:
        return mix(base, (40, 40, 60), 0.45)
    return mix(base, (255, 255, 255), 0.55)


# Patterns: functions of (x, y) in [-1, 1] (y up) and a parameter k, giving 0 (base) .. 1 (accent).
def stripes(x, y, k):
    a = math.radians(30 + 30 * k)
    u = x * math.cos(a) + y * math.sin(a)
    return 1.0 if (u * (3 + k)) % 1.0 < 0.45 else 0.0


def dots(x, y, k):
    n = 3 + k
    cx = (x * n) % 1.0 - 0.5
    cy = (y * n + (0.5 if int(math.floor(x * n)) % 2 else 0)) % 1.0 - 0.5
    return 1.0 if cx * cx + cy * cy < 0.09 else 0.0


def star_shape(x, y, radius, points=5, inner=0.45, turn=0.0):
    r = math.hypot(x, y)
    if r > radius:
        return False
    a = math.atan2(x, y) + turn
    seg = 2 * math.pi / points
    t = abs(((a % seg) / seg) * 2 - 1)  # 1 at a point, 0 between points
    edge = radius * (inner + (1 - inner) * t ** 1.6)
    return r <= edge


def stars(x, y, k):
    if star_shape(x, y, 0.62, points=5 + (k % 2)):
        return 1.0
    for i in range(6 + k):
        a = 2 * math.pi * i / (6 + k) + 0.3
        if star_shape(x - 0.6 * math.sin(a), y - 0.6 * math.cos(a), 0.13, turn=a):
            return 1.0
    return 0.0


def rings(x, y, k):
    r = math.hypot(x, y)
    return 1.0 if (r * (2.5 + k * 0.8)) % 1.0 < 0.5 else 0.0


def checker(x, y, k):
    a = math.radians(15 * k)
    u = x * math.cos(a) - y * math.sin(a)
    v = x * math.sin(a) + y * math.cos(a)
    n = 2.5 + k
    return 1.0 if (math.floor(u * n) + math.floor(v * n)) % 2 == 0 else 0.0


def spokes(x, y, k):
    n = 6 + 2 * k
    a = math.atan2(y, x) + 0.6 * math.hypot(x, y) * (1 if k % 2 else -1)
    return 1.0 if (a / (2 * math.pi) * n) % 1.0 < 0.5 else 0.0


def chevrons(x, y, k):
    n = 3 + k
    return 1.0 if ((y + abs(x) * (0.8 + 0.2 * k)) * n) % 1.0 < 0.45 else 0.0


def waves(x, y, k):
    n = 3 + k
    return 1.0 if ((y + 0.12 * math.sin(x * (6 + 2 * k))) * n) % 1.0 < 0.5 else 0.0


def spiral(x, y, k):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    arms = 1 + k
    return 1.0 if ((r * 3.0 - a * arms / (2 * math.pi)) % 1.0) < 0.45 else 0.0


def hearts(x, y, k):
    n = 2 + k * 0.5
    cx = (x * n + 0.5) % 1.0 - 0.5
    cy = (y * n + 0.5) % 1.0 - 0.5
    hx, hy = cx * 2.6, cy * 2.6 + 0.15
    return 1.0 if (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 < 0 else 0.0


def triangles(x, y, k):
    n = 2.5 + k
    v = y * n
    row = math.floor(v)
    u = x * n + (0.5 if row % 2 else 0.0)
    fu, fv = u % 1.0, v % 1.0
    return 1.0 if fv < 1 - abs(fu * 2 - 1) else 0.0


def scales(x, y, k):
    n = 3 + k
    v = y * n
    row = math.floor(v)
    u = x * n + (0.5 if row % 2 else 0.0)
    cx, cy = u % 1.0 - 0.5, v % 1.0
    return 1.0 if cx * cx + cy * cy < 0.3 and cy > 0.15 else 0.0


PATTERNS = [stripes, dots, stars, rings, checker, spokes, chevrons, waves, spiral, hearts,
            triangles, scales]


def pinwheel(x, y):
    a = math.atan2(x, y) % (2 * math.pi)
    return COLORS[int(a / (2 * math.pi) * 10) % 10]


def sample(number, x, y):
    """RGBA (0..1 floats, straight alpha) of sprite `number` at (x, y) in [-1, 1], y up."""
    r = math.hypot(x, y)
    if r > R_EDGE:
        return (0.0, 0.0, 0.0, 0.0)
    if number == 0:
        base = pinwheel(x, y)
        accent = (255, 255, 255)
        ring = (250, 250, 250)
        outer = (70, 70, 90)
        face = base if not star_shape(x, y, 0.36) else accent
    else:
        base = COLORS[number - 1]
        accent = accent_of(base)
        ring = mix(base, (255, 255, 255), 0.75)
        outer = mix(base, (0, 0, 0), 0.35) if luminance(base) > 30 else (70, 70, 80)
        index = number - 1
        pattern = PATTERNS[index % len(PATTERNS)]
        k = index // len(PATTERNS)
        face = mix(base, accent, pattern(x, y, k))
    if r > R_OUTER:
        # Soft shadow round the token.
        return (0.0, 0.0, 0.0, 0.35 * (R_EDGE - r) / (R_EDGE - R_OUTER))
    if r > R_INNER:
        c = outer
    elif r > R_FACE:
        c = ring
    else:
        c = face
    # Light from the top left.
    shade = 1.0 + 0.18 * (-x * 0.6 + y * 0.8) * (1 - r * 0.5)
    return tuple(max(0.0, min(255.0, ch * shade)) / 255.0 for ch in c) + (1.0,)


def render(number):
    rows = []
    step = 2.0 / SIZE
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = -1 + (px + (sx + 0.5) / SAMPLES) * step
                    y = 1 - (py + (sy + 0.5) / SAMPLES) * step
                    cr, cg, cb, ca = sample(number, x, y)
                    acc[0] += cr * ca
                    acc[1] += cg * ca
                    acc[2] += cb * ca
                    acc[3] += ca
            a = acc[3] / (SAMPLES * SAMPLES)
            if a > 0:
                rgb = [round(255 * acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [round(255 * a)])
        rows.append(bytes(row))
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Skin")
    os.makedirs(out, exist_ok=True)
    for number in range(len(COLORS) + 1):
        data = png(render(number), SIZE, SIZE)
        with open(os.path.join(out, "cloth_%02d.png" % number), "wb") as f:
            f.write(data)
    print("wrote %d skins to %s" % (len(COLORS) + 1, os.path.normpath(out)))


if __name__ == "__main__":
    main()
