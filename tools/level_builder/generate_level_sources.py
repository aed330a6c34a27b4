#!/usr/bin/env python3
"""Writes the packaged level sources (content/level_sources/T<n>.json) deterministically.

Run it again after changing the plan below; the sources it writes are the files that are kept.
Every level's placeholder groups (-10 and -11) hold whole triples, towers stand beside the
layout so they never share a cell with it, and debuffs sit on a few tiles of the upper layers.
"""
import json
import os
import random
import sys

LEVEL_COUNT = 30
GROUP_A, GROUP_B = -10, -11
SAND, ICE, GRASS, GOLDEN_SHELL = 20000, 20001, 20002, 21000
DEBUFF_PLAN = {8: [SAND] * 3, 12: [ICE] * 3, 16: [GRASS] * 3, 20: [GOLDEN_SHELL] * 3,
               24: [SAND, ICE, GRASS], 27: [ICE, ICE, GOLDEN_SHELL], 30: [SAND, GRASS, ICE, GOLDEN_SHELL]}


def tile_count(n):
    # About 30 tiles on the first level, past 300 on the last; always whole triples.
    return 3 * round((30 + (n - 1) * (303 / (LEVEL_COUNT - 1))) / 3)


def layer_count(n):
    return min(2 + (n - 1) // 5, 7)


def layer_positions(columns, rows, z, shape):
    """Anchor cells of one layer: odd layers sit half a tile off, upper layers shrink inwards."""
    offset = z % 2
    inset = z // 2
    cells = []
    for i in range(inset, columns - offset - inset):
        for j in range(inset, rows - offset - inset):
            if shape == "diamond":
                ci, cj = (columns - 1 - offset) / 2, (rows - 1 - offset) / 2
                if abs(i - ci) / max(ci, 1) + abs(j - cj) / max(cj, 1) > 1.25:
                    continue
            if shape == "ring" and z == 0:
                if inset + 1 < i < columns - offset - inset - 2 and inset + 1 < j < rows - offset - inset - 2:
                    continue
            cells.append((2 * i + offset, 2 * j + offset))
    return cells


def plan_level(n):
    rnd = random.Random(1000 + n)
    total = tile_count(n)
    layers = layer_count(n)
    shape = ["rect", "diamond", "ring"][n % 3] if n > 3 else "rect"
    tower_heights = [] if n < 6 else ([rnd.randint(3, 5)] if n < 15 else [rnd.randint(3, 6), rnd.randint(3, 6)])
    layout_total = total - sum(tower_heights)
    # The smallest square-ish grid whose layers hold the layout.
    size = 2
    while True:
        columns, rows = size + (size // 3), size
        capacity = sum(len(layer_positions(columns, rows, z, shape)) for z in range(layers))
        if capacity >= layout_total and len(layer_positions(columns, rows, layers - 1, shape)) > 0:
            break
        size += 1
    tiles = []
    left = layout_total
    for z in range(layers):
        cells = layer_positions(columns, rows, z, shape)
        if left <= 0:
            break
        if len(cells) > left:
            cells = sorted(rnd.sample(cells, left))
        tiles.extend((x, y, z) for x, y in cells)
        left -= len(cells)
    width = 2 * columns + 3
    height = 2 * rows
    towers = []
    tower_x = width - 2
    for k, h in enumerate(tower_heights):
        tower_y = 2 * k * 3 + 1
        if tower_y + 1 > height:
            tower_y = 1
        towers.append({"X": tower_x, "Y": tower_y, "Direction": "Up"})
        tiles.extend((tower_x, tower_y, z) for z in range(h))
    assert len(tiles) == total, (n, len(tiles), total)

    # Group B takes a share of whole triples from the second level of ten on.
    group_b = 0 if n < 10 else 3 * ((total // 3) * (n - 5) // 60)
    order = list(range(total))
    rnd.shuffle(order)
    ids = [GROUP_A] * total
    for index in order[:group_b]:
        ids[index] = GROUP_B

    debuffs = DEBUFF_PLAN.get(n, [])
    tower_cells = {(t["X"], t["Y"]) for t in towers}
    top = max(z for x, y, z in tiles if (x, y) not in tower_cells)
    upper = [i for i, (x, y, z) in enumerate(tiles) if (x, y) not in tower_cells and z >= top - 1]
    debuffed = {}
    for d, index in enumerate(sorted(rnd.sample(upper, len(debuffs)))):
        debuffed[index] = d

    rows_out = []
    for i, (x, y, z) in enumerate(tiles):
        row = [x, y, z, ids[i]]
        if i in debuffed:
            row.append(debuffed[i])
        rows_out.append(row)
    return {
        "TemplateId": "T%d" % n,
        "Version": 1,
        "LevelWidth": width,
        "LevelHeight": height,
        "Note": "%d tiles on %d layers, %d towers, %d debuffs" % (total, 1 + max(z for _, _, z in tiles), len(towers),
                                                                   len(debuffs)),
        "Debuffs": debuffs,
        "Towers": towers,
        "Tiles": rows_out,
    }


def write(path, level):
    lines = ["{"]
    for key in ("TemplateId", "Version", "LevelWidth", "LevelHeight", "Note", "Debuffs", "Towers"):
        lines.append("  %s: %s," % (json.dumps(key), json.dumps(level[key])))
    lines.append('  "Tiles": [')
    tiles = level["Tiles"]
    for i, row in enumerate(tiles):
        lines.append("    " + json.dumps(row) + ("," if i + 1 < len(tiles) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# Levels with blockers and skill tiles. "normal" tiles are whole triples (placeholders, plus the
# fixed ids); blockers that leave by themselves start covered, so nothing leaves before the first
# tap; padlocks, vaults and skill tiles lie on the bottom layer, where they cover nothing.
COIN_CHEST, PADLOCK, VAULT, CRATE = 10000, 10020, 10041, 10042
BOMB, PROPELLER, SPRING, BAG_BOMB, MAGIC, SUPER_MAGNET = 1, 2, 3, 4, 10, 11
SPECIAL_PLAN = {
    31: {"normal": 87, "layers": 4, "shape": "rect", "covered": [COIN_CHEST] * 4, "bottom": [PADLOCK] * 3,
         "anywhere": [CRATE] * 3, "fixed": []},
    32: {"normal": 132, "layers": 5, "shape": "diamond", "covered": [COIN_CHEST] * 3, "bottom": [VAULT] * 2,
         "anywhere": [], "fixed": [1001] * 12},
    33: {"normal": 117, "layers": 5, "shape": "ring", "covered": [], "bottom": [BOMB, PROPELLER, SPRING, BAG_BOMB],
         "anywhere": [], "fixed": []},
    34: {"normal": 177, "layers": 6, "shape": "rect", "covered": [], "bottom": [MAGIC, MAGIC, SUPER_MAGNET, BOMB],
         "anywhere": [], "fixed": []},
}


def covered(tiles, index):
    x, y, z = tiles[index]
    return any(z2 > z and abs(x2 - x) <= 1 and abs(y2 - y) <= 1 for x2, y2, z2 in tiles)


def plan_special_level(n):
    plan = SPECIAL_PLAN[n]
    rnd = random.Random(5000 + n)
    specials = len(plan["covered"]) + len(plan["bottom"]) + len(plan["anywhere"])
    total = plan["normal"] + specials
    layers, shape = plan["layers"], plan["shape"]
    size = 2
    while True:
        columns, rows = size + (size // 3), size
        capacity = sum(len(layer_positions(columns, rows, z, shape)) for z in range(layers))
        if capacity >= total and len(layer_positions(columns, rows, layers - 1, shape)) > 0:
            break
        size += 1
    tiles = []
    left = total
    for z in range(layers):
        if left <= 0:
            break
        cells = layer_positions(columns, rows, z, shape)
        if len(cells) > left:
            cells = sorted(rnd.sample(cells, left))
        tiles.extend((x, y, z) for x, y in cells)
        left -= len(cells)
    assert len(tiles) == total, (n, len(tiles), total)

    ids = [None] * total
    free = set(range(total))

    def place(candidates, kinds):
        chosen = sorted(rnd.sample(sorted(candidates), len(kinds)))
        for index, kind in zip(chosen, kinds):
            ids[index] = kind
            free.discard(index)

    place([i for i in free if tiles[i][2] == 0], plan["bottom"])
    place([i for i in free if covered(tiles, i)], plan["covered"])
    place(free, plan["anywhere"])
    place(free, plan["fixed"])
    rest = sorted(free)
    group_b = 3 * ((len(rest) // 3) * (n - 5) // 60)
    rnd.shuffle(rest)
    for k, index in enumerate(rest):
        ids[index] = GROUP_B if k < group_b else GROUP_A
    blockers = sum(1 for i in ids if 10000 <= i <= 19999)
    skills = sum(1 for i in ids if 0 <= i <= 999)
    return {
        "TemplateId": "T%d" % n,
        "Version": 1,
        "LevelWidth": 2 * columns + 1,
        "LevelHeight": 2 * rows,
        "Note": "%d tiles on %d layers, %d blockers, %d skill tiles" % (total, 1 + max(z for _, _, z in tiles),
                                                                       blockers, skills),
        "Debuffs": [],
        "Towers": [],
        "Tiles": [[x, y, z, ids[i]] for i, (x, y, z) in enumerate(tiles)],
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                             "level_sources")
    os.makedirs(out, exist_ok=True)
    for n in range(1, LEVEL_COUNT + 1):
        write(os.path.join(out, "T%d.json" % n), plan_level(n))
    for n in sorted(SPECIAL_PLAN):
        write(os.path.join(out, "T%d.json" % n), plan_special_level(n))


if __name__ == "__main__":
    main()
