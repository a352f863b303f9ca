# SPDX-License-Identifier: GPL-3.0-or-later
"""A tiny anti-aliased vector rasteriser for the game's textures.

Shapes are signed distance functions in a local coordinate system (negative
inside, distance in local units). A Canvas turns them into pixels: the pixel
centre is mapped into local coordinates through the canvas' current origin
and scale, and the coverage of a pixel is taken from the distance to the
shape's edge, which gives smooth one-pixel anti-aliasing without
supersampling. Paints are functions of the local point that return a colour
(r, g, b, a) with channels from 0 to 255.

Only the Python standard library is used and every step is plain float
arithmetic, so the same sources always give the same bytes.
"""

import math
import struct
import zlib


# ---------------------------------------------------------------- colours


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    """Linear blend of two colours (or numbers)."""
    if isinstance(a, (int, float)):
        return a + (b - a) * t
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgba(c, alpha=None):
    """A colour with four channels; alpha defaults to opaque."""
    if len(c) == 3:
        return (c[0], c[1], c[2], 255.0 if alpha is None else alpha)
    if alpha is not None:
        return (c[0], c[1], c[2], alpha)
    return tuple(c)


def shade(c, f):
    """Scales the colour channels of c by f, keeping its alpha."""
    c = rgba(c)
    return (clamp(c[0] * f, 0, 255), clamp(c[1] * f, 0, 255), clamp(c[2] * f, 0, 255), c[3])


def lighten(c, t):
    """Moves c towards white by t."""
    c = rgba(c)
    return (mix(c[0], 255, t), mix(c[1], 255, t), mix(c[2], 255, t), c[3])


# ---------------------------------------------------------------- noise


def hash01(x, y, seed=0):
    """A deterministic pseudo-random value in [0, 1) for an integer lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h = (h ^ (h >> 16)) & 0xFFFFFFFF
    return h / 4294967296.0


def periodic_noise(x, y, cells, period, seed):
    """Smooth value noise that repeats every `period` units in x and y."""
    size = period / cells
    gx, gy = x / size, y / size
    ix, iy = math.floor(gx), math.floor(gy)
    fx, fy = gx - ix, gy - iy
    fx = fx * fx * (3 - 2 * fx)
    fy = fy * fy * (3 - 2 * fy)
    x0, x1 = ix % cells, (ix + 1) % cells
    y0, y1 = iy % cells, (iy + 1) % cells
    a = hash01(x0, y0, seed)
    b = hash01(x1, y0, seed)
    c = hash01(x0, y1, seed)
    d = hash01(x1, y1, seed)
    return mix(mix(a, b, fx), mix(c, d, fx), fy)


def periodic_fbm(x, y, period, seed, octaves=((2, 0.5), (5, 0.3), (10, 0.2))):
    """Several octaves of periodic noise, in [0, 1)."""
    total = 0.0
    for i, (cells, weight) in enumerate(octaves):
        total += weight * periodic_noise(x, y, cells, period, seed * 7 + i)
    return total


# ---------------------------------------------------------------- shapes


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    """Approximate distance to an axis-aligned ellipse (exact on the axes)."""
    m = min(rx, ry)

    def d(x, y):
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m

    return d


def box(cx, cy, hw, hh, r=0.0, angle=0.0):
    """A rectangle of half sizes hw, hh with corner radius r, turned by angle degrees."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = px * ca + py * sa, -px * sa + py * ca
        qx = abs(px) - hw + r
        qy = abs(py) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return d


