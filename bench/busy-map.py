#!/usr/bin/env python3
"""Writes busy-map.txt, the benchmark's map, to standard output:

    python3 bench/busy-map.py > bench/busy-map.txt

A walled 23 x 23 arena set up for a long fight:
- a horde of zombies on the left, a crowd of humans on the right, both on a checker pattern;
- between them a defence line of twelve turrets, with barricades and mines in front of it;
- a few short inner walls, so that creatures and projectiles bounce.
"""

SIDE = 23
grid = [[0] * SIDE for _ in range(SIDE)]
for i in range(SIDE):
    grid[0][i] = grid[SIDE - 1][i] = grid[i][0] = grid[i][SIDE - 1] = 1

# Zombies in columns 1 to 7, humans in columns 15 to 21, every other tile.
for r in range(1, SIDE - 1):
    for c in range(1, 8):
        if (r + c) % 2 == 0:
            grid[r][c] = 2
    for c in range(15, 22):
        if (r + c) % 2 == 0:
            grid[r][c] = 3

# The defence line: turrets in columns 10 and 12, barricades in column 9, mines in column 13.
for r in (2, 5, 8, 11, 14, 17, 20):
    grid[r][10] = 4
for r in (3, 7, 11, 15, 19):
    grid[r][12] = 4
for r in (4, 10, 16):
    grid[r][9] = 5
for r in (6, 12, 18):
    grid[r][13] = 6

# Short inner walls.
for r, c in ((6, 4), (7, 4), (15, 4), (16, 4), (6, 18), (7, 18), (15, 18), (16, 18), (11, 11)):
    grid[r][c] = 1

print(SIDE)
for row in grid:
    print(" ".join(str(code) for code in row))
