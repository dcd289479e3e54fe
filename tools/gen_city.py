#!/usr/bin/env python3
"""Writes the city: the map (assets/Json/map0.json), the building catalogue
(assets/Build/catalogue.json) and the street layout for the ground (assets/Json/city_ground.json).

The catalogue is built here too, so template sizes have one source: every record's mass is the
footprint rule applied to its template's collider times the record's scale.

Standard library only. The same --seed always writes the same files.

    python3 tools/gen_city.py [--seed N] [--assets DIR]

--tiles N --out FILE writes only a map of N x N copies of the city side by side (the same
catalogue), centred on the origin, for measuring how the game's speed follows the record count.
The game's ground stays 100 x 100, so the holes play on the middle of it and the other records
are kept in the grid's edge cells. To run on it, copy the assets and put the map in the copy:

    cp -r assets /tmp/assets2
    python3 tools/gen_city.py --tiles 2 --out /tmp/assets2/Json/map0.json
    build/src/app/devour --assets /tmp/assets2 --headless --match 1 --autopilot --data-dir DIR
"""

import argparse
import json
import math
import os
import random
import sys

DEFAULT_SEED = 7301

# ---------------------------------------------------------------------------------------------
# Street grid. The city spans x and z in [-50, 50). Streets run the whole length of the map on
# both axes; each is a road of two lanes with a parking strip on each side, then a pavement.
HALF = 50.0
STREETS = [-27.0, 0.0, 27.0]
ROAD_HALF = 3.5  # kerb to street centre
PAVEMENT = 2.0  # kerb to block edge
CORRIDOR_HALF = ROAD_HALF + PAVEMENT
LANE = 1.0  # moving cars drive this far right of the centre line
LANE_CLEAR = 1.85  # nothing standing closer to the centre line than this (parked cars start here)
PARK_OFFSET = 2.65  # parked cars' centre from the street centre
WALK_LINES = (0.4, 0.95)  # people walk this far out from the block edge
FURNITURE_LINE = 1.6  # lamps, bins and street trees stand this far out from the block edge
EDGE_FENCE = 49.6  # the wall around the city

# Blocks between the corridors, per axis.
EDGES = [-HALF] + [e for s in STREETS for e in (s - CORRIDOR_HALF, s + CORRIDOR_HALF)] + [HALF]
SPANS = [(EDGES[2 * k], EDGES[2 * k + 1]) for k in range(len(STREETS) + 1)]


def r3(v):
    # Whole numbers are written without a fraction: a smaller file that reads faster.
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(x, y, z):
    return {"x": r3(x), "y": r3(y), "z": r3(z)}


# ---------------------------------------------------------------------------------------------
# Catalogue. Every template stands on the origin (y up), faces +z (doors, windscreens) and
# keeps its parts inside its collider's footprint.

TEMPLATES = {}

WINDOW = "#2f4a6b"
GLASS = "#9fd8f5"
WHITE = "#f4f1ea"
DARK = "#3a3a44"
TRUNK = "#8a5a32"


def part(mesh, pos, scale, color, rot=(0, 0, 0)):
    return {"mesh": mesh, "position": vec(*pos), "rotation": vec(*rot), "scale": vec(*scale),
            "color": color}


def template(name, w, h, d, parts):
    TEMPLATES[name] = {"name": name,
                       "collider": {"center": vec(0, h / 2, 0), "size": vec(w, h, d)},
                       "parts": parts}


def facade_windows(w, d, floors, floor_h, base, per_front, per_side, color, win_w=0.7, win_h=0.8,
                   sides=True, back=True):
    """Thin boxes on the four walls of a box w x d, one row per floor."""
    out = []
    for f in range(floors):
        y = base + floor_h * (f + 0.55)
        for k in range(per_front):
            x = -w / 2 + w * (k + 0.5) / per_front
            out.append(part("box", (x, y, d / 2 + 0.02), (win_w, win_h, 0.06), color))
            if back:
                out.append(part("box", (x, y, -d / 2 - 0.02), (win_w, win_h, 0.06), color))
        if sides:
            for k in range(per_side):
                z = -d / 2 + d * (k + 0.5) / per_side
                out.append(part("box", (w / 2 + 0.02, y, z), (0.06, win_h, win_w), color))
                out.append(part("box", (-w / 2 - 0.02, y, z), (0.06, win_h, win_w), color))
    return out


def gable_roof(w, d, h, color):
    # A box turned 45 degrees about z: its upper half is the roof, the lower half hides in the walls.
    s = w / math.sqrt(2.0)
    return part("box", (0, h, 0), (s, s, d), color, (0, 0, 45)), h + w / 2


def make_house(name, w, d, wall_h, wall, roof, door, chimney=False):
    ww, dd = w * 0.9, d * 0.9
    parts = [part("box", (0, wall_h / 2, 0), (ww, wall_h, dd), wall)]
    roof_part, top = gable_roof(w * 0.98, d * 0.98, wall_h, roof)
    parts.append(roof_part)
    parts.append(part("box", (0, 0.8, dd / 2 + 0.03), (0.8, 1.6, 0.06), door))
    parts.append(part("box", (-ww * 0.3, wall_h * 0.6, dd / 2 + 0.02), (0.7, 0.7, 0.06), GLASS))
    parts.append(part("box", (ww * 0.3, wall_h * 0.6, dd / 2 + 0.02), (0.7, 0.7, 0.06), GLASS))
    parts.append(part("box", (0, wall_h * 0.6, -dd / 2 - 0.02), (0.9, 0.7, 0.06), GLASS))
    parts.append(part("box", (ww / 2 + 0.02, wall_h * 0.6, 0), (0.06, 0.7, 0.8), GLASS))
    parts.append(part("box", (-ww / 2 - 0.02, wall_h * 0.6, 0), (0.06, 0.7, 0.8), GLASS))
    if chimney:
        parts.append(part("box", (w * 0.22, wall_h + w * 0.3, -d * 0.2), (0.45, 1.0, 0.45), "#9b4a3c"))
    template(name, w, top, d, parts)


def make_villa(name):
    w, d, wall_h = 6.4, 6.0, 5.6
    ww, dd = w * 0.92, d * 0.86
    parts = [part("box", (0, wall_h / 2, 0), (ww, wall_h, dd), "#f6d8a8")]
    parts.append(part("box", (0, wall_h + 0.15, 0), (w, 0.3, d), "#c0563f"))
    parts.append(part("box", (-ww * 0.2, wall_h + 0.9, 0), (ww * 0.5, 1.2, dd * 0.6), "#f6d8a8"))
    parts.append(part("cone", (ww * 0.3, wall_h + 1.2, dd * 0.25), (1.6, 1.8, 1.6), "#c0563f"))
    parts.append(part("cylinder", (ww * 0.3, wall_h - 1.0, dd * 0.25), (1.2, 2.0, 1.2), "#f6d8a8"))
    parts.append(part("box", (0, 1.0, dd / 2 + 0.03), (1.1, 2.0, 0.06), "#7a4b2a"))
    parts.append(part("box", (0, 2.3, dd / 2 + 0.2), (2.0, 0.12, 0.4), WHITE))
    parts += facade_windows(ww, dd, 2, 2.6, 0.1, 3, 2, GLASS, 0.8, 0.9)
    template(name, w, wall_h + 2.1, d, parts)


