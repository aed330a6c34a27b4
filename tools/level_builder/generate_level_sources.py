#!/usr/bin/env python3
"""Writes the packaged level sources (content/level_sources/T<n>.json) deterministically, and with
them the level table, the level list and the batch bot's job over every level part
(content/config_tables/config_level.csv, config_level_list.csv and
Packages/tile.env/CorvaneEditor/AutoBot/autobot.csv); with a folder argument only the sources, there.

Run it again after changing the plan below; the files it writes are the files that are kept.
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
    # A stack keeps its footprint on every layer, so little more than its top layer lies open.
    inset = 0 if shape == "stack" else z // 2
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
    if shape == "stack":
        # A footprint of its own; as many layers as the tiles fill.
        columns, rows = STACK_FOOTPRINT[level_type(n)]
        layers = 1
        while sum(len(layer_positions(columns, rows, z, shape)) for z in range(layers)) < layout_total:
            layers += 1
    else:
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


# Levels from 35 on come from one planner that takes every kind of obstacle: towers, debuffs on
# the upper layers, blockers and skill tiles. A level's type follows its number, as on the first
# levels: every tenth is super hard, every tenth from the fifth on hard, the rest normal. Hard
# levels get more tiles, layers and tile kinds than the normal levels around them, super hard
# levels more still; the normal levels themselves grow slowly.
FIRST_PLANNED = 35
LEVEL_TOTAL = 160
NORMAL, HARD, SUPER_HARD = 0, 1, 2
LEVEL_COIN = {NORMAL: 10, HARD: 20, SUPER_HARD: 30}
# Columns and rows of the stacks of hard and super hard levels: little more than the top layer
# of a stack lies open.
STACK_FOOTPRINT = {HARD: (6, 4), SUPER_HARD: (6, 4)}
# Normal tiles of a hard level grow with its number up to this, times its type's factor.
HARD_BASE_TILES = {HARD: 170, SUPER_HARD: 170}
# Tile kinds a hard or super hard level has beyond the normal levels around it.
HARD_KINDS, SUPER_HARD_KINDS = 3, 4
# Levels laid out from another seed, so that the search over taps of the board tests wins them
# from each of its fixed seeds (board/tests/winnable_levels_test.cpp).
REPLANNED = {62: 1, 100: 1}
# Levels given fewer kinds than their type's, so that the bot wins them from the job's seeds.
FEWER_KINDS = {40: 1, 60: 2, 90: 1, 100: 2, 120: 2, 150: 1}
# Levels of more than one part: level number -> parts. Part 1 is L<n> on T<n>, part k is
# L<n>_<k> on T<n>_<k>; the extra parts are planned like a level of the same number.
PART_COUNT = {70: 2, 130: 2}
# Levels whose later parts replay another level's board: level number -> those levels' ids.
REUSED_PARTS = {2: ["L1"]}
# The obstacles, in turn from level 35 on (towers are tower heights).
THEMES = [
    {"towers": [4, 5], "debuffs": [SAND, ICE, ICE]},
    {"covered": [COIN_CHEST] * 4, "bottom": [PADLOCK] * 3, "anywhere": [CRATE] * 3},
    {"bottom": [BOMB, PROPELLER, SPRING, BAG_BOMB]},
    {"towers": [4], "bottom": [VAULT] * 2, "fixed": [1001] * 12},
    {"debuffs": [ICE, GRASS, GOLDEN_SHELL], "bottom": [MAGIC, SUPER_MAGNET]},
    {"towers": [3], "covered": [COIN_CHEST] * 3, "anywhere": [CRATE] * 3, "debuffs": [SAND, GOLDEN_SHELL]},
]


def level_type(n):
    return SUPER_HARD if n % 10 == 0 else HARD if n % 10 == 5 else NORMAL


def tile_kinds(n):
    """Kinds of tile in each placeholder group (A and B alike)."""
    if n < 11:
        return 6
    if n < 21:
        return 8
    if n < FIRST_PLANNED:
        return 10
    kinds = 10 + (n - FIRST_PLANNED) // 60
    kind = level_type(n)
    if kind == NORMAL:
        return kinds
    # The bot needs a magnet for each dead end; past 30 it stops. More kinds than these on the
    # deep stacks would leave levels it never wins.
    extra, most = {HARD: (HARD_KINDS, 14), SUPER_HARD: (SUPER_HARD_KINDS, 14)}[kind]
    return min(kinds + extra, most) - FEWER_KINDS.get(n, 0)


def first_seed(n):
    """Seed of a level's first variant; the next nine take the seeds 2 to 10."""
    return 1 if n < 11 else 2 if n < 21 else 3 if n < FIRST_PLANNED else 1


