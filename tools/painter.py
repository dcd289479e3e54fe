"""Small 2D painter for the picture generators: shapes as signed distances, painted antialiased.

Coordinates are in pixels with the origin at the picture's centre and y up. A shape is a signed
distance (negative inside) with a bounding box, so that painting only visits the pixels it can
touch. Pixels near an edge are supersampled 4 x 4, so edges come out smooth whatever the shape.
"""

import math

from pngfile import png

SUB = 4  # supersamples per axis on edge pixels
_OFFSETS = [(i + 0.5) / SUB - 0.5 for i in range(SUB)]
_INF = float("inf")


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rgb(r, g, b, a=1.0):
    """A colour from 0..255 channels and a 0..1 alpha."""
    return (r / 255.0, g / 255.0, b / 255.0, a)


def grey(v, a=1.0):
    return (v, v, v, a)


def mix(c0, c1, t):
    t = clamp(t)
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


def shade(c, k):
    """c lightened (k > 0, toward white) or darkened (k < 0, toward black)."""
    target = (1.0, 1.0, 1.0, c[3]) if k > 0 else (0.0, 0.0, 0.0, c[3])
    return mix(c, target, abs(k))


class Shape:
    __slots__ = ("d", "box")

    def __init__(self, d, box):
        self.d = d  # (x, y) -> signed distance in pixels
        self.box = box  # (x0, y0, x1, y1); where d may be negative


def _grow_box(b, m):
    return (b[0] - m, b[1] - m, b[2] + m, b[3] + m)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def box(cx, cy, hw, hh, r=0.0):
    """A rectangle of half sizes hw, hh with corners of radius r."""
    r = min(r, hw, hh)
    ix, iy = hw - r, hh - r

    def d(x, y):
        qx = abs(x - cx) - ix
        qy = abs(y - cy) - iy
        if qx > 0.0 and qy > 0.0:
            return math.hypot(qx, qy) - r
        return max(qx, qy) - r
    return Shape(d, (cx - hw, cy - hh, cx + hw, cy + hh))


def rect(x0, y0, x1, y1, r=0.0):
    return box((x0 + x1) * 0.5, (y0 + y1) * 0.5, (x1 - x0) * 0.5, (y1 - y0) * 0.5, r)


def capsule(ax, ay, bx, by, r):
    """A segment from a to b, r thick on each side, with round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def d(x, y):
        px, py = x - ax, y - ay
        h = clamp((px * dx + py * dy) / ll)
        return math.hypot(px - dx * h, py - dy * h) - r
    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    return union(*[capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points, rounding=0.0):
    """Any simple polygon; rounding grows it outward with round corners."""
    pts = [(float(x), float(y)) for x, y in points]
    n = len(pts)
    edges = []
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        edges.append((x0, y0, ex, ey, ex * ex + ey * ey or 1e-9, y0, y1))

    def d(x, y):
        best = _INF
        inside = False
        for x0, y0, ex, ey, ll, ya, yb in edges:
            wx, wy = x - x0, y - y0
            h = (wx * ex + wy * ey) / ll
            h = 0.0 if h < 0.0 else 1.0 if h > 1.0 else h
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            if (ya > y) != (yb > y) and x < x0 + ex * (y - ya) / (yb - ya):
                inside = not inside
        dist = math.sqrt(best)
        return (-dist if inside else dist) - rounding
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs) - rounding, min(ys) - rounding, max(xs) + rounding,
                     max(ys) + rounding))


def star_points(cx, cy, outer, inner, tips=5, turn=0.0):
    out = []
    for k in range(tips * 2):
        a = math.radians(turn + 180.0 * k / tips)
        rr = outer if k % 2 == 0 else inner
        out.append((cx + rr * math.sin(a), cy + rr * math.cos(a)))
    return out


def union(*shapes):
    fs = [s.d for s in shapes]
    b = (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
         max(s.box[2] for s in shapes), max(s.box[3] for s in shapes))
    return Shape(lambda x, y: min(f(x, y) for f in fs), b)


def inter(a, b):
    fa, fb = a.d, b.d
    box_ = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]), min(a.box[2], b.box[2]),
            min(a.box[3], b.box[3]))
    return Shape(lambda x, y: max(fa(x, y), fb(x, y)), box_)


def minus(a, b):
    fa, fb = a.d, b.d
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.box)


def grow(s, m):
    f = s.d
    return Shape(lambda x, y: f(x, y) - m, _grow_box(s.box, max(m, 0.0)))


def outline(s, width):
    """A band of the given width centred on the shape's edge."""
    f = s.d
    h = width * 0.5
    return Shape(lambda x, y: abs(f(x, y)) - h, _grow_box(s.box, h))


