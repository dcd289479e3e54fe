#!/usr/bin/env python3
"""Writes the interface pictures under assets/UI/ (and the HUD's own under assets/UI/hud/).

White and grey pictures are meant to be tinted by the image that shows them; the others are in
full colour. The nine-sliced ones keep their corners inside the borders the game draws them
with (panel 32, button 36, pill 16, ribbon 60 left and right, hud/card 32, hud/pill 32, focus 32),
and
everything that stretches between the borders is flat along the stretch. Standard library only
and deterministic: the same script writes the same bytes.

Usage: tools/gen_ui_art.py [--list] [output dir] [name ...]
  (default output: assets/ beside this script's parent; names pick some pictures, e.g. UI/disc)
"""

import math
import os
import sys

from painter import (Canvas, View, box, capsule, circle, clamp, ellipse, grey, grow, half_plane,
                     inter, minus, mix, moved, outline, polygon, polyline, rect, rgb, rotated,
                     shade, star_points, union, with_alpha)

# The HUD's palette.
NAVY = rgb(22, 26, 48)
GOLD = rgb(255, 196, 60)
GOLD_LIGHT = rgb(255, 230, 110)
GOLD_DARK = rgb(200, 112, 20)
SOFT = rgb(200, 212, 245)
TEAL = rgb(75, 200, 184)
RED = rgb(226, 58, 64)
GREEN = rgb(44, 170, 96)
LIME = rgb(110, 216, 96)
PURPLE = rgb(150, 84, 230)
BLUE = rgb(40, 128, 240)
SKY = rgb(70, 190, 255)
ORANGE = rgb(246, 132, 30)
WHITE = grey(1.0)
SHADOW = grey(0.0, 0.35)

PICTURES = {}


def picture(path, w, h, unit=1.0):
    def register(draw):
        PICTURES[path] = (w, h, unit, draw)
        return draw
    return register


def up(y, h):
    """0 at the bottom of a shape of half height h round y = 0, 1 at its top."""
    return clamp(y / (2.0 * h) + 0.5)


def drop_shadow(c, shape, dx=1.0, dy=-2.0, spread=1.0, soft=3.0, alpha=1.0):
    c.fill(moved(grow(shape, spread), dx, dy), with_alpha(SHADOW, alpha), soft=soft)


def lit(bottom, top, h, y0=0.0):
    """Paint lit from above over a shape of half height h centred at y0."""
    return lambda x, y: mix(bottom, top, up(y - y0, h))


# --- Tintable shapes ---------------------------------------------------------------------------

@picture("UI/panel", 96, 96)
def panel(c):
    body = box(0, 0, 47.5, 47.5, 26)
    c.fill(body, grey(0.86))
    inner = box(0, 1, 45, 45.5, 24)
    c.fill(inner, lit(grey(0.93), grey(1.0), 46))
    # A thin light line just inside the top edge.
    c.fill(minus(box(0, 1, 44, 44.5, 23), box(0, -0.5, 44, 44.5, 23)), grey(1.0, 0.9))


@picture("UI/button", 96, 96)
def button(c):
    # The lip: the whole shape in a darker grey; the face sits on it, raised by 8 pixels. Both
    # keep their round corners inside the 36 pixel borders.
    c.fill(box(0, 0, 47.5, 47.5, 26), grey(0.62))
    face = box(0, 4, 47.5, 43.5, 26)
    c.fill(face, lit(grey(0.86), grey(1.0), 43.5, 4))
    # A gloss over the upper part of the face, and a soft line at its foot.
    c.fill(inter(box(0, 6, 41, 37, 22), half_plane(0, -1, -8)), grey(1.0, 0.35))
    c.fill(minus(face, moved(face, 0, 2)), grey(0.75, 0.8))


@picture("UI/pill", 64, 32)
def pill(c):
    body = box(0, 0, 31.5, 15.5, 15.5)
    c.fill(body, lit(grey(0.9), grey(1.0), 15.5))
    c.fill(inter(box(0, 2.5, 27, 10, 10), half_plane(0, -1, -5)), grey(1.0, 0.6))


@picture("UI/focus", 96, 96)
def focus(c):
    # The keyboard's mark round the focused button: a white ring with a soft dark edge, hollow,
    # its round corners inside the 32 pixel borders.
    ring = minus(box(0, 0, 44, 44, 26), box(0, 0, 37, 37, 20))
    c.fill(minus(box(0, 0, 47, 47, 28), box(0, 0, 35, 35, 18)), grey(0.0, 0.35), soft=2)
    c.fill(ring, WHITE)


@picture("UI/disc", 128, 128)
def disc(c):
    c.fill(circle(0, 0, 63.5), WHITE)


@picture("UI/glow", 256, 256)
def glow(c):
    def paint(x, y):
        t = clamp(1.0 - math.hypot(x, y) / 128.0)
        return grey(1.0, t * t)
    c.fill(circle(0, 0, 128), paint)


@picture("UI/rays", 512, 512)
def rays(c):
    count = 14
    step = 2 * math.pi / count

    def paint(x, y):
        r = math.hypot(x, y)
        if r < 1e-3:
            return grey(1.0, 0.0)
        a = math.atan2(y, x) % step - step * 0.5
        # Each ray widens outward; its soft edge is measured in pixels across it.
        half = step * 0.22
        across = (half - abs(a)) * r
        cover = clamp(across / 3.0 + 0.5)
        fade = clamp(1.0 - r / 254.0) ** 1.3 * clamp(r / 40.0)
        return grey(1.0, 0.85 * cover * fade)
    c.fill(circle(0, 0, 256), paint)


@picture("UI/ribbon", 480, 110)
def ribbon(c):
    # The tails hang behind the band's ends, inside the 60 pixel borders; everything between
    # x = -180 and 180 is flat along x, so the middle can stretch.
    for s in (-1, 1):
        tail = polygon([(s * 183, -52), (s * 239.5, -52), (s * 219, -17), (s * 239.5, 18),
                        (s * 183, 18)])
        c.fill(moved(tail, 0, -2), grey(0.0, 0.25), soft=3)
        c.fill(tail, lit(grey(0.62), grey(0.76), 35, -17))
        fold = polygon([(s * 183, -36), (s * 206, -36), (s * 183, -52)])
        c.fill(fold, grey(0.45))
    band = rect(-206, -36, 206, 42, 6)
    c.fill(moved(band, 0, -3), grey(0.0, 0.25), soft=4)
    c.fill(band, lit(grey(0.82), grey(1.0), 39, 3))
    c.fill(rect(-200, 30, 200, 35, 2), grey(1.0, 0.7))
    c.fill(rect(-206, -36, 206, -31), grey(0.7))