def make_shop(name, w, d, h, wall, awning, sign):
    ww, dd = w * 0.95, d * 0.78  # the awning takes the rest of the depth
    parts = [part("box", (0, h / 2, 0), (ww, h, dd), wall)]
    parts.append(part("box", (0, h + 0.1, 0), (w, 0.2, dd), "#e8e4da"))
    parts.append(part("box", (0, 1.1, dd / 2 + 0.02), (ww * 0.8, 1.5, 0.06), GLASS))
    parts.append(part("box", (0, 2.2, dd / 2 + 0.25), (ww * 0.85, 0.1, 0.5), awning, (12, 0, 0)))
    parts.append(part("box", (0, h - 0.4, dd / 2 + 0.04), (ww * 0.6, 0.5, 0.08), sign))
    parts.append(part("box", (ww * 0.3, h + 0.45, -dd * 0.2), (0.9, 0.7, 0.9), "#b8bcc4"))
    parts += facade_windows(ww, dd, 1, h, 0.2, 0, 2, GLASS, 0.8, 0.9, back=False)
    template(name, w, h + 0.8, d, parts)


def make_apartment_slab(name, w, d, floors, wall, trim):
    fh = 3.0
    h = floors * fh + 0.6
    dd = d * 0.84  # room in front for the entrance canopy
    parts = [part("box", (0, h / 2, 0), (w * 0.96, h, dd), wall)]
    parts.append(part("box", (0, h + 0.15, 0), (w, 0.3, dd + 0.2), trim))
    parts.append(part("box", (-w * 0.25, h + 0.8, 0), (1.6, 1.0, 1.6), "#b8bcc4"))
    parts.append(part("box", (0, 1.1, dd / 2 + 0.03), (1.4, 2.2, 0.06), "#6b4a30"))
    parts.append(part("box", (0, 2.5, dd / 2 + 0.25), (2.2, 0.12, 0.5), trim))
    parts += facade_windows(w * 0.96, dd, floors, fh, 0.3, 6, 2, WINDOW, 0.8, 1.1)
    template(name, w, h + 1.3, d, parts)


def make_apartment_tall(name, w, d, floors, wall, trim):
    fh = 3.0
    h = floors * fh + 0.6
    dd = d * 0.8  # balconies stand out in front
    parts = [part("box", (0, h / 2, 0), (w * 0.94, h, dd), wall)]
    parts.append(part("box", (0, h + 0.2, 0), (w, 0.4, dd + 0.3), trim))
    parts.append(part("box", (0, 1.1, dd / 2 + 0.03), (1.3, 2.2, 0.06), "#6b4a30"))
    for f in range(1, floors):
        parts.append(part("box", (0, f * fh + 0.3, dd / 2 + 0.25), (w * 0.8, 0.12, 0.5), trim))
    parts += facade_windows(w * 0.94, dd, floors, fh, 0.3, 2, 2, GLASS, 1.1, 1.2)
    template(name, w, h + 0.4, d, parts)


def make_office(name):
    w, d, floors, fh = 12.0, 9.0, 5, 3.2
    h = floors * fh + 0.4
    dd = d * 0.8  # the entrance canopy stands out in front
    parts = [part("box", (0, h / 2, 0), (w * 0.96, h, dd), "#dfe6ec")]
    for f in range(floors):
        y = fh * (f + 0.6)
        parts.append(part("box", (0, y, dd / 2 + 0.03), (w * 0.9, 1.6, 0.06), "#4fa3d8"))
        parts.append(part("box", (0, y, -dd / 2 - 0.03), (w * 0.9, 1.6, 0.06), "#4fa3d8"))
        parts.append(part("box", (w * 0.48 + 0.03, y, 0), (0.06, 1.6, dd * 0.9), "#4fa3d8"))
        parts.append(part("box", (-w * 0.48 - 0.03, y, 0), (0.06, 1.6, dd * 0.9), "#4fa3d8"))
    parts.append(part("box", (0, 1.3, dd / 2 + 0.4), (4.0, 0.15, 0.8), "#2d6e9e"))
    parts.append(part("box", (0, h + 1.0, 0), (4.0, 2.0, 3.0), "#b8bcc4"))
    parts.append(part("cylinder", (3.5, h + 0.6, 2.0), (1.4, 1.2, 1.4), "#e0563f"))
    template(name, w, h + 2.0, d, parts)


def make_tower(name):
    w, d = 14.0, 14.0
    base_h, top = 4.0, 27.0
    base_d = d - 2.0  # the entrance canopy stands out in front
    parts = [part("box", (0, base_h / 2, 0), (w, base_h, base_d), "#e9dcc4")]
    parts.append(part("box", (0, 1.5, base_d / 2 + 0.03), (6.0, 2.4, 0.06), GLASS))
    parts.append(part("box", (0, 3.0, base_d / 2 + 0.5), (8.0, 0.2, 1.0), "#c44d58"))
    tw = 10.5
    body_h = top - base_h
    parts.append(part("box", (0, base_h + body_h / 2, 0), (tw, body_h, tw), "#f0a35e"))
    y = base_h + 1.5
    while y < top - 1.0:
        parts.append(part("box", (0, y, tw / 2 + 0.03), (tw * 0.9, 1.3, 0.06), "#3b6d99"))
        parts.append(part("box", (0, y, -tw / 2 - 0.03), (tw * 0.9, 1.3, 0.06), "#3b6d99"))
        parts.append(part("box", (tw / 2 + 0.03, y, 0), (0.06, 1.3, tw * 0.9), "#3b6d99"))
        parts.append(part("box", (-tw / 2 - 0.03, y, 0), (0.06, 1.3, tw * 0.9), "#3b6d99"))
        y += 2.6
    parts.append(part("box", (0, top + 0.3, 0), (tw + 0.4, 0.6, tw + 0.4), "#c44d58"))
    parts.append(part("cone", (0, top + 2.6, 0), (6.0, 4.0, 6.0), "#c44d58"))
    parts.append(part("cylinder", (0, top + 5.6, 0), (0.2, 2.0, 0.2), DARK))
    template(name, w, top + 6.6, d, parts)


def make_kiosk(name):
    w, d, h = 2.2, 1.8, 2.2
    parts = [part("box", (0, h / 2, 0), (w * 0.9, h, d * 0.9), "#ffd166")]
    parts.append(part("box", (0, h + 0.1, 0), (w, 0.2, d), "#ef476f"))
    parts.append(part("box", (0, 1.3, d * 0.45 + 0.02), (w * 0.7, 0.7, 0.05), GLASS))
    parts.append(part("box", (0, 0.9, d * 0.45 + 0.07), (w * 0.8, 0.08, 0.12), WHITE))
    template(name, w, h + 0.2, d, parts)


