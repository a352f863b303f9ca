#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes busy-map.txt, the map of the soak test and of the benchmark, to standard output:

    python3 tests/support/busy-map.py > tests/support/busy-map.txt

A 40 x 40 arena that keeps an hour of play busy, and never lets the game end:
- a sealed room of humans in the top-left corner, too far from any zombie to be chased, so that
  no state is ever all zombies and the game never ends;
- six cages, each a zombie walled in on its four sides with a guard turret two tiles away on the
  diagonal: the turret sees the zombie through the corner gaps (sight passes a corner where two
  walls meet, creatures and projectiles do not), so it fires for the whole hour while its
  projectiles ricochet in its own cell and expire; the tiles at those corners carry code 9
  (floor that cannot be built on) so that no mine ever reaches a caged zombie;
- 300 zombies, 100 humans, turrets, barricades and mines scattered over the rest, with a few
  inner walls, for the battle of the first twenty minutes.
The output is the same on every run (fixed seed).
"""
import random

SIDE = 40
random.seed(7)
grid = [[0] * SIDE for _ in range(SIDE)]
for i in range(SIDE):
    grid[0][i] = grid[SIDE - 1][i] = grid[i][0] = grid[i][SIDE - 1] = 1

# The sealed room: a 4 x 4 hole with eight humans in a 9 x 9 block of walls.
for r in range(9):
    for c in range(9):
        grid[r][c] = 1
for r in range(1, 5):
    for c in range(1, 5):
        grid[r][c] = 3 if (r + c) % 2 == 0 else 0

# Inner walls.
for c in range(12, 28):
    grid[12][c] = 1
for r in range(18, 32):
    grid[r][14] = 1
for c in range(22, 36):
    grid[26][c] = 1
for r in range(4, 12):
    grid[r][30] = 1

reserved = set()


def cell(r, c, code):
    """A one-tile cell holding code, walled by arms two tiles long on its four sides."""
    grid[r][c] = code
    for k in (1, 2):
        for dr, dc in ((k, 0), (-k, 0), (0, k), (0, -k)):
            grid[r + dr][c + dc] = 1
    for dr, dc in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        grid[r + dr][c + dc] = 9


def cage(r, c):
    """A caged zombie at (r, c) and its guard turret at (r + 2, c + 2)."""
    cell(r, c, 2)
    cell(r + 2, c + 2, 4)
    for rr in range(r - 3, r + 6):
        for cc in range(c - 3, c + 6):
            reserved.add((rr, cc))


for r, c in ((4, 16), (16, 4), (16, 22), (30, 30), (30, 6), (19, 31)):
    cage(r, c)

free = [(r, c) for r in range(1, SIDE - 1) for c in range(1, SIDE - 1)
        if grid[r][c] == 0 and not (r < 9 and c < 9) and (r, c) not in reserved]
random.shuffle(free)
for code, count in ((2, 300), (3, 100), (4, 6), (5, 10), (6, 15)):
    for _ in range(count):
        r, c = free.pop()
        grid[r][c] = code

print(SIDE)
for row in grid:
    print(" ".join(map(str, row)))