def moved(s, dx, dy):
    f = s.d
    b = s.box
    return Shape(lambda x, y: f(x - dx, y - dy), (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy))


def rotated(s, degrees, cx=0.0, cy=0.0):
    """Turned clockwise by degrees about (cx, cy)."""
    a = math.radians(degrees)
    c, sn = math.cos(a), math.sin(a)
    f = s.d

    def d(x, y):
        px, py = x - cx, y - cy
        # The inverse turn: counter-clockwise.
        return f(cx + px * c - py * sn, cy + px * sn + py * c)
    corners = [(s.box[0], s.box[1]), (s.box[2], s.box[1]), (s.box[0], s.box[3]),
               (s.box[2], s.box[3])]
    pts = []
    for x, y in corners:
        px, py = x - cx, y - cy
        pts.append((cx + px * c + py * sn, cy - px * sn + py * c))
    return Shape(d, (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts),
                     max(p[1] for p in pts)))


def half_plane(nx, ny, c):
    """Inside where nx * x + ny * y < c (n need not be unit length)."""
    ln = math.hypot(nx, ny)
    return Shape(lambda x, y: (nx * x + ny * y - c) / ln, (-_INF, -_INF, _INF, _INF))


def scaled(s, k):
    f = s.d
    b = s.box
    return Shape(lambda x, y: f(x / k, y / k) * k, (b[0] * k, b[1] * k, b[2] * k, b[3] * k))