@picture("UI/backdrop", 8, 256)
def backdrop(c):
    c.fill_all(lambda x, y: mix(rgb(24, 26, 56), rgb(74, 92, 176), up(y, 128)))


@picture("UI/hud/card", 96, 96)
def hud_card(c):
    # Tinted dark and translucent, the lighter top half and the bright rim read as glass.
    body = box(0, 0, 47.5, 47.5, 30)
    c.fill(body, WHITE)
    inner = box(0, 0, 45, 45, 27.5)
    c.fill(inner, lit(grey(0.78), grey(0.9), 45))
    c.fill(inter(inner, half_plane(0, -1, -4.5)), grey(1.0, 0.10))


@picture("UI/hud/pill", 128, 64)
def hud_pill(c):
    c.fill(box(0, 0, 63.5, 31.5, 31.5), WHITE)


def bar_shape(w, h, r):
    def draw(c):
        c.fill(box(0, 0, w * 0.5 - 0.5, h * 0.5 - 0.5, r), WHITE)
    return draw


# Bars show their fill cropped, not squeezed, so their pictures have the bars' own sizes.
picture("UI/hud/bar_clear", 580, 36)(bar_shape(580, 36, 18))
picture("UI/hud/bar_level", 396, 44)(bar_shape(396, 44, 22))
picture("UI/hud/bar_loading", 528, 32)(bar_shape(528, 32, 16))
picture("UI/hud/rank_row", 300, 42)(bar_shape(300, 42, 14))


# --- Icons, drawn on a 64 unit frame ----------------------------------------------------------

def draw_clock(c):
    gold_top, gold_bottom = rgb(255, 222, 110), rgb(236, 150, 30)
    c.fill(circle(1, -2, 27), SHADOW, soft=3)
    c.fill(box(0, 27, 6, 5, 2), gold_bottom)
    c.fill(capsule(-17, 21, -22, 26, 3.5), gold_bottom)
    c.fill(capsule(17, 21, 22, 26, 3.5), gold_bottom)
    c.fill(circle(0, 0, 26), lit(gold_bottom, gold_top, 26))
    c.fill(circle(0, 0, 20), lit(rgb(225, 230, 240), WHITE, 20))
    for k in range(12):
        a = math.radians(30 * k)
        r0 = 13.5 if k % 3 == 0 else 16
        c.fill(capsule(16.5 * math.sin(a), 16.5 * math.cos(a), r0 * math.sin(a),
                       r0 * math.cos(a), 1.5 if k % 3 == 0 else 0.9), rgb(120, 124, 150))
    hand = rgb(44, 46, 70)
    c.fill(capsule(0, 0, 0, 14, 2.2), hand)
    c.fill(capsule(0, 0, 9, -5, 2.2), hand)
    c.fill(circle(0, 0, 3.5), rgb(230, 70, 60))
    c.fill(ellipse(-8, 10, 6, 3.5), grey(1.0, 0.6), soft=2)


def draw_crown(c):
    crown = [(-26, -14), (26, -14), (29, 16), (14, 2), (0, 22), (-14, 2), (-29, 16)]
    top, bottom, dark = rgb(255, 226, 100), rgb(240, 156, 30), rgb(196, 110, 20)
    drop_shadow(c, polygon(crown))
    c.fill(polygon(crown, 1.0), dark)
    c.fill(grow(polygon(crown), -1.5), lit(bottom, top, 18))
    # A lighter left half: low-poly facets lit from the left.
    c.fill(inter(grow(polygon(crown), -1.5), half_plane(1, 0, 0)), grey(1.0, 0.18))
    for tx, ty in ((-29, 16), (0, 22), (29, 16)):
        c.fill(circle(tx, ty, 4.5), dark)
        c.fill(circle(tx, ty, 3.0), rgb(255, 240, 170))
    c.fill(box(0, -18, 27, 6, 3), dark)
    c.fill(box(0, -17.5, 25, 4, 2), bottom)
    c.fill(circle(0, -17.5, 3.2), rgb(230, 60, 70))
    c.fill(circle(-14, -17.5, 2.4), rgb(70, 190, 255))
    c.fill(circle(14, -17.5, 2.4), rgb(70, 190, 255))


def star_shape(cx=0.0, cy=0.0, outer=29.0, inner=13.0):
    return polygon(star_points(cx, cy, outer, inner))


def draw_star(c, cx=0.0, cy=0.0, size=1.0):
    top, bottom, dark = rgb(255, 230, 110), rgb(245, 160, 30), rgb(200, 112, 20)
    star = star_shape(cx, cy, 29 * size, 13 * size)
    drop_shadow(c, star)
    c.fill(grow(star, 1.0), dark)
    body = grow(star, -1.5)
    c.fill(body, lit(bottom, top, 26 * size, cy))
    # Each arm split along its ridge, the half toward the light brighter.
    pts = star_points(cx, cy, 27 * size, 12 * size)
    for k in range(5):
        tip = pts[k * 2]
        left = pts[(k * 2 - 1) % 10]
        c.fill(inter(body, polygon([(cx, cy), left, tip])), grey(1.0, 0.16))
    c.fill(circle(cx - 5 * size, cy + 6 * size, 5 * size), rgb(255, 250, 220, 0.6), soft=3)