def make_fountain(name):
    parts = [part("cylinder", (0, 0.3, 0), (4.0, 0.6, 4.0), "#c9c2b5")]
    parts.append(part("cylinder", (0, 0.62, 0), (3.5, 0.06, 3.5), "#58b4e8"))
    parts.append(part("cylinder", (0, 1.2, 0), (0.5, 1.6, 0.5), "#c9c2b5"))
    parts.append(part("cylinder", (0, 2.0, 0), (1.6, 0.2, 1.6), "#c9c2b5"))
    parts.append(part("sphere", (0, 2.4, 0), (0.7, 0.7, 0.7), "#8fd3ff"))
    template(name, 4.0, 2.8, 4.0, parts)


def make_trees():
    template("tree_round", 2.0, 3.2, 2.0, [
        part("cylinder", (0, 0.7, 0), (0.3, 1.4, 0.3), TRUNK),
        part("sphere", (0, 2.2, 0), (2.0, 2.0, 2.0), "#5cbf4a"),
        part("sphere", (0.35, 2.7, 0.2), (1.1, 1.0, 1.1), "#79d35f"),
    ])
    template("tree_pine", 1.6, 3.6, 1.6, [
        part("cylinder", (0, 0.4, 0), (0.25, 0.8, 0.25), TRUNK),
        part("cone", (0, 1.45, 0), (1.6, 1.5, 1.6), "#2f9e5b"),
        part("cone", (0, 2.4, 0), (1.2, 1.3, 1.2), "#38b26a"),
        part("cone", (0, 3.2, 0), (0.75, 0.8, 0.75), "#46c47a"),
    ])
    template("tree_small", 0.8, 2.6, 0.8, [
        part("cylinder", (0, 0.9, 0), (0.14, 1.8, 0.14), TRUNK),
        part("sphere", (0, 2.15, 0), (0.8, 0.9, 0.8), "#6cc644"),
    ])
    template("bush", 1.0, 0.8, 1.0, [
        part("sphere", (0, 0.38, 0), (1.0, 0.76, 1.0), "#4caf50"),
        part("sphere", (0.15, 0.55, 0.1), (0.5, 0.45, 0.5), "#66c96a"),
    ])


def make_props():
    template("lamp", 0.4, 3.6, 0.4, [
        part("cylinder", (0, 0.1, 0), (0.32, 0.2, 0.32), DARK),
        part("cylinder", (0, 1.7, 0), (0.12, 3.2, 0.12), DARK),
        part("box", (0, 3.32, 0), (0.36, 0.12, 0.36), DARK),
        part("sphere", (0, 3.2, 0), (0.28, 0.24, 0.28), "#fff3a6"),
    ])
    template("bench", 1.6, 0.95, 0.6, [
        part("box", (-0.65, 0.22, 0), (0.08, 0.44, 0.5), DARK),
        part("box", (0.65, 0.22, 0), (0.08, 0.44, 0.5), DARK),
        part("box", (0, 0.46, 0.02), (1.5, 0.08, 0.46), "#c98a4b"),
        part("box", (0, 0.72, -0.24), (1.5, 0.36, 0.07), "#c98a4b"),
    ])
    template("bin", 0.5, 0.88, 0.5, [
        part("cylinder", (0, 0.4, 0), (0.44, 0.8, 0.44), "#2e9c6a"),
        part("cylinder", (0, 0.84, 0), (0.5, 0.08, 0.5), "#23785a"),
    ])
    template("flower_pot", 0.6, 0.9, 0.6, [
        part("cylinder", (0, 0.22, 0), (0.5, 0.44, 0.5), "#c8673e"),
        part("sphere", (0, 0.58, 0), (0.56, 0.5, 0.56), "#55b84a"),
        part("sphere", (0.1, 0.74, 0.08), (0.22, 0.2, 0.22), "#ff5d8f"),
        part("sphere", (-0.12, 0.72, -0.06), (0.2, 0.18, 0.2), "#ffd23f"),
    ])
    template("flower_bed", 1.2, 0.5, 0.8, [
        part("box", (0, 0.12, 0), (1.2, 0.24, 0.8), "#9c6b43"),
        part("box", (0, 0.27, 0), (1.08, 0.08, 0.68), "#4f9e3a"),
        part("sphere", (-0.35, 0.36, 0.12), (0.26, 0.22, 0.26), "#ff5d8f"),
        part("sphere", (0.05, 0.36, -0.14), (0.26, 0.22, 0.26), "#ffd23f"),
        part("sphere", (0.38, 0.36, 0.1), (0.26, 0.22, 0.26), "#b388ff"),
    ])
    # Long things are drawn one metre long and stretched along x by their record to the length
    # of their run: a long row is one record, and only a hole wider than the row takes it.
    template("hedge_row", 1.0, 0.8, 0.26, [
        part("box", (0, 0.34, 0), (1.0, 0.68, 0.26), "#3f9e48"),
        part("box", (0, 0.72, 0), (1.0, 0.16, 0.2), "#5cbf4a"),
    ])
    template("planter_row", 1.0, 0.7, 0.5, [
        part("box", (0, 0.22, 0), (1.0, 0.44, 0.5), "#b9a58a"),
        part("box", (0, 0.5, 0), (1.0, 0.2, 0.38), "#4f9e3a"),
        part("box", (0, 0.64, 0), (0.9, 0.12, 0.24), "#ff7aa2"),
    ])
    template("wall", 1.0, 1.2, 0.4, [
        part("box", (0, 0.55, 0), (1.0, 1.1, 0.36), "#d9cbb0"),
        part("box", (0, 1.15, 0), (1.0, 0.1, 0.4), "#b8a888"),
    ])
    template("fence", 1.8, 0.9, 0.2, [
        part("box", (-0.85, 0.45, 0), (0.1, 0.9, 0.12), WHITE),
        part("box", (0.85, 0.45, 0), (0.1, 0.9, 0.12), WHITE),
        part("box", (0, 0.35, 0), (1.8, 0.1, 0.06), WHITE),
        part("box", (0, 0.7, 0), (1.8, 0.1, 0.06), WHITE),
    ])


def make_car(name, body, w=1.6, d=3.4, extra=()):
    parts = [
        part("box", (0, 0.55, 0), (w * 0.94, 0.55, d * 0.97), body),
        part("box", (0, 1.05, -0.2), (w * 0.8, 0.5, d * 0.5), body),
        part("box", (0, 1.05, d * 0.05 + 0.01), (w * 0.72, 0.4, 0.06), "#26384f"),
        part("box", (0, 1.05, -d * 0.45 + 0.01), (w * 0.72, 0.36, 0.06), "#26384f"),
        part("box", (w * 0.4 + 0.01, 1.05, -0.2), (0.06, 0.36, d * 0.42), "#26384f"),
        part("box", (-w * 0.4 - 0.01, 1.05, -0.2), (0.06, 0.36, d * 0.42), "#26384f"),
        part("box", (w * 0.3, 0.6, d * 0.485), (0.3, 0.14, 0.04), "#fff5c2"),
        part("box", (-w * 0.3, 0.6, d * 0.485), (0.3, 0.14, 0.04), "#fff5c2"),
    ]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(part("cylinder", (sx * (w * 0.47 - 0.11), 0.27, sz * d * 0.3),
                              (0.54, 0.2, 0.54), "#222222", (0, 0, 90)))
    parts += list(extra)
    template(name, w, 1.45, d, parts)


