#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every texture of Quarantide into a directory (default assets/textures).

Usage: textures.py [OUTPUT_DIR]

Sprites are drawn seen from above and facing +x, centred on their canvas,
because the game centres each sprite on its entity and turns it by the
entity's heading. Shading is kept round (light in the middle, dark at the
rims) rather than lit from one side, so it still reads after any rotation.
The two tiles repeat seamlessly on the 30-pixel grid.
"""

import math
import os
import sys

from raster import (Canvas, box, capsule, circle, clamp, ellipse, everywhere, grow, half_plane,
                    hash01, intersect, lighten, linear, mix, periodic_fbm, polygon, radial,
                    rgba, shade, solid, subtract, union)

# Palette, matched to the head-up display's colours.
SHADOW = (0, 0, 0)
OUTLINE = (14, 14, 18)
SKIN = (232, 188, 150)
HAIR = (72, 48, 32)
SHIRT = (28, 112, 172)          # the human bar's blue, a little brighter
ZOMBIE_SKIN = (124, 170, 78)
ZOMBIE_DARK = (66, 98, 44)
ZOMBIE_SHIRT = (96, 88, 72)
BLOOD = (122, 14, 12)
CORPSE_CLOTH = (104, 46, 36)
CORPSE_SKIN = (166, 150, 128)
STEEL = (72, 80, 92)
TURRET_BLUE = (60, 110, 160)    # build colour of the turret
WOOD = (125, 100, 70)           # build colour of the barricade
MINE_GREEN = (100, 150, 50)     # build colour of the mine
TILE = 30


def soft_shadow(cv, shape, strength=0.5, spread=1.0, blur=2.5):
    """A dark halo under a sprite; round, so it suits every heading."""
    cv.fill(grow(shape, spread), solid(rgba(SHADOW, 255 * strength)), soft=blur)


def outlined(cv, shape, paint, width=0.9, outline=OUTLINE):
    """The shape with a thin dark rim, which keeps it readable on any floor."""
    cv.fill(grow(shape, width), solid(outline))
    cv.fill(shape, paint)


def dome(cx, cy, r, colour, light=0.25, dark=0.65):
    """Round shading: lighter in the middle, darker at the rim."""
    return radial(cx, cy, r, [(0.0, lighten(colour, light)), (0.55, colour), (1.0, shade(colour, dark))])


# ---------------------------------------------------------------- creatures


def draw_human(cv):
    body = ellipse(-0.6, 0, 3.7, 7.4)
    hands = union(circle(2.6, -7.0, 1.7), circle(2.6, 7.0, 1.7))
    head = circle(0.6, 0, 3.7)
    soft_shadow(cv, union(body, head), 0.55)
    outlined(cv, hands, dome(2.6, 0, 8, SKIN, 0.1, 0.8))
    outlined(cv, body, radial(-0.6, 0, 7.4, [(0.0, lighten(SHIRT, 0.3)), (0.6, SHIRT), (1.0, shade(SHIRT, 0.6))]))
    # A seam down the back of the shirt.
    cv.fill(box(-3.2, 0, 0.45, 4.5), solid(rgba(shade(SHIRT, 0.65), 150)))
    outlined(cv, head, dome(0.9, 0, 3.7, SKIN, 0.2, 0.75))
    hair = intersect(circle(0.6, 0, 3.75), half_plane(1, 0, 1.0))
    cv.fill(hair, dome(-0.6, 0, 3.6, HAIR, 0.25, 0.7))


def draw_zombie(cv):
    body = ellipse(-1.2, 0.2, 3.6, 7.2)
    arms = union(capsule(-0.5, -5.6, 7.6, -4.4, 1.55), capsule(-0.5, 5.8, 6.6, 5.2, 1.55))
    hands = union(circle(8.0, -4.3, 1.8), circle(7.0, 5.1, 1.8))
    head = circle(1.3, -0.5, 3.3)
    soft_shadow(cv, union(body, head, arms), 0.55)
    outlined(cv, union(arms, hands), dome(1, 0, 9, ZOMBIE_SKIN, 0.15, 0.7))
    # Torn shirt: ragged hem at the front, a dark stain.
    shirt = subtract(body, union(circle(2.6, -4.4, 1.3), circle(2.9, 2.6, 1.1), circle(-4.8, 4.0, 1.0)))
    outlined(cv, shirt, radial(-1.2, 0, 7.2, [(0.0, lighten(ZOMBIE_SHIRT, 0.2)), (0.6, ZOMBIE_SHIRT),
                                              (1.0, shade(ZOMBIE_SHIRT, 0.6))]))
    cv.fill(ellipse(-2.0, 3.2, 1.6, 2.2), solid(rgba(BLOOD, 200)), soft=1.5)
    cv.fill(ellipse(-0.4, -3.5, 1.0, 1.3), solid(rgba(BLOOD, 160)), soft=1.5)
    outlined(cv, head, dome(1.6, -0.5, 3.3, ZOMBIE_SKIN, 0.2, 0.7))
    patches = intersect(circle(1.3, -0.5, 3.35), union(circle(-1.4, -1.6, 1.6), circle(-1.2, 1.2, 1.2)))
    cv.fill(patches, solid(ZOMBIE_DARK))
    # Glowing eyes at the front of the head.
    cv.fill(circle(3.5, -1.6, 1.2), solid(rgba((255, 40, 20), 70)), soft=1.5)
    cv.fill(circle(3.5, 0.6, 1.2), solid(rgba((255, 40, 20), 70)), soft=1.5)
    cv.fill(circle(3.6, -1.6, 0.55), solid((255, 70, 40)))
    cv.fill(circle(3.6, 0.6, 0.55), solid((255, 70, 40)))


def draw_corpse(cv):
    pool = union(ellipse(-0.5, 0.4, 8.4, 6.0), circle(5.5, 2.5, 3.6), circle(-5.0, -3.2, 3.4),
                 circle(2.0, -4.6, 2.6))
    cv.fill(pool, radial(0, 0, 9, [(0.0, rgba(shade(BLOOD, 0.75), 235)), (0.8, rgba(BLOOD, 215)),
                                   (1.0, rgba(lighten(BLOOD, 0.1), 180))]), soft=1.4)
    legs = union(capsule(-3.5, -1.6, -8.2, -3.4, 1.5), capsule(-3.5, 1.6, -8.0, 2.0, 1.5))
    arms = union(capsule(1.8, -3.0, 3.2, -7.6, 1.25), capsule(1.8, 3.0, -1.0, 7.4, 1.25))
    torso = ellipse(-0.6, 0, 4.4, 3.6)
    head = circle(5.8, 0.7, 2.8)
    outlined(cv, legs, dome(-6, 0, 6, shade(CORPSE_CLOTH, 0.7), 0.15, 0.7), 0.8)
    outlined(cv, arms, dome(0, 0, 8, CORPSE_SKIN, 0.1, 0.7), 0.8)
    outlined(cv, torso, dome(-0.6, 0, 4.4, CORPSE_CLOTH, 0.25, 0.65), 0.8)
    cv.fill(ellipse(0.4, 1.0, 1.8, 1.4), solid(rgba(shade(BLOOD, 0.8), 220)), soft=1.3)
    outlined(cv, head, dome(5.8, 0.7, 2.8, CORPSE_SKIN, 0.2, 0.7), 0.8)
    cv.fill(intersect(circle(5.8, 0.7, 2.85), half_plane(-1, 0, -6.4)), solid(shade(HAIR, 0.8)))


# ---------------------------------------------------------------- buildings


def draw_turret(cv):
    plate = box(0, 0, 8.6, 8.6, 2.6)
    soft_shadow(cv, plate, 0.55, 1.0, 2.5)
    outlined(cv, plate, radial(0, 0, 12, [(0.0, lighten(STEEL, 0.15)), (0.7, STEEL), (1.0, shade(STEEL, 0.7))]))
    # Hazard corners and bolts on the base plate.
    for sx in (-1, 1):
        for sy in (-1, 1):
            cv.fill(circle(6.2 * sx, 6.2 * sy, 1.0), solid(shade(STEEL, 0.55)))
            cv.fill(circle(6.0 * sx, 6.0 * sy, 0.55), solid(lighten(STEEL, 0.45)))
    barrel = box(7.0, 0, 5.4, 1.45)
    muzzle = box(12.0, 0, 1.0, 2.0, 0.4)
    outlined(cv, barrel, linear(0, -1.45, 0, 1.45, [(0.0, (40, 44, 50)), (0.45, (150, 160, 172)),
                                                  (1.0, (34, 38, 44))]))
    outlined(cv, muzzle, linear(0, -2, 0, 2, [(0.0, (36, 40, 46)), (0.45, (120, 130, 142)), (1.0, (30, 34, 40))]))
    head = circle(0, 0, 6.0)
    outlined(cv, head, radial(0.3, 0, 6.0, [(0.0, lighten(TURRET_BLUE, 0.35)), (0.55, TURRET_BLUE),
                                            (1.0, shade(TURRET_BLUE, 0.55))]))
    # Sight slit at the front of the head and a hatch on top.
    cv.fill(box(3.9, 0, 0.7, 2.4, 0.3), solid((20, 28, 40)))
    cv.fill(circle(-1.2, 0, 2.1), solid(shade(TURRET_BLUE, 0.7)))
    cv.fill(circle(-1.2, 0, 1.4), solid(lighten(TURRET_BLUE, 0.15)))


def draw_barricade(cv):
    """A spiked wooden barrier: a log with two crossed pairs of sharpened stakes."""
    stakes = []
    for y in (-5.2, 5.2):
        for sy in (-1, 1):
            stakes.append((-9.0, y - 3.6 * sy, 9.0, y + 3.6 * sy))
    log = box(0, 0, 2.4, 10.6, 2.2)
    shapes = [capsule(ax, ay, bx, by, 1.35) for ax, ay, bx, by in stakes]
    soft_shadow(cv, union(log, *shapes), 0.55, 0.8, 2.2)

    def stake_paint(ax, ay, bx, by, seed):
        dx, dy = bx - ax, by - ay
        ll = math.hypot(dx, dy)
        base = mix(shade(WOOD, 0.95), (140, 110, 76), hash01(seed, 0, 31))

        def p(x, y):
            t = ((x - ax) * dx + (y - ay) * dy) / (ll * ll)
            across = ((x - ax) * -dy + (y - ay) * dx) / ll
            f = 1.0 - 0.28 * clamp(abs(across) / 1.35)
            # Sharpened, freshly cut ends are lighter.
            if t < 0.09 or t > 0.91:
                return shade(lighten(base, 0.3), f)
            return shade(base, f * (0.92 + 0.16 * hash01(int(t * 14), seed, 32)))
        return p

    for i, ((ax, ay, bx, by), s) in enumerate(zip(stakes, shapes)):
        if i % 2 == 0:
            outlined(cv, s, stake_paint(ax, ay, bx, by, i))
    for i, ((ax, ay, bx, by), s) in enumerate(zip(stakes, shapes)):
        if i % 2 == 1:
            outlined(cv, s, stake_paint(ax, ay, bx, by, i))

    def bark(x, y):
        g = 0.9 + 0.18 * hash01(int(math.floor((y + 20) * 1.3)), int(x > 0), 33)
        return shade(WOOD, g * (1.0 - 0.35 * clamp(abs(x) / 2.4) ** 2) * 0.85)

    outlined(cv, log, bark)
    for y in (-5.2, 5.2):
        cv.fill(circle(0, y, 1.3), solid((60, 52, 44)))
        cv.fill(circle(-0.3, y - 0.3, 0.6), solid((176, 170, 160)))
    cv.fill(box(0, -10.0, 1.7, 0.6, 0.5), solid(lighten(WOOD, 0.3)))
    cv.fill(box(0, 10.0, 1.7, 0.6, 0.5), solid(lighten(WOOD, 0.3)))


def draw_mine(cv):
    body = circle(0, 0, 8.2)
    soft_shadow(cv, body, 0.55, 1.0, 2.5)
    outlined(cv, body, radial(0, 0, 8.2, [(0.0, lighten(MINE_GREEN, 0.1)), (0.7, shade(MINE_GREEN, 0.8)),
                                          (0.86, shade(MINE_GREEN, 0.55)), (0.9, lighten(MINE_GREEN, 0.15)),
                                          (1.0, shade(MINE_GREEN, 0.5))]))
    for i in range(6):
        a = math.radians(30 + 60 * i)
        x, y = 5.4 * math.cos(a), 5.4 * math.sin(a)
        cv.fill(circle(x, y, 0.95), solid(shade(MINE_GREEN, 0.4)))
        cv.fill(circle(x - 0.2, y - 0.2, 0.5), solid(lighten(MINE_GREEN, 0.45)))
    plate = circle(0, 0, 3.3)
    outlined(cv, plate, radial(0, 0, 3.3, [(0.0, (110, 112, 108)), (1.0, (52, 54, 52))]), 0.7)
    cv.fill(circle(0, 0, 3.2), solid(rgba((255, 60, 30), 120)), soft=2.5)
    cv.fill(circle(0, 0, 1.5), radial(-0.3, -0.3, 1.5, [(0.0, (255, 210, 170)), (0.5, (255, 70, 40)),
                                                         (1.0, (170, 20, 10))]))


# ---------------------------------------------------------------- small sprites


def draw_projectile(cv):
    cv.fill(ellipse(0, 0, 4.6, 2.6), solid(rgba((255, 190, 60), 150)), soft=2.5)
    cv.fill(ellipse(0.4, 0, 3.4, 1.6), radial(0.6, 0, 3.4, [(0.0, (255, 255, 240)), (0.6, (255, 240, 150)),
                                                            (1.0, (255, 200, 80))]))


def draw_particle(cv):
    r = cv.width / 2.0

    def alpha(x, y, c):
        t = clamp(1.0 - math.hypot(x + 0.5 - r, y + 0.5 - r) / r)
        return (255, 255, 255, 255 * t ** 1.6)

    cv.map_pixels(alpha)


# ---------------------------------------------------------------- tiles


def draw_floor(cv):
    """Dark concrete slabs with a faint seam on the top and left edges."""
    base = (46, 49, 54)

    def p(x, y, c):
        n = periodic_fbm(x + 0.5, y + 0.5, TILE, 3)
        grain = hash01(x, y, 11) - 0.5
        f = 0.86 + 0.28 * n + 0.07 * grain
        if hash01(x, y, 12) > 0.985:
            f *= 0.8
        if x == 0 or y == 0:
            f *= 0.8
        elif x == 1 or y == 1:
            f *= 1.06
        return shade(base, f)

    cv.map_pixels(p)


def draw_block(cv):
    """Brick wall in running bond: rows of 8, 7, 8 and 7 pixels, bricks 15 wide."""
    base = (112, 92, 80)
    mortar = (50, 45, 43)
    rows = [(0, 8, 0), (8, 7, 7), (15, 8, 0), (23, 7, 7)]

    def p(x, y, c):
        for top, height, offset in rows:
            if top <= y < top + height:
                break
        v = y - top
        u = (x - offset) % TILE
        brick = u // 15
        u -= brick * 15
        row = rows.index((top, height, offset))
        if v == height - 1 or u == 14:
            return shade(mortar, 0.9 + 0.2 * hash01(x, y, 21))
        tone = 0.82 + 0.3 * hash01(brick + 2 * row, row, 22)
        tint = mix(base, (126, 82, 66), hash01(brick, row, 23))
        n = periodic_fbm(x + 0.5, y + 0.5, TILE, 24, ((5, 0.5), (10, 0.5)))
        f = tone * (0.9 + 0.2 * n) + 0.05 * (hash01(x, y, 25) - 0.5)
        if v == 0 or u == 0:
            f *= 1.16
        elif v == height - 2 or u == 13:
            f *= 0.78
        return shade(tint, f)

    cv.map_pixels(p)


# ---------------------------------------------------------------- build menu


def draw_build(cv):
    """Three 70 x 50 buttons stacked: turret, barricade, mine."""
    items = [(TURRET_BLUE, draw_turret, 1.75, -2.0), (WOOD, draw_barricade, 1.6, 0.0),
             (MINE_GREEN, draw_mine, 2.1, 0.0)]
    for k, (colour, draw, scale, dx) in enumerate(items):
        top = 50 * k
        cv.place(35, top + 25, 1.0, (0, top, 70, top + 50))
        frame = box(0, 0, 34.5, 24.5, 5)
        cv.fill(frame, solid(shade(colour, 0.5)))
        cv.fill(box(0, 0, 33.0, 23.0, 4), linear(0, -23, 0, 23, [(0.0, lighten(shade(colour, 0.9), 0.25)),
                                                                  (1.0, shade(colour, 0.7))]))
        cv.fill(box(0, 0, 31.0, 21.0, 3), linear(0, -21, 0, 21, [(0.0, (44, 48, 56)), (1.0, (22, 24, 29))]))
        cv.fill(box(0, 0, 31.0, 21.0, 3), radial(0, 0, 30, [(0.0, rgba(colour, 70)), (1.0, rgba(colour, 0))]))
        cv.place(35 + dx, top + 25, scale, (2, top + 2, 68, top + 48))
        draw(cv)


# Creatures are drawn a little larger than their design units so that they
# fill their 18-pixel bounding square.
CREATURE_SCALE = 1.12

SPRITES = [
    ("floor.png", 30, 30, draw_floor),
    ("block.png", 30, 30, draw_block),
    ("human.png", 24, 24, draw_human),
    ("zombie.png", 24, 24, draw_zombie),
    ("corpse.png", 24, 24, draw_corpse),
    ("turret.png", 26, 26, draw_turret),
    ("barricade.png", 24, 24, draw_barricade),
    ("mine.png", 22, 22, draw_mine),
    ("projectile.png", 12, 8, draw_projectile),
    ("particle.png", 10, 10, draw_particle),
    ("build.png", 70, 150, draw_build),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, w, h, draw in SPRITES:
        cv = Canvas(w, h)
        if draw in (draw_human, draw_zombie, draw_corpse):
            cv.place(w / 2.0, h / 2.0, CREATURE_SCALE)
        draw(cv)
        cv.save(os.path.join(out, name), white_fringe=(name == "particle.png"))


if __name__ == "__main__":
    main()