def draw_diamond(c):
    gem = [(-28, 8), (-16, 22), (16, 22), (28, 8), (0, -28)]
    drop_shadow(c, polygon(gem))
    c.fill(polygon(gem, 1.0), rgb(20, 80, 170))
    body = grow(polygon(gem), -1.0)
    c.fill(body, rgb(70, 190, 255))
    for facet, colour in (([(-28, 8), (0, 8), (0, -28)], rgb(60, 165, 245)),
                          ([(0, 8), (28, 8), (0, -28)], rgb(34, 124, 220)),
                          ([(-28, 8), (-16, 22), (-8, 8)], rgb(130, 220, 255)),
                          ([(-8, 8), (-16, 22), (16, 22), (8, 8)], rgb(190, 242, 255)),
                          ([(8, 8), (16, 22), (28, 8)], rgb(100, 200, 255)),
                          ([(-8, 8), (8, 8), (0, -28)], rgb(90, 190, 250))):
        c.fill(inter(polygon(facet), body), colour)
    c.fill(union(box(-9, 15, 1.2, 5, 1), box(-9, 15, 5, 1.2, 1)), grey(1.0, 0.9))


def bolt_shape():
    return polygon([(8, 30), (-18, -2), (-3, -2), (-9, -30), (19, 6), (3, 6)])


def draw_bolt(c):
    bolt = bolt_shape()
    drop_shadow(c, bolt, spread=1.5)
    c.fill(grow(bolt, 1.5), rgb(214, 110, 14))
    c.fill(grow(bolt, -1.0), lit(rgb(255, 190, 40), rgb(255, 244, 150), 30))
    c.fill(inter(grow(bolt, -1.0), half_plane(-1, 0.35, 1)), grey(1.0, 0.22))


def white_icon(c, shape, shadow=True):
    """A white icon for tinting: a soft shadow, and a faint shading toward the bottom."""
    if shadow:
        drop_shadow(c, shape, spread=0.5, alpha=0.8)
    c.fill(shape, lambda x, y: grey(0.86 + 0.14 * up(y, 28)))


def draw_video(c, behind=None):
    # Drawn on a 48 unit frame. The play mark is cut out of the camera so that the badge behind
    # shows through, or painted in the colour behind when it is part of a bigger picture.
    body = union(box(-5, 0, 14, 11, 4), polygon([(8, -1), (21, 9), (21, -9), (8, 1)], 1.5))
    c.fill(body, WHITE)
    mark = polygon([(-10, 6), (-10, -6), (0, 0)], 0.5)
    if behind:
        c.fill(mark, behind)
    else:
        c.cut(mark)


def draw_grow(c):
    arrow = polygon([(0, 28), (26, 3), (10, 3), (10, -27), (-10, -27), (-10, 3), (-26, 3)], 1.0)
    white_icon(c, arrow)


def draw_play(c):
    white_icon(c, polygon([(-13, 22), (-13, -22), (24, 0)], 4.0))


def draw_close(c):
    white_icon(c, union(capsule(-17, -17, 17, 17, 6.5), capsule(-17, 17, 17, -17, 6.5)))


def draw_back(c):
    arrow = union(polygon([(-26, 0), (-4, 22), (-4, -22)], 3.0), box(8, 0, 18, 7.5, 3))
    white_icon(c, arrow)


def draw_gear(c):
    teeth = [rotated(box(0, 23, 8.5, 7, 2.5), 45 * k) for k in range(8)]
    wheel = minus(union(circle(0, 0, 21), *teeth), circle(0, 0, 9))
    white_icon(c, wheel)


def draw_pause(c):
    white_icon(c, union(box(-10, 0, 6.5, 22, 3), box(10, 0, 6.5, 22, 3)))


def draw_shirt(c):
    shirt = polygon([(-10, 24), (-28, 16), (-30, 2), (-19, -1), (-18, -26), (18, -26),
                     (19, -1), (30, 2), (28, 16), (10, 24)], 2.5)
    neck = ellipse(0, 25, 10, 7)
    white_icon(c, minus(shirt, neck))
    # The sleeves' seams.
    for s in (-1, 1):
        c.fill(capsule(s * 18.5, 12, s * 19, -1, 1.0), grey(0.72))


def draw_score(c):
    draw_star(c, -5, 5, 0.82)
    arrow = polygon([(15, 2), (29, -12), (21, -12), (21, -27), (9, -27), (9, -12), (1, -12)])
    c.fill(grow(arrow, 3.0), WHITE)
    c.fill(grow(arrow, 0.5), rgb(30, 140, 60))
    c.fill(grow(arrow, -1.0), lit(rgb(60, 190, 90), rgb(140, 240, 120), 14, -12))


def draw_calendar(c):
    page = box(0, -3, 26, 25, 6)
    drop_shadow(c, page)
    c.fill(page, lit(rgb(214, 222, 240), WHITE, 25, -3))
    c.fill(inter(page, half_plane(0, -1, -10)), lit(rgb(210, 50, 56), rgb(246, 96, 90), 6, 16))
    for s in (-1, 1):
        c.fill(box(s * 12, 23, 3.5, 8, 3), rgb(70, 74, 100))
        c.fill(box(s * 12, 24.5, 1.8, 5.5, 1.8), rgb(150, 156, 180))
    for row in range(2):
        for col in range(3):
            x, y = -14 + col * 14, -1 - row * 13
            colour = rgb(255, 190, 50) if (row, col) == (1, 2) else rgb(170, 180, 205)
            c.fill(box(x, y, 5, 4.5, 1.5), colour)


def draw_lock(c, tint=None):
    shackle = minus(inter(box(0, 10, 17, 19, 17), half_plane(0, -1, -2)),
                    box(0, 10, 10, 12, 10))
    steel_dark, steel = rgb(90, 96, 118), rgb(200, 206, 222)
    body = box(0, -10, 25, 18, 6)
    drop_shadow(c, union(shackle, body))
    c.fill(grow(shackle, 1.2), steel_dark)
    c.fill(shackle, lambda x, y: mix(steel, shade(steel, 0.6), clamp(-x / 17 + 0.5)))
    face_dark, face_light = tint or (rgb(230, 140, 20), rgb(255, 214, 80))
    c.fill(grow(body, 1.2), shade(face_dark, -0.3))
    c.fill(body, lit(face_dark, face_light, 18, -10))
    c.fill(inter(body, half_plane(1, 0, 0)), grey(1.0, 0.15))
    c.fill(union(circle(0, -6, 5), polygon([(-3, -7), (3, -7), (4.5, -20), (-4.5, -20)], 1)),
           rgb(80, 46, 20))