def make_van(name):
    w, d = 1.66, 4.4
    parts = [
        part("box", (0, 1.05, -0.3), (w * 0.96, 1.5, d * 0.82), "#ffffff"),
        part("box", (0, 0.75, d * 0.38), (w * 0.96, 0.9, d * 0.22), "#ffffff"),
        part("box", (0, 1.45, d * 0.3), (w * 0.8, 0.5, 0.06), "#26384f"),
        part("box", (w * 0.49, 1.2, -0.5), (0.04, 0.6, 2.2), "#f28c28"),
        part("box", (-w * 0.49, 1.2, -0.5), (0.04, 0.6, 2.2), "#f28c28"),
    ]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(part("cylinder", (sx * (w * 0.47 - 0.11), 0.28, sz * d * 0.32),
                              (0.56, 0.2, 0.56), "#222222", (0, 0, 90)))
    template(name, w, 1.85, d, parts)


def make_person(name, shirt, trousers, hair):
    template(name, 0.45, 1.6, 0.45, [
        part("box", (0, 0.3, 0), (0.3, 0.6, 0.2), trousers),
        part("box", (0, 0.88, 0), (0.4, 0.58, 0.26), shirt),
        part("sphere", (0, 1.35, 0), (0.3, 0.3, 0.3), "#f2c9a0"),
        part("box", (0, 1.5, -0.02), (0.3, 0.08, 0.3), hair),
    ])


def build_catalogue():
    make_house("cottage", 3.6, 3.6, 2.6, "#ffe3a3", "#d1495b", "#7a4b2a", chimney=True)
    make_house("house_a", 4.2, 4.2, 3.0, "#a8dadc", "#e76f51", "#5a3a22")
    make_house("house_b", 4.7, 4.3, 3.2, "#f7b2bd", "#5e60ce", "#5a3a22", chimney=True)
    make_villa("villa")
    make_shop("shop_a", 4.4, 4.0, 3.4, "#ffd6a5", "#e63946", "#1d3557")
    make_shop("shop_b", 6.5, 4.5, 3.8, "#caffbf", "#2a9d8f", "#e76f51")
    make_apartment_slab("apartment_a", 13.0, 6.0, 3, "#f4a261", "#e9c46a")
    make_apartment_tall("apartment_b", 6.5, 6.0, 4, "#9bb7d4", "#f1faee")
    make_office("office")
    make_tower("tower")
    make_kiosk("kiosk")
    make_fountain("fountain")
    make_trees()
    make_props()
    make_car("car_red", "#e63946")
    make_car("car_blue", "#3a86ff")
    make_car("taxi", "#ffbe0b", extra=[part("box", (0, 1.38, -0.2), (0.5, 0.14, 0.3), "#222222")])
    make_van("van")
    make_person("person_a", "#ff006e", "#3a3a6b", "#4a2c1a")
    make_person("person_b", "#3a86ff", "#444444", "#e9c46a")
    make_person("person_c", "#8ac926", "#6b4a30", "#1a1a1a")


def footprint(name, rot_y, scale):
    """World x and z extent of the template's collider under the record's rotation and scale."""
    size = TEMPLATES[name]["collider"]["size"]
    sx, sz = size["x"] * scale[0], size["z"] * scale[2]
    quarter = int(round(rot_y / 90.0)) % 2
    return (sz, sx) if quarter else (sx, sz)


def diagonal(name, scale):
    size = TEMPLATES[name]["collider"]["size"]
    return math.hypot(size["x"] * scale[0], size["z"] * scale[2])


def mass_of(name, scale):
    m = round(diagonal(name, scale))  # Python rounds halves to even, as the game does
    return 1 if m < 2 else int(m)


def near_half(name, scale):
    # The game computes in single precision: keep clear of the rounding boundary.
    f = diagonal(name, scale) % 1.0
    return abs(f - 0.5) < 0.02


# ---------------------------------------------------------------------------------------------
# Placement: every standing object is an axis-aligned footprint that may not overlap another.

class Box:
    __slots__ = ("x0", "z0", "x1", "z1")

    def __init__(self, cx, cz, w, d):
        self.x0, self.x1 = cx - w / 2, cx + w / 2
        self.z0, self.z1 = cz - d / 2, cz + d / 2

    def hits(self, o, gap):
        return (self.x0 < o.x1 + gap and o.x0 < self.x1 + gap and
                self.z0 < o.z1 + gap and o.z0 < self.z1 + gap)


def band_hit(lo, hi, half):
    """Does [lo, hi] reach into any street band of the given half-width?"""
    eps = 1e-6
    return any(lo < s + half - eps and hi > s - half + eps for s in STREETS)


class City:
    CELL = 4.0

    def __init__(self, rng):
        self.rng = rng
        self.records = []
        self.boxes = []
        self.grid = {}
        self.runners = []

    def _cells(self, b):
        c = self.CELL
        for i in range(int(math.floor(b.x0 / c)), int(math.floor(b.x1 / c)) + 1):
            for j in range(int(math.floor(b.z0 / c)), int(math.floor(b.z1 / c)) + 1):
                yield (i, j)

    def free(self, b, gap):
        seen = set()
        for cell in self._cells(b):
            for k in self.grid.get(cell, ()):
                if k not in seen:
                    seen.add(k)
                    if b.hits(self.boxes[k], gap):
                        return False
        return True

    def allowed(self, b, zone):
        if b.x0 <= -HALF or b.z0 <= -HALF or b.x1 >= HALF or b.z1 >= HALF:
            return False
        if zone == "block":  # inside a block, off the pavements
            return not band_hit(b.x0, b.x1, CORRIDOR_HALF) and not band_hit(b.z0, b.z1, CORRIDOR_HALF)
        if zone == "pavement":  # off the roads
            return not band_hit(b.x0, b.x1, ROAD_HALF) and not band_hit(b.z0, b.z1, ROAD_HALF)
        if zone == "edge":  # along the city's edge, past the streets' ends
            return max(abs(b.x0), abs(b.x1), abs(b.z0), abs(b.z1)) > HALF - 1.0
        if zone == "parking":  # off the lanes, at the kerb
            return not band_hit(b.x0, b.x1, LANE_CLEAR) and not band_hit(b.z0, b.z1, LANE_CLEAR)
        raise ValueError(zone)

    def place(self, name, x, z, rot_y=0.0, scale=(1.0, 1.0, 1.0), zone="block", gap=0.05):
        rot_y = float(rot_y) % 360.0
        w, d = footprint(name, rot_y, scale)
        b = Box(x, z, w, d)
        if not self.allowed(b, zone) or not self.free(b, gap):
            return False
        k = len(self.boxes)
        self.boxes.append(b)
        for cell in self._cells(b):
            self.grid.setdefault(cell, []).append(k)
        self.records.append(record(name, (x, 0.0, z), (0.0, rot_y, 0.0), scale, 0.0, []))
        return True

    def run(self, name, turnings, speed):
        start = turnings[0]
        h = heading(turnings[1][0] - start[0], turnings[1][1] - start[1])
        pts = [(p[0], 0.0, p[1]) for p in turnings]
        self.runners.append((name, turnings))
        self.records.append(record(name, pts[0], (0.0, h, 0.0), (1.0, 1.0, 1.0), speed, pts))