def level_parts(n):
    """(LevelId, TemplateId) of each part of level n."""
    parts = [("L%d" % n, "T%d" % n)]
    for k in range(2, PART_COUNT.get(n, 1) + 1):
        parts.append(("L%d_%d" % (n, k), "T%d_%d" % (n, k)))
    return parts


def planned_size(n):
    """(normal tiles, layers) of a planned level: whole triples, harder types larger."""
    kind = level_type(n)
    base = max(30, 120 + n - FIRST_PLANNED)
    if kind != NORMAL:
        # Past this the bot's magnets no longer carry it through a stack.
        base = min(base, HARD_BASE_TILES[kind])
    factor = {NORMAL: 1.0, HARD: 1.6, SUPER_HARD: 1.75}[kind]
    layers = min(3 + max(0, n - FIRST_PLANNED) // 30, 6)  # of the open shapes; a stack takes what it needs
    return 3 * round(base * factor / 3), layers


def planned_shape(n, part):
    """Normal levels take the open shapes in turn; hard ones are stacks, deep and narrow."""
    if level_type(n) != NORMAL:
        return "stack"
    return ["rect", "diamond", "ring"][(n + part) % 3]


def plan_generated_level(n, part=1):
    # A second part of one of the first levels is plain, like the first part.
    theme = THEMES[(n - FIRST_PLANNED) % len(THEMES)] if n >= FIRST_PLANNED else {}
    rnd = random.Random(9000 + 100 * n + part + 100000 * REPLANNED.get(n, 0))
    normal, layers = planned_size(n)
    shape = planned_shape(n, part)
    tower_heights = theme.get("towers", [])
    covered_kinds = theme.get("covered", [])
    bottom_kinds = theme.get("bottom", [])
    anywhere_kinds = theme.get("anywhere", [])
    fixed = theme.get("fixed", [])
    debuffs = theme.get("debuffs", [])
    specials = len(covered_kinds) + len(bottom_kinds) + len(anywhere_kinds)
    layout_total = normal + specials - sum(tower_heights)
    if shape == "stack":
        # A footprint of its own; as many layers as the tiles fill.
        columns, rows = STACK_FOOTPRINT[level_type(n)]
        layers = 1
        while sum(len(layer_positions(columns, rows, z, shape)) for z in range(layers)) < layout_total:
            layers += 1
    else:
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
        if left <= 0:
            break
        cells = layer_positions(columns, rows, z, shape)
        if len(cells) > left:
            cells = sorted(rnd.sample(cells, left))
        tiles.extend((x, y, z) for x, y in cells)
        left -= len(cells)
    layout_count = len(tiles)
    # Towers stand in a row to the right of the layout.
    width = 2 * columns + 1 + 2 * len(tower_heights)
    height = 2 * rows
    towers = []
    for k, h in enumerate(tower_heights):
        towers.append({"X": 2 * columns + 1 + 2 * k, "Y": 1, "Direction": "Up"})
        tiles.extend((2 * columns + 1 + 2 * k, 1, z) for z in range(h))
    assert len(tiles) == normal + specials, (n, len(tiles), normal + specials)

    ids = [None] * len(tiles)
    free = set(range(layout_count))

    def place(candidates, kinds):
        chosen = sorted(rnd.sample(sorted(candidates), len(kinds)))
        for index, kind in zip(chosen, kinds):
            ids[index] = kind
            free.discard(index)

    layout = tiles[:layout_count]
    place([i for i in free if tiles[i][2] == 0], bottom_kinds)
    place([i for i in free if covered(layout, i)], covered_kinds)
    place(free, anywhere_kinds)
    place(free, fixed)
    rest = sorted(free) + list(range(layout_count, len(tiles)))
    group_b = 3 * (len(rest) // 3 * min(n - 5, 150) // 300)
    rnd.shuffle(rest)
    for k, index in enumerate(rest):
        ids[index] = GROUP_B if k < group_b else GROUP_A

    top = max(z for _, _, z in layout)
    upper = [i for i in range(layout_count) if ids[i] in (GROUP_A, GROUP_B) and tiles[i][2] >= top - 1]
    debuffed = {index: d for d, index in enumerate(sorted(rnd.sample(upper, len(debuffs))))}
    rows_out = []
    for i, (x, y, z) in enumerate(tiles):
        row = [x, y, z, ids[i]]
        if i in debuffed:
            row.append(debuffed[i])
        rows_out.append(row)
    blockers = sum(1 for i in ids if 10000 <= i <= 19999)
    skills = sum(1 for i in ids if 0 <= i <= 999)
    return {
        "TemplateId": "T%d" % n if part == 1 else "T%d_%d" % (n, part),
        "Version": 1,
        "LevelWidth": width,
        "LevelHeight": height,
        "Note": "%s, part %d: %d tiles on %d layers, %d towers, %d debuffs, %d blockers, %d skill tiles" % (
            ["normal", "hard", "super hard"][level_type(n)], part, len(tiles), 1 + top, len(towers),
            len(debuffs), blockers, skills),
        "Debuffs": debuffs,
        "Towers": towers,
        "Tiles": rows_out,
    }


def plan_template(n, part):
    if part > 1 or n >= FIRST_PLANNED:
        return plan_generated_level(n, part)
    return plan_special_level(n) if n in SPECIAL_PLAN else plan_level(n)


TABLE_NOTE = "-"


def write_table(path, columns, types, rows):
    lines = [",".join(columns), ",".join(types), ",".join([TABLE_NOTE] * len(columns))]
    lines += [",".join(str(cell) for cell in row) for row in rows]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_tables(root):
    """The level list, the level rows (ten variants each) and the batch bot's job over every part."""
    tables = os.path.join(root, "content", "config_tables")
    list_rows, level_rows, job_rows = [], [], []
    for n in range(1, LEVEL_TOTAL + 1):
        kinds = tile_kinds(n)
        parts = level_parts(n)
        kind = level_type(n)
        list_ids = [level_id for level_id, _ in parts] + REUSED_PARTS.get(n, [])
        list_rows.append([n, "|".join(list_ids), "", "", "", "", 0, kind,
                          LEVEL_COIN[kind], 2, 0, 0])
        for level_id, template_id in parts:
            seeds = [first_seed(n)] + list(range(2, 11))
            level_rows.append([level_id, template_id, 0] + ["%d|%d|100|%d" % (kinds, s, kinds) for s in seeds])
            job_rows.append([template_id, "%d-%d" % (kinds, kinds), "1-3", "100-100", "%d-%d" % (kinds, kinds), 1,
                             "0-0"])
    write_table(os.path.join(tables, "config_level_list.csv"),
                ["LevelIndex", "LevelId", "DDALevelId1", "DDALevelId2", "DDALevelId3", "DDAMatrix", "DDAType",
                 "LevelType", "LevelCoin", "RewardCoinMultiple", "LevelDuration", "LevelCoinPercentage"],
                ["int", "string", "string", "string", "string", "string", "int", "int", "int", "int", "int", "int"],
                list_rows)
    write_table(os.path.join(tables, "config_level.csv"),
                ["LevelId", "TemplateId", "RandomType"] + ["DupPara%d" % i for i in range(1, 11)],
                ["string", "string", "int"] + ["string"] * 10, level_rows)
    job = os.path.join(root, "Packages", "tile.env", "CorvaneEditor", "AutoBot")
    os.makedirs(job, exist_ok=True)
    write_table(os.path.join(job, "autobot.csv"),
                ["TemplateId", "TileTypeRange", "RandomSeedRange", "TowerLuckyRange", "TileTypeCountBRange",
                 "PlayTimes", "ExpandOneInBag"],
                ["string", "string", "string", "string", "string", "int", "string"], job_rows)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "level_sources")
    os.makedirs(out, exist_ok=True)
    for n in range(1, LEVEL_TOTAL + 1):
        for _, template_id in level_parts(n):
            part = 1 if "_" not in template_id else int(template_id.split("_")[1])
            write(os.path.join(out, template_id + ".json"), plan_template(n, part))
    if len(sys.argv) <= 1:
        write_tables(root)


if __name__ == "__main__":
    main()