def draw_check(c, colour=None):
    dark, light = colour or (rgb(30, 140, 60), rgb(110, 220, 100))
    disc_ = circle(0, 0, 27)
    drop_shadow(c, disc_)
    c.fill(grow(disc_, 1.5), WHITE)
    c.fill(disc_, lit(dark, light, 27))
    mark = polyline([(-14, 1), (-4, -10), (15, 11)], 5.5)
    c.fill(moved(mark, 0, -2), grey(0.0, 0.25), soft=2)
    c.fill(mark, WHITE)


def draw_gift(c):
    red, red_dark, red_light = rgb(226, 58, 64), rgb(160, 30, 44), rgb(250, 100, 96)
    gold_dark = rgb(210, 130, 20)
    body = box(0, -10, 22, 17, 3)
    lid = box(0, 10, 26, 6, 3)
    bow = union(rotated(ellipse(-10, 22, 11, 6), -25, -10, 22),
                rotated(ellipse(10, 22, 11, 6), 25, 10, 22))
    drop_shadow(c, union(body, lid, bow))
    c.fill(grow(body, 1.2), red_dark)
    c.fill(body, lit(red_dark, red, 17, -10))
    c.fill(inter(body, half_plane(1, 0, 0)), grey(1.0, 0.12))
    c.fill(grow(lid, 1.2), red_dark)
    c.fill(lid, lit(red, red_light, 6, 10))
    c.fill(grow(bow, 1.2), gold_dark)
    c.fill(bow, lit(GOLD, GOLD_LIGHT, 6, 22))
    c.fill(ellipse(-10, 22, 5, 2.2), rgb(180, 100, 10))
    c.fill(ellipse(10, 22, 5, 2.2), rgb(180, 100, 10))
    c.fill(box(0, -4, 5.5, 24, 1), lit(gold_dark, GOLD_LIGHT, 24, -4))
    c.fill(box(0, 10, 26, 1.5), grey(0.0, 0.2))
    c.fill(circle(0, 20, 5), GOLD)


def trophy_shapes():
    cup = polygon([(-22, 26), (22, 26), (19, 8), (10, -4), (-10, -4), (-19, 8)], 2.0)
    handles = union(outline(ellipse(-21, 14, 8, 9), 5), outline(ellipse(21, 14, 8, 9), 5))
    stem = polygon([(-4, -4), (4, -4), (6, -16), (-6, -16)])
    base = union(box(0, -19, 14, 4, 1.5), box(0, -26, 18, 4, 2))
    return cup, handles, stem, base


def draw_trophy(c):
    gold_dark = rgb(200, 112, 20)
    cup, handles, stem, base = trophy_shapes()
    drop_shadow(c, union(cup, handles, base))
    c.fill(grow(handles, 1.0), gold_dark)
    c.fill(handles, GOLD)
    c.fill(grow(union(cup, stem), 1.2), gold_dark)
    c.fill(union(cup, stem), lit(rgb(240, 150, 30), GOLD_LIGHT, 15, 11))
    c.fill(inter(cup, half_plane(1, 0, -4)), grey(1.0, 0.2))
    c.fill(grow(base, 1.2), rgb(90, 50, 20))
    c.fill(base, lit(rgb(120, 70, 30), rgb(170, 110, 50), 8, -22))
    c.fill(box(0, -26, 8, 1.5, 0.7), GOLD)
    c.fill(polygon(star_points(0, 12, 7, 3)), rgb(255, 250, 220))


def draw_trophy_white(c):
    # The trophy in greys, tinted gold, silver or bronze by the place it stands for.
    cup, handles, stem, base = trophy_shapes()
    drop_shadow(c, union(cup, handles, base))
    c.fill(grow(handles, 1.0), grey(0.55))
    c.fill(handles, grey(0.9))
    c.fill(grow(union(cup, stem), 1.2), grey(0.55))
    c.fill(union(cup, stem), lit(grey(0.78), WHITE, 15, 11))
    c.fill(inter(cup, half_plane(1, 0, -4)), grey(1.0, 0.25))
    c.fill(grow(base, 1.2), grey(0.32))
    c.fill(base, lit(grey(0.45), grey(0.62), 8, -22))
    c.fill(box(0, -26, 8, 1.5, 0.7), grey(0.9))
    c.fill(polygon(star_points(0, 12, 7, 3)), WHITE)


def draw_badge(c):
    # A plain round badge on two ribbon tails, in greys for tinting: the places off the podium.
    tails = union(polygon([(-14, -4), (-2, -8), (-8, -30), (-13, -24), (-20, -26)]),
                  polygon([(14, -4), (2, -8), (8, -30), (13, -24), (20, -26)]))
    medal = circle(0, 8, 20)
    drop_shadow(c, union(tails, medal))
    c.fill(grow(tails, 1.0), grey(0.4))
    c.fill(tails, lit(grey(0.55), grey(0.72), 13, -17))
    c.fill(grow(medal, 1.5), grey(0.5))
    c.fill(medal, lit(grey(0.8), WHITE, 20, 8))
    c.fill(outline(circle(0, 8, 14), 1.6), grey(0.62))
    c.fill(inter(medal, half_plane(1, 0, 0)), grey(1.0, 0.2))


def draw_guide(c):
    # Drawn on a 96 unit frame: a dart pointing up with a grey rim; tinted with a skin colour
    # it marks a bot.
    dart = polygon([(0, 44), (34, -30), (0, -14), (-34, -30)])
    c.fill(moved(grow(dart, 2), 2, -4), grey(0.0, 0.35), soft=4)
    c.fill(grow(dart, 2), grey(0.42))
    inner = grow(dart, -2.5)
    c.fill(inter(inner, half_plane(1, 0, 0)), lambda x, y: grey(0.92 + 0.08 * up(y, 40)))
    c.fill(inter(inner, half_plane(-1, 0, 0)), lambda x, y: grey(0.70 + 0.08 * up(y, 40)))


ICONS = {
    "clock": draw_clock, "crown": draw_crown, "star": draw_star, "diamond": draw_diamond,
    "speed": draw_bolt, "score": draw_score, "calendar": draw_calendar, "lock": draw_lock,
    "check": draw_check, "gift": draw_gift, "trophy": draw_trophy, "play": draw_play,
    "close": draw_close, "back": draw_back, "skin": draw_shirt, "grow": draw_grow,
    "gear": draw_gear, "pause": draw_pause,
}