class Canvas:
    """unit: pixels per unit of the shapes painted, so one drawing serves several sizes."""

    def __init__(self, w, h, unit=1.0):
        self.w = w
        self.h = h
        self.unit = unit
        self.px = [0.0] * (w * h * 4)  # premultiplied RGBA, rows top to bottom

    def _span(self, b, margin):
        w, h = self.w, self.h
        x0 = max(0, int(math.floor(b[0] + w * 0.5 - margin)))
        x1 = min(w, int(math.ceil(b[2] + w * 0.5 + margin)))
        y0 = max(0, int(math.floor(h * 0.5 - b[3] - margin)))
        y1 = min(h, int(math.ceil(h * 0.5 - b[1] + margin)))
        return x0, x1, y0, y1

    def _cover(self, shape, soft):
        """(index, coverage) of every touched pixel, with the pixel's centre in shape units."""
        u = self.unit
        if u != 1.0:
            shape = scaled(shape, u)
            soft *= u
        f = shape.d
        w, h = self.w, self.h
        hw, hh = w * 0.5, h * 0.5
        x0, x1, y0, y1 = self._span(shape.box, soft + 1.0)
        offs = _OFFSETS
        inv = 1.0 / (SUB * SUB)
        for py in range(y0, y1):
            cy = hh - py - 0.5
            row = py * w
            for px in range(x0, x1):
                cx = px + 0.5 - hw
                d = f(cx, cy)
                if soft > 0.0:
                    cov = 0.5 - d / soft
                    if cov <= 0.0:
                        continue
                    if cov > 1.0:
                        cov = 1.0
                elif d >= 0.75:
                    continue
                elif d <= -0.75:
                    cov = 1.0
                else:
                    cov = 0.0
                    for oy in offs:
                        for ox in offs:
                            c = 0.5 - f(cx + ox, cy + oy) * SUB
                            cov += 1.0 if c > 1.0 else c if c > 0.0 else 0.0
                    cov *= inv
                    if cov <= 0.0:
                        continue
                yield row + px, cov, cx / u, cy / u

    def fill(self, shape, paint, soft=0.0, alpha=1.0):
        """Paints the shape over what is there; soft > 0 blurs its edge over soft pixels."""
        p = self.px
        const = not callable(paint)
        for i, cov, cx, cy in self._cover(shape, soft):
            c = paint if const else paint(cx, cy)
            a = c[3] * cov * alpha
            if a <= 0.0:
                continue
            k = 1.0 - a
            j = i * 4
            p[j] = c[0] * a + p[j] * k
            p[j + 1] = c[1] * a + p[j + 1] * k
            p[j + 2] = c[2] * a + p[j + 2] * k
            p[j + 3] = a + p[j + 3] * k

    def cut(self, shape, soft=0.0):
        """Clears the shape out of what is there, so that whatever lies behind shows through."""
        p = self.px
        for i, cov, _, _ in self._cover(shape, soft):
            k = 1.0 - cov
            j = i * 4
            p[j] *= k
            p[j + 1] *= k
            p[j + 2] *= k
            p[j + 3] *= k

    def fill_all(self, paint):
        w, h = self.w / self.unit, self.h / self.unit
        self.fill(rect(-w, -h, w, h), paint)

    def rows(self):
        """Straight-alpha RGBA rows, top-down. Clear pixels take their drawn neighbours' colour
        so that texture filtering leaves no dark fringe round the edges."""
        w, h = self.w, self.h
        p = self.px
        n = w * h
        colour = [None] * n
        alpha = [0] * n
        for i in range(n):
            a = p[i * 4 + 3]
            if a > 0.0:
                colour[i] = (p[i * 4] / a, p[i * 4 + 1] / a, p[i * 4 + 2] / a)
                alpha[i] = int(round(clamp(a) * 255))
        for _ in range(3):
            fresh = []
            for i in range(n):
                if colour[i] is not None:
                    continue
                x, y = i % w, i // w
                r = g = b = 0.0
                k = 0
                for ny in (y - 1, y, y + 1):
                    if ny < 0 or ny >= h:
                        continue
                    for nx in (x - 1, x, x + 1):
                        if nx < 0 or nx >= w:
                            continue
                        c = colour[ny * w + nx]
                        if c is not None:
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            k += 1
                if k:
                    fresh.append((i, (r / k, g / k, b / k)))
            if not fresh:
                break
            for i, c in fresh:
                colour[i] = c
        out = []
        for y in range(h):
            row = bytearray(w * 4)
            for x in range(w):
                i = y * w + x
                c = colour[i] or (1.0, 1.0, 1.0)
                a = alpha[i]
                if a == 0 and colour[i] is None:
                    c = (1.0, 1.0, 1.0)
                row[x * 4] = int(round(clamp(c[0]) * 255))
                row[x * 4 + 1] = int(round(clamp(c[1]) * 255))
                row[x * 4 + 2] = int(round(clamp(c[2]) * 255))
                row[x * 4 + 3] = a
            out.append(bytes(row))
        return out

    def png(self):
        return png(self.rows(), self.w, self.h)


class View:
    """A canvas seen through a move and a scale: drawings made for one frame placed in another
    (a small icon as a badge on a tile)."""

    def __init__(self, canvas, dx, dy, k):
        self.canvas = canvas
        self.dx, self.dy, self.k = dx, dy, k

    def _place(self, shape):
        return moved(scaled(shape, self.k), self.dx, self.dy)

    def _paint(self, paint):
        if not callable(paint):
            return paint
        dx, dy, k = self.dx, self.dy, self.k
        return lambda x, y: paint((x - dx) / k, (y - dy) / k)

    def fill(self, shape, paint, soft=0.0, alpha=1.0):
        self.canvas.fill(self._place(shape), self._paint(paint), soft * self.k, alpha)

    def cut(self, shape, soft=0.0):
        self.canvas.cut(self._place(shape), soft * self.k)