def heading(dx, dz):
    h = math.degrees(math.atan2(dx, dz))
    return 0.0 if abs(h) < 1e-9 else h


def record(name, pos, rot, scale, speed, turnings):
    # Member order is the map format's.
    return {"name": name, "position": vec(*pos), "rotation": vec(*rot), "scale": vec(*scale),
            "mass": mass_of(name, scale), "speed": r3(speed),
            "turnings": [vec(*p) for p in turnings]}


# ---------------------------------------------------------------------------------------------
# Blocks and their sides. A side's frame: u runs along the kerb, v points out to the street.

OUT = {"S": (0.0, -1.0), "N": (0.0, 1.0), "W": (-1.0, 0.0), "E": (1.0, 0.0)}
FACING = {"S": 180.0, "N": 0.0, "W": 270.0, "E": 90.0}


class Block:
    def __init__(self, i, j):
        self.i, self.j = i, j
        last = len(SPANS) - 1
        self.sides = [s for s, ok in (("S", j > 0), ("E", i < last), ("N", j < last), ("W", i > 0)) if ok]
        self.bounds = SPANS[i] + SPANS[j]  # x0, x1, z0, z1 as drawn on the ground
        # What may be built on stops short of the city fence.
        keep = HALF - 0.7
        self.x0, self.x1 = max(SPANS[i][0], -keep), min(SPANS[i][1], keep)
        self.z0, self.z1 = max(SPANS[j][0], -keep), min(SPANS[j][1], keep)

    @property
    def inner(self):
        return len(self.sides) == 4

    def length(self, side):
        return (self.x1 - self.x0) if side in ("S", "N") else (self.z1 - self.z0)

    def at(self, side, u, v):
        """World (x, z) of u along the side (from its low corner) and v out from its edge."""
        if side == "S":
            return self.x0 + u, self.z0 - v
        if side == "N":
            return self.x0 + u, self.z1 + v
        if side == "W":
            return self.x0 - v, self.z0 + u
        return self.x1 + v, self.z0 + u

    def rand_point(self, rng, margin=0.0):
        return (rng.uniform(self.x0 + margin, self.x1 - margin),
                rng.uniform(self.z0 + margin, self.z1 - margin))


def tree_scale(rng, name, lo=0.85, hi=1.15):
    s = rng.uniform(lo, hi)
    while near_half(name, (s, s, s)):
        s += 0.03
    s = round(s, 2)
    return (s, s, s)


def scatter(city, rng, block, kinds, tries, gap=0.35, margin=0.3):
    names = [k for k, _ in kinds]
    weights = [w for _, w in kinds]
    for _ in range(tries):
        name = rng.choices(names, weights)[0]
        x, z = block.rand_point(rng, margin)
        rot = rng.choice((0.0, 90.0, 180.0, 270.0))
        scale = (1.0, 1.0, 1.0)
        if name in ("tree_round", "tree_pine", "bush"):
            scale = tree_scale(rng, name)
        city.place(name, round(x, 2), round(z, 2), rot, scale, "block", gap)


def place_facing(city, block, side, name, u, inset, scale=(1.0, 1.0, 1.0)):
    """Places a building along the side's edge, inset from it, facing the street there; along the
    city fence it turns its back on the fence instead."""
    rot = FACING[side] if side in block.sides else (FACING[side] + 180.0) % 360.0
    w, d = footprint(name, 0.0, scale)
    x, z = block.at(side, u, -(inset + d / 2))
    return city.place(name, round(x, 3), round(z, 3), rot, scale, "block", 0.02)


def garden_hedge(city, block):
    """A low hedge the whole length of every street side, just inside the pavement."""
    for side in block.sides:
        length = block.length(side)
        x, z = block.at(side, length / 2, -0.14)
        city.place("hedge_row", round(x, 3), round(z, 3), FACING[side],
                   long_scale("hedge_row", length - 0.4), zone="block", gap=0.01)


def front_fences(city, block, side, u0, width):
    if side not in block.sides:
        return
    # Two lengths either side of the front path.
    for u in (u0 + 1.0, u0 + width - 1.0):
        x, z = block.at(side, u, -0.15)
        city.place("fence", x, z, FACING[side], zone="block", gap=0.01)


# --- Block programmes ---



def middle_hedges(city, block, offsets, name="hedge_row"):
    """Rows right across the block, offset from its middle, where the buildings leave room."""
    cx, cz = (block.x0 + block.x1) / 2, (block.z0 + block.z1) / 2
    scale = long_scale(name, width(block) - 1.0)
    for dz in offsets:
        city.place(name, round(cx, 3), round(cz + dz, 3), 0.0, scale, gap=0.1)


def lots_3x3(block):
    """The eight outer lots of a block cut 3 x 3, as (side, u0, width), each facing its side."""
    lx, lz = (block.x1 - block.x0) / 3, (block.z1 - block.z0) / 3
    out = []
    for k in range(3):
        out.append(("S", lx * k, lx))
        out.append(("N", lx * k, lx))
    out.append(("W", lz, lz))
    out.append(("E", lz, lz))
    return out


def width(block):
    return block.x1 - block.x0


def depth(block):
    return block.z1 - block.z0


def houses_block(city, rng, block, shops=False):
    for side, u0, width in lots_3x3(block):
        if shops and rng.random() < 0.5:
            place_facing(city, block, side, "shop_a", u0 + width / 2, 0.3)
            continue
        name = rng.choice(("cottage", "house_a", "house_a", "house_b"))
        if place_facing(city, block, side, name, u0 + width / 2, 0.4):
            front_fences(city, block, side, u0, width)
    third = depth(block) / 6
    middle_hedges(city, block, (-third, third))
    scatter(city, rng, block, [("tree_round", 3), ("bush", 4), ("bench", 1), ("tree_pine", 2),
                               ("flower_bed", 3), ("flower_pot", 2)], 2400, gap=0.08, margin=0.2)


def villas_block(city, rng, block):
    half = width(block) / 2
    for side, u0 in (("S", 0.0), ("S", half), ("N", 0.0), ("N", half)):
        if place_facing(city, block, side, "villa", u0 + half / 2, 1.1) and side in block.sides:
            for u in (u0 + half / 2 - 2.7, u0 + half / 2 + 2.7):
                x, z = block.at(side, u, -0.15)
                city.place("fence", x, z, FACING[side], zone="block", gap=0.01)
    middle_hedges(city, block, (-1.0, -0.33, 0.33, 1.0))
    scatter(city, rng, block, [("bush", 4), ("tree_pine", 2), ("tree_small", 2), ("flower_bed", 2),
                               ("flower_pot", 2)], 2400, gap=0.08, margin=0.15)


def shops_block(city, rng, block):
    for side in ("S", "N"):
        for u in (width(block) / 4, width(block) * 3 / 4):
            place_facing(city, block, side, "shop_b", u, 0.2)
    for side in ("W", "E"):
        place_facing(city, block, side, "shop_a", depth(block) / 2, 0.2)
    # A small car park in the middle.
    cx, cz = (block.x0 + block.x1) / 2, (block.z0 + block.z1) / 2
    for k, dx in enumerate((-1.0, 1.0)):
        if rng.random() < 0.8:
            city.place(rng.choice(("car_red", "car_blue", "van")), cx + dx, cz, 0.0, zone="block",
                       gap=0.05)
    middle_hedges(city, block, (-2.9, 2.9), "planter_row")
    scatter(city, rng, block, [("bin", 2), ("bench", 1), ("bush", 2), ("flower_pot", 3)], 960, gap=0.08,
            margin=0.2)