for _name in ("diamond", "play", "close", "back", "skin", "speed", "score", "calendar", "lock",
              "check", "crown", "gift", "trophy", "clock", "gear", "pause"):
    picture("UI/icon_" + _name, 96, 96, 1.5)(ICONS[_name])

picture("UI/icon_video", 96, 96, 2.0)(draw_video)
picture("UI/icon_trophy_white", 96, 96, 1.5)(draw_trophy_white)
picture("UI/icon_badge", 96, 96, 1.5)(draw_badge)

# The HUD's own pictures.
for _name, _draw in (("clock", draw_clock), ("crown", draw_crown), ("star", draw_star),
                     ("diamond", draw_diamond), ("bolt", draw_bolt), ("grow", draw_grow)):
    picture("UI/hud/" + _name, 96, 96, 1.5)(_draw)
picture("UI/hud/video", 64, 64, 64 / 48)(draw_video)
picture("UI/hud/guide_arrow", 96, 96)(draw_guide)


@picture("UI/hud/plane", 300, 240)
def plane(c):
    # A small plane seen from above, nose to the left, with its shadow far below.
    def mirrored(top):
        return top + [(x, -y) for x, y in reversed(top) if y != 0]
    wing = polygon(mirrored([(-34, 0), (-34, 16), (-8, 112), (16, 112), (26, 16), (26, 0)]))
    tail = polygon(mirrored([(96, 0), (96, 8), (113, 46), (128, 46), (132, 8), (132, 0)]))
    body = union(capsule(-104, 0, 56, 0, 20),
                 polygon([(40, 20), (138, 7), (138, -7), (40, -20)], 2.0))
    whole = union(body, wing, tail, capsule(-130, -46, -130, 46, 4))
    c.fill(moved(whole, 14, -22), grey(0.0, 0.22), soft=6)

    red, red_light, red_dark = rgb(226, 66, 58), rgb(250, 110, 96), rgb(160, 36, 40)

    def panel_(shape, reach):
        c.fill(shape, red_dark)
        c.fill(grow(shape, -2.0), lambda x, y: mix(red_light, red, (x + 30.0) / reach))
    panel_(tail, 30.0)
    panel_(wing, 50.0)
    for s in (1, -1):
        c.fill(capsule(14, 24 * s, 8, 104 * s, 1.0), rgb(160, 36, 40, 0.7))
        c.fill(box(-2, 92 * s, 10, 5, 2), grey(1.0, 0.9))
    c.fill(body, rgb(150, 156, 176))

    def hull(x, y):
        across = clamp(y / 20.0, -1.0, 1.0)
        return grey(0.98 - 0.22 * across * across - 0.06 * max(-across, 0.0))
    c.fill(grow(body, -2.0), hull)
    c.fill(inter(grow(body, -2.0), rect(24, -40, 36, 40)), red)
    c.fill(inter(grow(body, -2.0), half_plane(1, 0, -104)), red)
    c.fill(circle(-124, 0, 7), rgb(90, 90, 104))
    c.fill(box(-66, 0, 20, 11, 11), rgb(30, 52, 96))
    c.fill(box(-66, 0, 17, 8.5, 8.5), lit(rgb(50, 110, 180), rgb(90, 170, 230), 9))
    c.fill(box(-70, 4, 8, 2, 2), grey(1.0, 0.75))
    c.fill(capsule(100, 0, 138, 0, 3.5), red_dark)
    c.fill(capsule(100, 0.5, 136, 0.5, 2.0), red)
    c.fill(ellipse(-132, 0, 5, 48), rgb(200, 205, 220, 0.35), soft=2)
    c.fill(capsule(-132, -44, -132, 44, 2.5), rgb(70, 70, 84, 0.55), soft=2)


def candy_rim(c, r_outer, r_inner, stripes=12, light=rgb(255, 238, 170), dark=rgb(255, 204, 70)):
    def paint(x, y):
        a = math.atan2(y, x)
        stripe = (a * stripes / (2 * math.pi) + stripes) % 2.0 < 1.0
        base = dark if stripe else light
        return mix(mix(base, rgb(210, 130, 30), 0.35), base, up(y, r_outer))
    c.fill(circle(0, 0, r_outer), paint)
    c.fill(circle(0, 0, r_inner + 4), rgb(120, 70, 30))


def hole_pit(c, r, cx=0.0, cy=0.0):
    def paint(x, y):
        t = clamp(math.hypot(x - cx, y - cy - r * 0.15) / (r * 1.08))
        return mix(rgb(6, 7, 14), rgb(44, 48, 82), t * t)
    c.fill(circle(cx, cy, r), paint)


def block(c, x, y, side, turn, colour):
    h = side * 0.5
    shape = rotated(box(x, y, h, h, h * 0.2), turn, x, y)
    c.fill(moved(shape, 3 * side / 40, -5 * side / 40), grey(0.0, 0.4), soft=4)
    c.fill(shape, lambda px, py: mix(shade(colour, -0.25), colour, up(py - y, h)))
    c.fill(inter(shape, rotated(box(x, y + h * 0.55, h * 0.8, h * 0.3, h * 0.15), turn, x, y)),
           grey(1.0, 0.25))


@picture("UI/hud/hole_logo", 320, 320)
def hole_logo(c):
    c.fill(circle(0, -8, 146), grey(0.0, 0.35), soft=10)
    candy_rim(c, 146, 120)
    hole_pit(c, 120)
    for x, y, side, turn, colour in ((-46, 34, 40, 18, rgb(236, 86, 86)),
                                     (40, 58, 30, -30, rgb(90, 170, 255)),
                                     (18, -8, 22, 48, rgb(110, 210, 120)),
                                     (-14, -44, 14, 12, rgb(255, 214, 80))):
        block(c, x, y, side, turn, colour)


def band(r, inner, outer):
    return clamp(min(r - inner + 0.5, outer - r + 0.5))


