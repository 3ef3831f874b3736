"""Reads screenshots of the Windows edition for its end-to-end tests.

Usage: check.py COMMAND SCREENSHOT ORIGIN_X ORIGIN_Y [ARGS]
  cells RES [SCALE]         prints the board, one row per line: '.' an empty
                            cell, O a ring, R1..R4 / F1..F4 a letter tile
                            turned 0..3 times, '??' anything else; each cell
                            must match its tile pixel for pixel
  first-piece RES SECOND    the board holds exactly the first piece that a
                            game started in that calendar second gets, the
                            ring in column 6
  title RES [SCALE]         the picture area shows JPEG1 as decoded by PIL
                            (the same libjpeg-turbo algorithm: a tiny
                            tolerance only); prints the differences
  blocks X Y W H SCALE      every SCALE x SCALE block of the client-area
                            rectangle (layout pixels) is one colour
  same RES OTHER OX OY      the two screenshots' boards hold the same cells
"""
import sys

import numpy as np
from PIL import Image

NAVY = (0, 0, 70)
BOARD = (25, 24)
PICTURE = (408, 125)
CELL, PITCH, SOURCE = 29, 30, 19
SPAWN = (6, 14)


def dib(path):
    """A 4-bit bottom-up DIB without file header, as RGB rows from the top."""
    data = open(path, "rb").read()
    width = int.from_bytes(data[4:8], "little")
    height = int.from_bytes(data[8:12], "little", signed=True)
    palette = [(data[40 + 4 * i + 2], data[40 + 4 * i + 1], data[40 + 4 * i]) for i in range(16)]
    stride = ((width * 4 + 31) // 32) * 4
    rows = []
    for r in range(abs(height)):
        at = 104 + r * stride
        row = []
        for x in range(width):
            byte = data[at + x // 2]
            row.append(palette[(byte >> 4) if x % 2 == 0 else (byte & 15)])
        rows.append(row)
    if height > 0:
        rows.reverse()
    return np.array(rows, dtype=np.uint8)


def cell_images(res):
    """Each tile as the game draws it: its top-left 19 x 19 stretched over a
    29 x 29 cell, each cell pixel taking the source pixel under its centre."""
    names = {"O": "BITMAPO"}
    for letter in "RF":
        for turn in range(4):
            names[f"{letter}{turn + 1}"] = f"BITMAP{letter}{turn + 1}"
    index = [(2 * d + 1) * SOURCE // (2 * CELL) for d in range(CELL)]
    tiles = {}
    for key, name in names.items():
        tile = dib(f"{res}/{name}.dib")
        tiles[key] = tile[np.ix_(index, index)]
    return tiles


def board(image, ox, oy, scale=1):
    x, y = ox + BOARD[0] * scale, oy + BOARD[1] * scale
    area = np.array(image.convert("RGB").crop((x, y, x + 360 * scale, y + 480 * scale)))
    return area[::scale, ::scale] if scale > 1 else area


def cells(image, ox, oy, res, scale=1):
    tiles = cell_images(res)
    area = board(image, ox, oy, int(scale))
    rows = []
    for cy in range(16):
        row = []
        for cx in range(12):
            cell = area[PITCH * cy:PITCH * cy + CELL, PITCH * cx:PITCH * cx + CELL]
            if (cell == NAVY).all():
                row.append(".")
                continue
            match = [key for key, tile in tiles.items() if (cell == tile).all()]
            row.append(match[0] if match else "??")
        rows.append(row)
    return rows


def print_cells(rows):
    for row in rows:
        print(" ".join(f"{c:>2}" for c in row))


def seeded(second):
    """The generator's state after seeding: the seed is mixed first."""
    seed = second & 0xFFFFFFFF
    seed ^= seed >> 16
    seed = (seed * 0x7FEB352D) & 0xFFFFFFFF
    seed ^= seed >> 15
    seed = (seed * 0x846CA68B) & 0xFFFFFFFF
    return seed ^ (seed >> 16)


def expected_first_piece(second):
    """The game's generator seeded with the calendar second: the start draws
    the reward picture and the kind before the first piece; the piece reseeds
    and draws its base turn and direction."""
    state = seeded(second)

    def draw():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        return (state >> 16) & 0x7FFF

    draw()
    kind = draw() % 2 + 1
    kind = kind % 2 + 1
    state = seeded(second)
    base = draw() % 4 + 1
    direction = draw() % 4
    letter = ("R" if kind == 1 else "F") + str((base - 1 + direction) % 4 + 1)
    offset = [(0, -1), (1, 0), (0, 1), (-1, 0)][direction]
    return letter, offset


def first_piece(image, ox, oy, res, second):
    rows = cells(image, ox, oy, res)
    print_cells(rows)
    letter, (dx, dy) = expected_first_piece(int(second))
    filled = [(x, y, c) for y, row in enumerate(rows) for x, c in enumerate(row) if c != "."]
    rings = [(x, y) for x, y, c in filled if c == "O"]
    if len(filled) != 2 or len(rings) != 1:
        print(f"expected one ring and one letter, found {filled}")
        return False
    x, y = rings[0]
    # It may have risen a row or two before the screenshot.
    ok = x == SPAWN[0] and SPAWN[1] - 2 <= y <= SPAWN[1] and rows[y + dy][x + dx] == letter
    print(f"first piece: ring at {x},{y}; expected letter {letter} at offset {dx},{dy}: {'ok' if ok else 'WRONG'}")
    return ok


def title(image, ox, oy, res, scale=1):
    scale = int(scale)
    x, y = ox + PICTURE[0] * scale, oy + PICTURE[1] * scale
    shown = np.array(image.convert("RGB").crop((x, y, x + 400 * scale, y + 299 * scale)))[::scale, ::scale]
    expected = np.array(Image.open(f"{res}/JPEG1.jpg").convert("RGB"))
    diff = np.abs(shown.astype(int) - expected.astype(int))
    differing = int((diff.max(axis=2) > 0).sum())
    print(f"title picture: {differing} of {400 * 299} pixels differ from PIL's decoding, largest by {diff.max()}")
    return diff.max() <= 2 and differing <= 400 * 299 // 100


def blocks(image, ox, oy, x, y, w, h, scale):
    x, y, w, h, s = (int(v) for v in (x, y, w, h, scale))
    area = np.array(image.convert("RGB").crop((ox + x * s, oy + y * s, ox + (x + w) * s, oy + (y + h) * s)))
    corner = np.repeat(np.repeat(area[::s, ::s], s, axis=0), s, axis=1)
    mixed = int((area != corner).any(axis=2).sum())
    colours = len(np.unique(area.reshape(-1, 3), axis=0))
    print(f"{w}x{h} at {x},{y} scaled {s}: {mixed} pixels differ from their block's corner; {colours} colours")
    return mixed == 0 and colours > 1


def same(image, ox, oy, res, other, other_x, other_y):
    mine = cells(image, ox, oy, res)
    theirs = cells(Image.open(other), int(other_x), int(other_y), res)
    print_cells(mine)
    print("--")
    print_cells(theirs)
    return mine == theirs


def main():
    command, path, ox, oy = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    image = Image.open(path)
    args = sys.argv[5:]
    if command == "cells":
        print_cells(cells(image, ox, oy, *args))
        ok = True
    else:
        handlers = {"first-piece": first_piece, "title": title, "blocks": blocks, "same": same}
        ok = handlers[command](image, ox, oy, *args)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