def apartments_block(city, rng, block):
    place_facing(city, block, "S", "apartment_a", width(block) / 2, 0.3)
    place_facing(city, block, "N", "apartment_a", width(block) / 2, 0.3)
    middle_hedges(city, block, (-1.3, -0.43, 0.43, 1.3))
    scatter(city, rng, block, [("bush", 3), ("bench", 2), ("tree_small", 3), ("bin", 1),
                               ("flower_bed", 2), ("flower_pot", 2)], 2400, gap=0.08, margin=0.2)


def tall_block(city, rng, block):
    w = width(block)
    for side, u in (("S", w / 4), ("S", w * 3 / 4), ("N", w / 4), ("N", w * 3 / 4)):
        place_facing(city, block, side, "apartment_b", u, 0.6)
    middle_hedges(city, block, (-1.0, -0.5, 0.0, 0.5, 1.0))
    scatter(city, rng, block, [("bush", 3), ("tree_small", 2), ("bench", 1), ("flower_pot", 2)], 1600,
            gap=0.2, margin=0.2)


def tower_block(city, rng, block):
    place_facing(city, block, "S", "tower", width(block) / 2, (depth(block) - 14.0) / 2)
    # Planter rows round the foot of the tower.
    cx, cz = (block.x0 + block.x1) / 2, (block.z0 + block.z1) / 2
    ring = 7.0 + 0.5
    across = long_scale("planter_row", 2 * ring + 0.5)
    along = long_scale("planter_row", 2 * ring - 0.8)
    for dz in (-ring, ring):
        city.place("planter_row", round(cx, 3), round(cz + dz, 3), 0.0, across, gap=0.1)
    for dx in (-ring, ring):
        city.place("planter_row", round(cx + dx, 3), round(cz, 3), 90.0, along, gap=0.1)
    scatter(city, rng, block, [("bush", 2), ("flower_pot", 3), ("bench", 1)], 960, gap=0.08, margin=0.15)


def office_block(city, rng, block):
    place_facing(city, block, "N", "office", width(block) / 2, 0.4)
    cx = (block.x0 + block.x1) / 2
    city.place("kiosk", cx + 4.5, block.z0 + 2.5, 180.0)
    # Rows across the forecourt, south of the office; the kiosk stands between the first two.
    middle_hedges(city, block, [block.z0 + v - (block.z0 + block.z1) / 2 for v in (0.5, 4.2, 5.2, 6.2)])
    scatter(city, rng, block, [("bench", 3), ("tree_round", 2), ("lamp", 1), ("bin", 1), ("bush", 2),
                               ("flower_bed", 2), ("flower_pot", 2)], 2400, gap=0.08, margin=0.3)


def park_block(city, rng, block):
    cx, cz = (block.x0 + block.x1) / 2, (block.z0 + block.z1) / 2
    city.place("fountain", cx, cz)
    # Benches round the fountain, facing it.
    for side, (dx, dz) in (("S", (0, -3.2)), ("N", (0, 3.2)), ("W", (-3.2, 0)), ("E", (3.2, 0))):
        city.place("bench", cx + dx, cz + dz, (FACING[side] + 180.0) % 360.0, gap=0.1)
    for dx, dz in ((-2.6, -2.6), (2.6, -2.6), (-2.6, 2.6), (2.6, 2.6)):
        city.place("lamp", cx + dx, cz + dz, gap=0.1)
    city.place("kiosk", block.x0 + 2.0, block.z1 - 1.8, 0.0)
    middle_hedges(city, block, (-7.0, -6.0, 5.6))
    scatter(city, rng, block, [("tree_round", 5), ("tree_pine", 3), ("bush", 4), ("bench", 1),
                               ("bin", 1), ("flower_bed", 4), ("flower_pot", 2)], 3600, gap=0.25,
            margin=0.3)


def long_scale(name, length):
    while near_half(name, (length, 1.0, 1.0)):
        length -= 0.05
    return (round(length, 2), 1.0, 1.0)


EDGE_WALLS = 4  # lengths of wall along each edge of the city


def city_walls(city):
    """The wall round the city in a few lengths per edge, each running past the streets' ends.
    A length is wider than any hole below level 22, so most matches end with the wall standing."""
    lo, hi = -EDGE_FENCE + 0.25, EDGE_FENCE - 0.25
    step = (hi - lo) / EDGE_WALLS
    scale = long_scale("wall", step - 0.1)
    for k in range(EDGE_WALLS):
        c = round(lo + step * (k + 0.5), 3)
        for x, z, rot in ((-EDGE_FENCE, c, 90.0), (EDGE_FENCE, c, 90.0), (c, -EDGE_FENCE, 0.0),
                          (c, EDGE_FENCE, 0.0)):
            city.place("wall", x, z, rot, scale, zone="edge", gap=0.01)


def hedge(city, block):
    """Bushes along the inside of the city wall, wherever there is room."""
    bx0, bx1, bz0, bz1 = block.bounds
    for side, vertical in (("W", True), ("E", True), ("S", False), ("N", False)):
        if side in block.sides:
            continue
        fx = {"W": -EDGE_FENCE, "E": EDGE_FENCE}.get(side)
        fz = {"S": -EDGE_FENCE, "N": EDGE_FENCE}.get(side)
        lo, hi = (bz0, bz1) if vertical else (bx0, bx1)
        hedge = EDGE_FENCE - 0.85
        c = lo + 0.8
        while c < hi - 0.5:
            x, z = ((fx / EDGE_FENCE * hedge, c) if vertical else (c, fz / EDGE_FENCE * hedge))
            city.place("bush", round(x, 3), round(z, 3), gap=0.1)
            c += 1.2


def street_furniture(city, rng, block):
    """Along every kerb a row the length of the block (flowers on the sides facing south and
    north, a low hedge on the others) between two lamps. The rows are long: only a large hole
    takes one."""
    for side in block.sides:
        length = block.length(side)
        rot = FACING[side]
        name = "planter_row" if side in ("S", "N") else "hedge_row"
        x, z = block.at(side, length / 2, FURNITURE_LINE)
        city.place(name, round(x, 3), round(z, 3), rot, long_scale(name, length - 3.0),
                   zone="pavement", gap=0.1)
        for u in (0.8, length - 0.8):
            x, z = block.at(side, u, FURNITURE_LINE)
            city.place("lamp", round(x, 3), round(z, 3), rot, zone="pavement", gap=0.3)