@picture("UI/hud/rocker_base", 192, 192)
def rocker_base(c):
    # A dim glassy disc inside a bright rim, with four small arrows on the inner circle.
    half = 96.0
    rim = half - 4.0
    c.fill(circle(0, 0, half), grey(0.0, 0.0))

    def shadow(x, y):
        r = math.hypot(x, y)
        return (0.05, 0.06, 0.12, 0.35 * clamp((half - r) / 4.0))
    c.fill(circle(0, 0, half), shadow)

    def face(x, y):
        t = clamp(math.hypot(x, y) / rim)
        return (0.08 + 0.06 * t, 0.10 + 0.08 * t, 0.20 + 0.10 * t, 0.30 + 0.18 * t)
    c.fill(circle(0, 0, rim), face)
    c.fill(outline(circle(0, 0, rim - 3.5), 7), grey(1.0, 0.9))
    c.fill(outline(circle(0, 0, rim - 20.5), 3), (0.75, 0.85, 1.0, 0.35))
    tip = rim - 28.0
    for k in range(4):
        arrow = polygon([(0, tip), (12.8, tip - 16), (-12.8, tip - 16)])
        c.fill(rotated(arrow, 90 * k), grey(1.0, 0.7))


@picture("UI/hud/rocker_knob", 128, 128)
def rocker_knob(c):
    # A white button lit from the top left, with a rim and a soft drop shadow.
    half = 64.0
    edge = half - 6.0
    c.fill(circle(2, -4, half - 0.5), (0.02, 0.03, 0.08, 0.4), soft=6)

    def face(x, y):
        lx, ly = x + edge * 0.35, y - edge * 0.35
        light = clamp(1.0 - math.hypot(lx, ly) / (edge * 1.6))
        g = 0.80 + 0.20 * light
        return (g * 0.93, g * 0.96, g, 1.0)
    c.fill(circle(0, 0, edge), face)
    c.fill(outline(circle(0, 0, edge - 2), 4), (0.55, 0.65, 0.85, 0.8))
    c.fill(inter(outline(circle(0, 0, edge - 14.5), 3), half_plane(0, -1, edge * 0.3)),
           lambda x, y: grey(1.0, 0.5 * clamp(y / edge + 0.3)))


# --- Mode cards, 200 x 200 --------------------------------------------------------------------

def card_base(c, bottom, top, r=30):
    body = box(0, 0, 99.5, 99.5, r)
    c.fill(body, lit(bottom, top, 99.5))
    return body


def card_rim(c, body, colour):
    c.fill(minus(body, grow(body, -4)), colour)
    c.fill(inter(minus(grow(body, -4), grow(body, -7)), half_plane(0, -1, -20)), grey(1.0, 0.35))


def ground_tiles(c, body, colour, step=40):
    # Streets seen from above: lighter squares of blocks between them.
    for i in range(-3, 3):
        for j in range(-3, 3):
            x, y = i * step + step * 0.5, j * step + step * 0.5
            c.fill(inter(body, box(x, y, step * 0.36, step * 0.36, 4)), colour)


def building(c, x, y, w, h, colour):
    c.fill(box(x + 4, y - 5, w, h, 3), grey(0.0, 0.3), soft=4)
    c.fill(box(x, y, w, h, 3), shade(colour, -0.25))
    c.fill(box(x, y + 2, w - 2, h - 2, 2), colour)
    c.fill(box(x - w * 0.3, y + h * 0.3, w * 0.35, h * 0.25, 2), shade(colour, 0.35))


def hole(c, x, y, r, rim):
    c.fill(circle(x, y - r * 0.08, r * 1.2), grey(0.0, 0.3), soft=4)
    c.fill(circle(x, y, r * 1.2), lit(shade(rim, -0.25), shade(rim, 0.25), r * 1.2, y))
    c.fill(circle(x, y, r * 1.02), shade(rim, -0.5))
    hole_pit(c, r, x, y)


def crown_at(c, x, y, k):
    pts = [(-26, -14), (26, -14), (29, 16), (14, 2), (0, 22), (-14, 2), (-29, 16)]
    crown = polygon([(x + px * k, y + py * k) for px, py in pts])
    c.fill(moved(crown, 1, -2), SHADOW, soft=3)
    c.fill(grow(crown, 1.5), rgb(196, 110, 20))
    c.fill(crown, lit(rgb(240, 156, 30), rgb(255, 226, 100), 18 * k, y))
    for tx, ty in ((-29, 16), (0, 22), (29, 16)):
        c.fill(circle(x + tx * k, y + ty * k, 4 * k), rgb(255, 240, 170))


@picture("UI/mode_classic", 200, 200)
def mode_classic(c):
    body = card_base(c, rgb(232, 92, 52), rgb(255, 170, 70))
    ground_tiles(c, body, rgb(255, 255, 255, 0.12))
    building(c, -62, 60, 20, 16, rgb(120, 200, 255))
    building(c, 64, 66, 16, 20, rgb(255, 230, 120))
    building(c, 70, -58, 18, 14, rgb(140, 230, 150))
    hole(c, -56, -52, 20, SKY)
    hole(c, 58, 10, 16, LIME)
    hole(c, 0, -8, 38, GOLD)
    crown_at(c, 0, 50, 0.9)
    card_rim(c, body, rgb(255, 255, 255, 0.55))


@picture("UI/mode_clear", 200, 200)
def mode_clear(c):
    body = card_base(c, rgb(20, 150, 140), rgb(80, 220, 180))
    ground_tiles(c, body, rgb(255, 255, 255, 0.10))
    hole(c, 0, -20, 44, GOLD)
    for x, y, side, turn, colour in ((-62, 40, 22, 20, rgb(236, 86, 86)),
                                     (-30, 64, 18, -15, rgb(255, 214, 80)),
                                     (44, 52, 20, 30, rgb(90, 170, 255)),
                                     (-66, -10, 16, 40, rgb(180, 120, 255)),
                                     (70, -12, 18, -25, rgb(255, 150, 60)),
                                     (-14, -4, 16, 35, rgb(255, 255, 255)),
                                     (14, -26, 12, -10, rgb(110, 210, 120))):
        block(c, x, y, side, turn, colour)
    # The clock that the clear races.
    c.fill(circle(62, 62, 24), SHADOW, soft=3)
    c.fill(circle(60, 64, 22), lit(rgb(236, 150, 30), rgb(255, 222, 110), 22, 64))
    c.fill(circle(60, 64, 16), WHITE)
    c.fill(capsule(60, 64, 60, 75, 2), rgb(44, 46, 70))
    c.fill(capsule(60, 64, 67, 60, 2), rgb(44, 46, 70))
    card_rim(c, body, rgb(255, 255, 255, 0.55))