def capsule(ax, ay, bx, by, r):
    """A segment from a to b thickened by r."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def d(x, y):
        px, py = x - ax, y - ay
        t = clamp((px * dx + py * dy) / ll) if ll > 0 else 0.0
        return math.hypot(px - dx * t, py - dy * t) - r

    return d


def polygon(points):
    """Exact distance to a simple polygon given by its corners."""
    pts = list(points)

    def d(x, y):
        best = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(shape, amount):
    """The shape widened by amount (an outline when drawn underneath it)."""
    return lambda x, y: shape(x, y) - amount


def half_plane(nx, ny, offset):
    """Points with nx*x + ny*y < offset ((nx, ny) a unit normal)."""
    return lambda x, y: nx * x + ny * y - offset


def everywhere(x, y):
    return -1e9


# ---------------------------------------------------------------- paints


def solid(c):
    c = rgba(c)
    return lambda x, y: c


def radial(cx, cy, r, stops):
    """Colour by distance from (cx, cy), r being the 1.0 stop."""
    stops = [(t, rgba(c)) for t, c in stops]

    def p(x, y):
        return ramp(stops, math.hypot(x - cx, y - cy) / r)

    return p


def linear(ax, ay, bx, by, stops):
    """Colour along the line from a (0.0) to b (1.0)."""
    stops = [(t, rgba(c)) for t, c in stops]
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def p(x, y):
        return ramp(stops, ((x - ax) * dx + (y - ay) * dy) / ll)

    return p


def ramp(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


# ---------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        # Premultiplied colour, channels from 0 to 1.
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        self.origin = (width / 2.0, height / 2.0)
        self.scale = 1.0
        self.clip = (0, 0, width, height)

    def place(self, ox, oy, scale=1.0, clip=None):
        """Sets the pixel position of the local origin, the local unit and the drawn area."""
        self.origin = (ox, oy)
        self.scale = scale
        self.clip = clip if clip else (0, 0, self.width, self.height)

    def fill(self, shape, paint, soft=1.0, opacity=1.0):
        """Composites paint over the canvas wherever shape covers a pixel.

        soft is the width of the anti-aliased edge in pixels: 1 gives a crisp
        edge, larger values a blurred one (for glows and shadows)."""
        ox, oy = self.origin
        s = self.scale
        x0, y0, x1, y1 = self.clip
        for py in range(y0, y1):
            ly = (py + 0.5 - oy) / s
            row = py * self.width
            for px in range(x0, x1):
                lx = (px + 0.5 - ox) / s
                d = shape(lx, ly) * s
                cover = clamp(0.5 - d / soft)
                if cover <= 0.0:
                    continue
                c = paint(lx, ly)
                a = c[3] / 255.0 * cover * opacity
                if a <= 0.0:
                    continue
                dst = self.pixels[row + px]
                k = 1.0 - a
                dst[0] = c[0] / 255.0 * a + dst[0] * k
                dst[1] = c[1] / 255.0 * a + dst[1] * k
                dst[2] = c[2] / 255.0 * a + dst[2] * k
                dst[3] = a + dst[3] * k

    def map_pixels(self, fn):
        """Replaces every pixel by fn(x, y, (r, g, b, a)) in straight 0..255 colour."""
        for py in range(self.height):
            for px in range(self.width):
                i = py * self.width + px
                r, g, b, a = self.straight(i)
                out = rgba(fn(px, py, (r, g, b, a)))
                na = clamp(out[3] / 255.0)
                self.pixels[i] = [clamp(out[0] / 255.0) * na, clamp(out[1] / 255.0) * na,
                                  clamp(out[2] / 255.0) * na, na]

    def straight(self, i):
        r, g, b, a = self.pixels[i]
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        return (r / a * 255.0, g / a * 255.0, b / a * 255.0, a * 255.0)

    def to_rgba_bytes(self, white_fringe=False):
        """Straight-alpha 8-bit RGBA rows. With white_fringe, fully transparent
        pixels are stored white so that tinting and smoothing never pull in black."""
        out = bytearray()
        for i in range(self.width * self.height):
            r, g, b, a = self.straight(i)
            if a <= 0.0 and white_fringe:
                r = g = b = 255.0
            out += bytes(int(clamp(v, 0, 255) + 0.5) for v in (r, g, b, a))
        return bytes(out)

    def save(self, path, white_fringe=False):
        write_png(path, self.width, self.height, self.to_rgba_bytes(white_fringe))


def write_png(path, width, height, rgba_bytes):
    """Writes an 8-bit RGBA PNG with no ancillary chunks (no time stamps)."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += rgba_bytes[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