def parked_cars(city, rng, block):
    for side in block.sides:
        length = block.length(side)
        ox, oz = OUT[side]
        # Parked on the right-hand side of the traffic on this kerb.
        rot = heading(oz, -ox) % 360.0
        u = 2.2
        while u < length - 2.0:
            if rng.random() < 0.45:
                name = rng.choices(("car_red", "car_blue", "taxi", "van"), (4, 4, 1, 2))[0]
                x, z = block.at(side, u, CORRIDOR_HALF - PARK_OFFSET)
                if max(abs(x), abs(z)) > HALF - 6.5:
                    u += 4.8
                    continue  # the street ends turn cars round here
                # The kerb lies between them and the pavement's trees.
                city.place(name, round(x, 3), round(z, 3), rot, zone="parking", gap=0.02)
            u += 4.8


# ---------------------------------------------------------------------------------------------
# Runners.

def loop_turnings(poly, s):
    """A closed loop over poly's vertices that starts and ends at arc length s."""
    n = len(poly)
    legs = [math.dist(poly[k], poly[(k + 1) % n]) for k in range(n)]
    s %= sum(legs)
    k = 0
    while s > legs[k]:
        s -= legs[k]
        k += 1
    a, b = poly[k], poly[(k + 1) % n]
    f = s / legs[k]
    start = (round(a[0] + (b[0] - a[0]) * f, 3), round(a[1] + (b[1] - a[1]) * f, 3))
    # A start next to a corner would make a leg of almost no length: that corner is left out.
    close = 0.05
    pts = [start]
    for t in range(1, n + 1):
        p = poly[(k + t) % n]
        if math.dist(p, pts[-1]) > close:
            pts.append(p)
    if math.dist(pts[-1], start) > close:
        pts.append(start)
    else:
        pts[-1] = start
    return pts


def car_loop(xa, xb, za, zb, clockwise):
    corners = [(xa, za), (xb, za), (xb, zb), (xa, zb)]  # anticlockwise seen from above
    if clockwise:
        corners.reverse()
    n = len(corners)
    out = []
    for k in range(n):
        prev, cur, nxt = corners[k - 1], corners[k], corners[(k + 1) % n]
        fin = unit(cur[0] - prev[0], cur[1] - prev[1])
        fout = unit(nxt[0] - cur[0], nxt[1] - cur[1])
        # Right of a heading (fx, fz) is (fz, -fx); drive that far right of the centre line.
        ox = LANE * (fin[1] + fout[1])
        oz = LANE * (-fin[0] - fout[0])
        out.append((cur[0] + ox, cur[1] + oz))
    return out


def unit(dx, dz):
    l = math.hypot(dx, dz)
    return (dx / l, dz / l)


def cars(city, rng, count):
    starts = []
    made = 0
    tries = 0
    while made < count and tries < count * 50:
        tries += 1
        a, b = sorted(rng.sample(range(len(STREETS)), 2))
        c, d = sorted(rng.sample(range(len(STREETS)), 2))
        poly = car_loop(STREETS[a], STREETS[b], STREETS[c], STREETS[d], rng.random() < 0.5)
        perimeter = sum(math.dist(poly[k], poly[(k + 1) % 4]) for k in range(4))
        pts = loop_turnings(poly, rng.uniform(0, perimeter))
        name = rng.choices(("car_red", "car_blue", "taxi", "van"), (4, 4, 2, 1))[0]
        # Start clear of the others and away from the crossings.
        sx, sz = pts[0]
        if any(abs(sx - s) < CORRIDOR_HALF for s in STREETS) and any(abs(sz - s) < CORRIDOR_HALF for s in STREETS):
            continue
        if any(math.dist((sx, sz), o) < 3.0 for o in starts):
            continue
        starts.append((sx, sz))
        city.run(name, pts, round(rng.uniform(4.0, 6.0), 2))
        made += 1


def dead_end_cars(city, rng):
    """One car per street end beyond the last crossing: out to the city edge, round, and back."""
    end = HALF - 3.0
    for s in STREETS:
        for sign in (-1.0, 1.0):
            a = sign * (STREETS[-1] if sign > 0 else -STREETS[0])
            near, far = a + sign * LANE, sign * end
            # Heading out along +z (sign > 0): the right-hand lane is at +x.
            loops = [
                [(s + sign * LANE, near), (s + sign * LANE, far), (s - sign * LANE, far), (s - sign * LANE, near)],
                [(near, s - sign * LANE), (far, s - sign * LANE), (far, s + sign * LANE), (near, s + sign * LANE)],
            ]
            for poly in loops:
                perimeter = sum(math.dist(poly[k], poly[(k + 1) % 4]) for k in range(4))
                name = rng.choices(("car_red", "car_blue", "taxi", "van"), (4, 4, 2, 1))[0]
                s0 = rng.uniform(0.25, 0.75) * (perimeter / 2 - 2 * LANE)
                city.run(name, loop_turnings(poly, s0), round(rng.uniform(4.0, 6.0), 2))


def block_walk(block, d1, d2):
    """A closed walk round the block's pavements: out on one line, back on the other."""
    def ring(d):
        c = {"SW": (block.x0 - d, block.z0 - d), "SE": (block.x1 + d, block.z0 - d),
             "NE": (block.x1 + d, block.z1 + d), "NW": (block.x0 - d, block.z1 + d)}
        return c

    order = ["S", "E", "N", "W"]  # anticlockwise; side k runs from corner k to corner k+1
    corner_names = ["SW", "SE", "NE", "NW"]
    if block.inner:
        r = ring(d1)
        return [r[c] for c in corner_names]
    present = [s in block.sides for s in order]
    # Rotate so that the first present side follows a missing one.
    k0 = next(k for k in range(4) if present[k] and not present[k - 1])
    seq = [order[(k0 + t) % 4] for t in range(4) if present[(k0 + t) % 4]]
    lim = HALF - 1.0

    def path(d):
        r = ring(d)
        idx = order.index(seq[0])
        pts = [r[corner_names[idx]]]
        for s in seq:
            idx = order.index(s)
            pts.append(r[corner_names[(idx + 1) % 4]])
        return [(max(-lim, min(lim, x)), max(-lim, min(lim, z))) for x, z in pts]

    out = path(d1)
    back = list(reversed(path(d2)))
    return out + back


def people(city, rng, blocks):
    names = ("person_a", "person_b", "person_c")
    for block in blocks:
        if block.inner:
            loops = [block_walk(block, WALK_LINES[0], 0), list(reversed(block_walk(block, WALK_LINES[1], 0)))]
            per_loop = 13
        else:
            loops = [block_walk(block, WALK_LINES[0], WALK_LINES[1])]
            per_loop = 7 if len(block.sides) >= 3 else 5
        for poly in loops:
            perimeter = sum(math.dist(poly[k], poly[(k + 1) % len(poly)]) for k in range(len(poly)))
            for k in range(per_loop):
                s = perimeter * (k + rng.uniform(0.1, 0.9)) / per_loop
                city.run(rng.choice(names), loop_turnings(poly, s), round(rng.uniform(1.0, 1.5), 2))


# ---------------------------------------------------------------------------------------------

def shops_houses(c, r, b):
    houses_block(c, r, b, True)


PROGRAMME = {
    (0, 0): villas_block, (1, 0): houses_block, (2, 0): apartments_block, (3, 0): shops_houses,
    (0, 1): tall_block, (1, 1): park_block, (2, 1): shops_block, (3, 1): houses_block,
    (0, 2): houses_block, (1, 2): office_block, (2, 2): tower_block, (3, 2): tall_block,
    (0, 3): tower_block, (1, 3): shops_houses, (2, 3): villas_block, (3, 3): apartments_block,
}