@picture("UI/mode_level", 200, 200)
def mode_level(c):
    body = card_base(c, rgb(110, 60, 210), rgb(190, 120, 255))
    # A winding road of level stops up to a flag.
    road = [(-60, -80), (-40, -40), (30, -40), (50, 0), (-20, 20), (-40, 55), (10, 72)]
    c.fill(polyline(road, 11), grey(0.0, 0.2))
    c.fill(polyline(road, 8), rgb(255, 255, 255, 0.35))
    for (x, y), kind in zip(road[1::2] + [road[-1]], ("passed", "passed", "next", "locked")):
        if kind == "passed":
            c.fill(circle(x, y - 2, 15), SHADOW, soft=3)
            c.fill(circle(x, y, 15), WHITE)
            c.fill(circle(x, y, 12), lit(GREEN, LIME, 12, y))
            c.fill(polyline([(x - 6, y), (x - 1.5, y - 5), (x + 6.5, y + 5)], 2.4), WHITE)
        elif kind == "next":
            c.fill(circle(x, y, 26), rgb(255, 240, 160, 0.5), soft=10)
            c.fill(circle(x, y - 2, 17), SHADOW, soft=3)
            c.fill(circle(x, y, 17), WHITE)
            c.fill(circle(x, y, 14), lit(rgb(240, 150, 30), GOLD_LIGHT, 14, y))
            c.fill(polygon(star_points(x, y, 9, 4)), WHITE)
        else:
            c.fill(circle(x, y, 12), rgb(255, 255, 255, 0.5))
    # The flag at the end of the road.
    c.fill(capsule(40, 40, 40, 86, 2.5), rgb(90, 60, 40))
    c.fill(polygon([(42, 86), (72, 77), (42, 66)], 1.5),
           lit(rgb(210, 40, 50), rgb(255, 90, 80), 10, 76))
    card_rim(c, body, rgb(255, 255, 255, 0.55))


# --- Level entries, 150 x 150 -----------------------------------------------------------------

def entry_tile(c, bottom, top, lip, inset=0.0, r=26.0):
    """A raised tile on its darker lip; returns the face."""
    hw = 74.5 - inset
    c.fill(box(0, 0, hw, hw, r), lip)
    face = box(0, 3, hw, hw - 3, r)
    c.fill(face, lit(bottom, top, hw - 3, 3))
    # A gloss over the upper part, fading out toward its foot.
    foot = hw * 0.2
    c.fill(inter(box(0, 6, hw - 7, hw - 9, r - 5), half_plane(0, -1, -foot)),
           lambda x, y: grey(1.0, 0.22 * clamp((y - foot) / (hw * 0.45))))
    return face


def glowing_rim(c, colour, inset):
    hw = 74.5 - inset
    c.fill(box(0, 0, hw + 2, hw + 2, 28), colour, soft=inset * 1.6)
    c.fill(box(0, 0, hw + 0.5, hw + 0.5, 27), WHITE)


@picture("UI/level_locked", 150, 150)
def level_locked(c):
    # No lock of its own: the lock overlay (veil and badge below) marks every locked entry,
    # a reward level's too, and keeps clear of the number.
    entry_tile(c, rgb(140, 146, 164), rgb(186, 192, 208), rgb(100, 104, 122))


@picture("UI/level_lock_veil", 150, 150)
def level_lock_veil(c):
    """Darkens and hatches a locked entry of any background, so it never looks playable."""
    def hatch(x, y):
        return rgb(16, 20, 36, 0.5 if (x + y) % 22.0 < 11.0 else 0.62)
    c.fill(box(0, 0, 75.5, 75.5, 27), hatch)


@picture("UI/level_lock_badge", 64, 64)
def level_lock_badge(c):
    disc_ = circle(0, 0, 29)
    drop_shadow(c, disc_)
    c.fill(grow(disc_, 1.5), WHITE)
    c.fill(disc_, lit(rgb(44, 50, 76), rgb(92, 100, 134), 29))
    draw_lock(View(c, 0, 3, 0.85))


@picture("UI/level_next", 150, 150)
def level_next(c):
    glowing_rim(c, rgb(255, 236, 140, 0.95), 8)
    entry_tile(c, rgb(30, 140, 250), rgb(110, 210, 255), rgb(20, 86, 190), inset=11, r=23)
    for x, y, k in ((-40, 40, 1.0), (44, -38, 0.7)):
        c.fill(polygon(star_points(x, y, 7 * k, 2 * k, 4)), grey(1.0, 0.8))


@picture("UI/level_passed", 150, 150)
def level_passed(c):
    entry_tile(c, rgb(50, 170, 86), rgb(140, 226, 120), rgb(28, 112, 58))
    draw_check(View(c, 48, 46, 0.62))


def gift_rays(c, cx, cy, r, colour):
    step = 2 * math.pi / 10

    def paint(x, y):
        rr = math.hypot(x - cx, y - cy)
        a = math.atan2(y - cy, x - cx) % step - step * 0.5
        cover = clamp(((step * 0.22) - abs(a)) * rr / 2.0 + 0.5)
        return with_alpha(colour, cover * clamp(1.0 - rr / r))
    c.fill(circle(cx, cy, r), paint)


@picture("UI/level_reward_next", 150, 150)
def level_reward_next(c):
    glowing_rim(c, rgb(255, 250, 200, 0.95), 8)
    entry_tile(c, rgb(245, 160, 30), rgb(255, 224, 100), rgb(196, 104, 16), inset=11, r=23)
    gift_rays(c, 0, 4, 60, grey(1.0, 0.5))
    draw_gift(View(c, 0, 2, 1.35))


