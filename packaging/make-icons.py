#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the game's icon in the sizes a desktop asks for, from the zombie sprite's own drawing.

Usage: make-icons.py [OUTPUT_DIR]   (default packaging/icons)

Writes OUTPUT_DIR/NxN/quarantide.png for each size: the zombie of assets/textures/zombie.png,
drawn again at the icon's size by the same code (so it stays sharp), on a dark rounded tile
the colour of the game's floor. Deterministic, like the textures.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "assets"))

from raster import Canvas, box, linear, shade, solid  # noqa: E402
from textures import OUTLINE, draw_zombie  # noqa: E402

SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
FLOOR = (46, 49, 54)  # the floor tile's base colour
SPRITE_SCALE = 1.12  # pixels per drawing unit in the game's zombie sprite


class IconCanvas(Canvas):
    """A canvas on which soft edges (shadows and glows) widen with the drawing's scale, as they
    would if the sprite itself were enlarged; crisp edges stay one pixel wide."""

    def fill(self, shape, paint, soft=1.0, opacity=1.0):
        if soft > 1.0:
            soft *= max(1.0, self.scale / SPRITE_SCALE)
        super().fill(shape, paint, soft, opacity)


def draw_icon(size):
    cv = IconCanvas(size, size)
    # The tile: the canvas is 32 units across whatever its size.
    unit = size / 32.0
    cv.place(size / 2.0, size / 2.0, unit)
    tile = box(0, 0, 15.2, 15.2, 4.0)
    cv.fill(box(0, 0, 15.8, 15.8, 4.6), solid(OUTLINE))
    cv.fill(tile, linear(0, -16, 0, 16, [(0.0, shade(FLOOR, 1.35)), (1.0, shade(FLOOR, 0.8))]))
    # The zombie faces +x and reaches further forward (its arms) than back: shift it back a little
    # so that it sits in the middle of the tile.
    scale = unit * 1.55
    cv.place(size / 2.0 - 1.6 * scale, size / 2.0, scale)
    draw_zombie(cv)
    return cv


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("packaging", "icons")
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        draw_icon(size).save(os.path.join(folder, "quarantide.png"))


if __name__ == "__main__":
    main()
