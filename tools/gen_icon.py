#!/usr/bin/env python3
"""Writes the program's icon for the desktop menus: packaging/icons/<N>x<N>/devour.png, one
picture per size of the hicolor icon theme. Standard library only and deterministic.

The drawing is made in a 256-unit frame and painted at each size (small sizes are painted, not
scaled down, so their edges stay crisp): a rounded tile of lawn, a dark hole with a golden rim,
and a little block and a tree tipping into it.

Usage: tools/gen_icon.py [output dir]   (default: packaging/icons/ beside this script's parent)
"""

import os
import sys

from painter import Canvas, box, circle, ellipse, grey, inter, minus, mix, moved, rgb, rotated, union

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

LAWN_TOP = rgb(126, 222, 120)
LAWN_BOTTOM = rgb(44, 170, 96)
NAVY = rgb(22, 26, 48)
HOLE_DEEP = rgb(8, 10, 22)
GOLD = rgb(255, 196, 60)
GOLD_DARK = rgb(200, 112, 20)
BLUE = rgb(40, 128, 240)
SKY = rgb(70, 190, 255)
RED = rgb(226, 58, 64)
WOOD = rgb(150, 96, 52)
LEAF = rgb(34, 140, 70)
LEAF_LIGHT = rgb(90, 200, 96)
SHADOW = grey(0.0, 0.3)


def vertical(top, bottom, y0, y1):
    """A paint that runs from top at y1 to bottom at y0."""
    return lambda x, y: mix(bottom, top, (y - y0) / (y1 - y0))


def paint_icon(size):
    c = Canvas(size, size, unit=size / 256.0)
    tile = box(0, 0, 120, 120, 44)
    c.fill(moved(tile, 0, -3), SHADOW, soft=4)
    c.fill(tile, vertical(LAWN_TOP, LAWN_BOTTOM, -120, 120))
    # A lighter stripe of mown grass across the tile.
    c.fill(inter(tile, rotated(box(0, 40, 200, 16), -18)), grey(1.0, 0.12))

    # The hole: a rim, a dark inside that gets deeper toward the back.
    c.fill(moved(ellipse(0, -28, 86, 52), 0, -4), SHADOW, soft=6)
    c.fill(ellipse(0, -28, 86, 52), vertical(GOLD, GOLD_DARK, -80, 24))
    inside = ellipse(0, -26, 74, 42)
    c.fill(inside, vertical(NAVY, HOLE_DEEP, -68, 16))
    c.fill(minus(inside, moved(inside, 0, -7)), grey(0.0, 0.45))

    # A block tipping over the back rim into the hole, half swallowed.
    block = rotated(box(-26, 2, 24, 30, 5), 22, -26, 2)
    roof = rotated(box(-26, 34, 26, 6, 3), 22, -26, 2)
    above = minus(union(block, roof), inside)
    c.fill(above, vertical(SKY, BLUE, -28, 40))
    c.fill(inter(above, roof), RED)
    for wx, wy in ((-38, 10), (-22, 16), (-40, -6), (-24, 0)):
        c.fill(inter(above, rotated(box(wx, wy, 5, 5, 1.5), 22, -26, 2)), grey(1.0, 0.85))

    # A tree leaning toward the hole from the right.
    trunk = rotated(box(50, 4, 6, 22, 3), -16, 50, -18)
    c.fill(minus(trunk, inside), WOOD)
    crown = rotated(circle(56, 38, 24), -16, 50, -18)
    c.fill(moved(crown, 0, -3), grey(0.0, 0.2), soft=3)
    c.fill(crown, vertical(LEAF_LIGHT, LEAF, 14, 62))

    # The rim's front lip drawn last so the swallowed things sit inside it.
    lip = minus(ellipse(0, -28, 86, 52), ellipse(0, -22, 80, 46))
    c.fill(inter(lip, box(0, -60, 90, 34)), vertical(GOLD, GOLD_DARK, -80, -20))
    return c


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "packaging", "icons")
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "devour.png")
        with open(path, "wb") as f:
            f.write(paint_icon(size).png())
        print(path)


if __name__ == "__main__":
    main()