@picture("UI/level_reward_passed", 150, 150)
def level_reward_passed(c):
    entry_tile(c, rgb(190, 150, 80), rgb(226, 196, 130), rgb(140, 104, 50))
    gift = View(c, -4, 0, 1.1)
    draw_gift(gift)
    c.fill(box(0, 0, 74, 74, 26), rgb(200, 170, 110, 0.35))
    draw_check(View(c, 48, 46, 0.62))


# --- Skin tiles, 116 x 116 --------------------------------------------------------------------

def skin_tile_base(c, rim=rgb(150, 168, 206), rim_width=3.0):
    body = box(0, 0, 57.5, 57.5, 20)
    c.fill(body, rim)
    face = box(0, 1.0, 57.5 - rim_width, 57.5 - rim_width - 1.0, 20 - rim_width)
    c.fill(face, lit(rgb(196, 210, 238), rgb(240, 245, 255), 55, 1))
    c.fill(inter(grow(face, -4), half_plane(0, -1, -8)),
           lambda x, y: grey(1.0, 0.3 * clamp((y - 8) / 30)))
    return face


BADGE = (38, 38)


@picture("UI/skin_tile", 116, 116)
def skin_tile(c):
    skin_tile_base(c)


@picture("UI/skin_tile_selected", 116, 116)
def skin_tile_selected(c):
    c.fill(box(0, 0, 57.5, 57.5, 20), rgb(255, 236, 140))
    skin_tile_base(c, rim=GOLD, rim_width=5.0)
    c.fill(outline(box(0, 0, 51, 51, 15), 2.0), grey(1.0, 0.9))
    c.fill(minus(box(0, 0, 51, 51, 15), box(0, 0, 40, 40, 10)), rgb(255, 220, 120, 0.35), soft=8)


def badge_disc(c, colour):
    x, y = BADGE
    c.fill(circle(x + 0.5, y - 1.5, 17), SHADOW, soft=3)
    c.fill(circle(x, y, 17), WHITE)
    c.fill(circle(x, y, 14.5), lit(shade(colour, -0.2), colour, 14.5, y))


@picture("UI/skin_tile_task", 116, 116)
def skin_tile_task(c):
    skin_tile_base(c)
    badge_disc(c, rgb(110, 70, 200))
    draw_trophy(View(c, BADGE[0], BADGE[1], 0.4))


@picture("UI/skin_tile_ad", 116, 116)
def skin_tile_ad(c):
    skin_tile_base(c)
    x, y = BADGE
    c.fill(box(x - 2, y - 1.5, 20, 14, 14), SHADOW, soft=3)
    c.fill(box(x - 2, y, 20, 14, 14), WHITE)
    c.fill(box(x - 2, y, 17.5, 11.5, 11.5), lit(rgb(200, 36, 48), rgb(246, 80, 80), 11.5, y))
    draw_video(View(c, x - 1, y, 0.62), behind=rgb(226, 58, 64))


@picture("UI/skin_tile_coin", 116, 116)
def skin_tile_coin(c):
    skin_tile_base(c)
    badge_disc(c, rgb(30, 60, 140))
    draw_diamond(View(c, BADGE[0], BADGE[1] - 1, 0.42))


# --- The podium, 600 x 240 --------------------------------------------------------------------

DIGITS = {
    1: [[(-6, 10), (2, 16), (2, -16)]],
    2: [[(-9, 9), (-6, 14), (0, 16), (6, 14), (9, 9), (8, 3), (-9, -16), (10, -16)]],
    3: [[(-9, 13), (-2, 16), (6, 15), (9, 10), (8, 4), (0, 1)],
        [(0, 1), (8, -2), (10, -8), (7, -14), (0, -16), (-9, -13)]],
}


@picture("UI/podium", 600, 240)
def podium(c):
    bottom = -112.0
    steps = ((2, -292, -96, 110, rgb(170, 186, 214), rgb(226, 234, 248)),
             (3, 96, 292, 80, rgb(196, 120, 70), rgb(240, 170, 110)),
             (1, -100, 100, 160, rgb(240, 150, 30), GOLD_LIGHT))
    c.fill(ellipse(0, bottom, 300, 10), grey(0.0, 0.3), soft=8)
    for place, x0, x1, height, dark, light in steps:
        top = bottom + height
        depth = 24.0
        # The top face seen a little from above, narrower at its back.
        c.fill(polygon([(x0, top), (x1, top), (x1 - 14, top + depth), (x0 + 14, top + depth)]),
               lit(light, shade(light, 0.45), depth * 0.5, top + depth * 0.5))
        front = rect(x0, bottom, x1, top)
        c.fill(front, lit(shade(dark, -0.15), dark, height * 0.5, bottom + height * 0.5))
        c.fill(rect(x0, top - 8, x1, top), shade(light, 0.1))
        # Facets: the left third lighter, the right third darker.
        third = (x1 - x0) / 3
        c.fill(rect(x0, bottom, x0 + third * 0.5, top - 8), grey(1.0, 0.12))
        c.fill(rect(x1 - third * 0.5, bottom, x1, top - 8), grey(0.0, 0.12))
        cx, cy = (x0 + x1) * 0.5, bottom + (height - 8) * 0.5
        k = 1.5 if place == 1 else 1.2
        for stroke in DIGITS[place]:
            pts = [(cx + x * k, cy + y * k) for x, y in stroke]
            c.fill(moved(polyline(pts, 4.5 * k), 0, -3), grey(0.0, 0.25), soft=3)
            c.fill(polyline(pts, 4.5 * k), WHITE)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if "--list" in argv:
        for path, (w, h, _, _) in sorted(PICTURES.items()):
            print(f"{path} {w}x{h}")
        return 0
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(os.path.dirname(here), "assets")
    if args and args[0] not in PICTURES:
        out = args.pop(0)
    unknown = [a for a in args if a not in PICTURES]
    if unknown:
        print("unknown pictures: " + ", ".join(unknown), file=sys.stderr)
        return 1
    total = 0
    for path in sorted(args or PICTURES):
        w, h, unit, draw = PICTURES[path]
        canvas = Canvas(w, h, unit)
        draw(canvas)
        data = canvas.png()
        file = os.path.join(out, path + ".png")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "wb") as f:
            f.write(data)
        total += len(data)
        print(f"{path}.png {w}x{h} {len(data)} bytes")
    print(f"{total} bytes in all")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