def revives():
    # Every crossing of the street grid.
    return [vec(x, 0.01, z) for z in STREETS for x in STREETS]


def check(city):
    """Runners' swept footprints must stay clear of every standing footprint."""
    problems = []
    for name, pts in city.runners:
        size = TEMPLATES[name]["collider"]["size"]
        w, d = size["x"], size["z"]  # across and along the way it faces
        for a, b in zip(pts, pts[1:]):
            along_x = abs(b[0] - a[0]) > abs(b[1] - a[1])
            sweep = Box((a[0] + b[0]) / 2, (a[1] + b[1]) / 2,
                        abs(a[0] - b[0]) + (d if along_x else w),
                        abs(a[1] - b[1]) + (w if along_x else d))
            if not city.free(sweep, 0.0):
                problems.append(f"{name} leg {a} -> {b} crosses a standing object")
    return problems


def generate(seed):
    rng = random.Random(seed)
    TEMPLATES.clear()
    build_catalogue()
    city = City(rng)
    blocks = [Block(i, j) for j in range(len(SPANS)) for i in range(len(SPANS))]
    city_walls(city)
    for block in blocks:
        if PROGRAMME[(block.i, block.j)] not in (shops_block, office_block, tower_block):
            garden_hedge(city, block)
        PROGRAMME[(block.i, block.j)](city, rng, block)
        hedge(city, block)
    for block in blocks:
        street_furniture(city, rng, block)
    for block in blocks:
        parked_cars(city, rng, block)
    cars(city, rng, 140)
    dead_end_cars(city, rng)
    people(city, rng, blocks)
    return city, blocks


def ground(blocks):
    roads, pavements = [], []
    for s in STREETS:
        roads.append({"center": vec(s, 0, 0), "size": vec(2 * ROAD_HALF, 0, 2 * HALF)})
        roads.append({"center": vec(0, 0, s), "size": vec(2 * HALF, 0, 2 * ROAD_HALF)})
    for b in blocks:
        x0, x1, z0, z1 = b.bounds
        for side in b.sides:
            if side == "S":
                pavements.append(((x0 + x1) / 2, z0 - PAVEMENT / 2, x1 - x0, PAVEMENT))
            elif side == "N":
                pavements.append(((x0 + x1) / 2, z1 + PAVEMENT / 2, x1 - x0, PAVEMENT))
            elif side == "W":
                pavements.append((x0 - PAVEMENT / 2, (z0 + z1) / 2, PAVEMENT, z1 - z0))
            else:
                pavements.append((x1 + PAVEMENT / 2, (z0 + z1) / 2, PAVEMENT, z1 - z0))
        for cx, cz in ((x0, z0), (x1, z0), (x0, z1), (x1, z1)):
            px = cx - PAVEMENT / 2 if cx == x0 else cx + PAVEMENT / 2
            pz = cz - PAVEMENT / 2 if cz == z0 else cz + PAVEMENT / 2
            if -HALF < px < HALF and -HALF < pz < HALF:
                pavements.append((px, pz, PAVEMENT, PAVEMENT))
    pav = sorted(set(pavements))
    return {"size": vec(2 * HALF, 0, 2 * HALF),
            "streets": STREETS, "roadHalfWidth": ROAD_HALF, "laneOffset": LANE,
            "roads": roads,
            "pavements": [{"center": vec(x, 0, z), "size": vec(w, 0, d)} for x, z, w, d in pav],
            "blocks": [{"center": vec((b.bounds[0] + b.bounds[1]) / 2, 0, (b.bounds[2] + b.bounds[3]) / 2),
                        "size": vec(b.bounds[1] - b.bounds[0], 0, b.bounds[3] - b.bounds[2])}
                       for b in blocks]}


def write_lines(path, head, items, tail):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    body = ",\n".join(json.dumps(it, separators=(",", ":")) for it in items)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n" + body + "\n" + tail + "\n")


def shifted(p, dx, dz):
    return {"x": r3(p["x"] + dx), "y": p["y"], "z": r3(p["z"] + dz)}


def write_tiles(path, records, n):
    """n x n copies of the city, 2 * HALF apart, centred on the origin. The holes play on the
    game's 100 x 100 ground, so the revival points are the copies' crossings on it, topped up with
    the single city's own where there are too few."""
    offsets = [2 * HALF * (k - (n - 1) / 2) for k in range(n)]
    out, rev = [], []
    for dz in offsets:
        for dx in offsets:
            rev += [q for q in (shifted(p, dx, dz) for p in revives())
                    if max(abs(q["x"]), abs(q["z"])) < HALF - 1.0]
            for r in records:
                c = dict(r)
                c["position"] = shifted(r["position"], dx, dz)
                c["turnings"] = [shifted(t, dx, dz) for t in r["turnings"]]
                out.append(c)
    if len(rev) < len(revives()):
        rev += [p for p in revives() if p not in rev]
    write_lines(path, '{"revives":' + json.dumps(rev, separators=(",", ":")) + ',"builds":[', out, "]}")
    print(f"{n} x {n} tiles: {len(out)} records, {len(rev)} revival points -> {path}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=DEFAULT_SEED)
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    ap.add_argument("--tiles", type=int, default=1, help="with --out: N x N copies of the city")
    ap.add_argument("--out", help="with --tiles: where to write the tiled map")
    args = ap.parse_args()
    if (args.tiles != 1) != (args.out is not None) or args.tiles < 1:
        ap.error("--tiles N (N >= 2) and --out FILE go together")

    city, blocks = generate(args.seed)
    problems = check(city)
    if problems:
        for p in problems[:20]:
            print(p, file=sys.stderr)
        sys.exit(1)
    n = len(city.records)
    if not 1000 <= n <= 3000:
        print(f"{n} records: expected 1000 to 3000", file=sys.stderr)
        sys.exit(1)

    if args.out:
        write_tiles(args.out, city.records, args.tiles)
        return

    rev = json.dumps(revives(), separators=(",", ":"))
    write_lines(os.path.join(args.assets, "Json", "map0.json"), '{"revives":' + rev + ',"builds":[',
                city.records, "]}")
    used = sorted({r["name"] for r in city.records})
    write_lines(os.path.join(args.assets, "Build", "catalogue.json"), '{"templates":[',
                [TEMPLATES[k] for k in used], "]}")
    with open(os.path.join(args.assets, "Json", "city_ground.json"), "w", encoding="utf-8",
              newline="\n") as f:
        json.dump(ground(blocks), f, separators=(",", ":"))
        f.write("\n")

    counts = {}
    for r in city.records:
        counts[r["name"]] = counts.get(r["name"], 0) + 1
    masses = [r["mass"] for r in city.records]
    runners = sum(1 for r in city.records if len(r["turnings"]) > 1)
    print(f"seed {args.seed}: {n} records ({runners} runners), {len(used)} templates, "
          f"mass {min(masses)}..{max(masses)}, total {sum(masses)}")
    for k in sorted(counts):
        print(f"  {k:12s} {counts[k]}")


if __name__ == "__main__":
    main()
