#!/usr/bin/env python3
"""Draft generator for story levels 11-300.

Each level is a figure template (a symmetric shape), a colour pattern laid over it, rescue goals
placed as mirrored pairs at a depth that grows along the map, and the special bubbles the curve
allows by then (each first met alone on its tutorial level, then mixed with the older ones).
Output is repeatable: every level draws from its own seeded generator.

    design.py draft OUT_DIR [--first 11 --last 300] [--steps N]
        writes OUT_DIR/N.tmx and OUT_DIR/levelconfig.json (generous shots, for calibration)
    design.py calibrate CONFIG PLAYS.txt | loosen CONFIG PLAYS.txt | stars CONFIG PLAYS.txt
        read the checker's per-play lines and rewrite the settings: shots from the bot's shots
        plus a margin that shrinks along the map, more shots where it lost too often, three stars
        from its scores
    design.py reshape PLAYS.txt     moves levels the bot found too easy or too hard to a variant
    design.py ship DRAFT_DIR GAME_CONFIG   copies maps and entries into the game
    design.py later                 the levels that hold a special met after the first stretch
    design.py curve TABLE.txt       the bot's curve by stretch of the map, from the checker's table
Every command takes --first/--last and --only A,B,C to narrow the levels it works on.
"""
import math
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from calibration import (HEADER, Range, cmd_calibrate, cmd_curve, cmd_loosen, cmd_reshape, cmd_ship, cmd_stars,
                         load_variants, write_config)

COLS, MAX_ROWS = 11, 35
WOOD, GLASS, ICE, LIGHTNING, STONE, HALO, BOMB = 15, 16, 17, 18, 36, 37, 44
STAR_WOOD, STAR_GLASS, STAR_ICE = 19, 20, 21
SKULL, CLOCK4, CLOCK15, CLOCK36, VORTEX = 38, 39, 40, 41, 42
RAINBOW, COPIER, GERM, CRACKED = 43, 45, 46, 47
POISON_OFFSET, BONUS_OFFSET, RESCUE_OFFSET = 21, 28, 7

# Level on which each special is first met (its tutorial row in datas/Guide.txt).
INTRO = {"wood": 4, "bomb": 6, "ice": 9, "lightning": 12, "poison": 15, "bonus": 18,
         "stone": 21, "halo": 25, "clock": 30, "vortex": 35}
# The specials met after the first stretch. Each is alone on its tutorial level; after it, every
# third level adds one of them (in turn) to its mix of older kinds.
LATER = {"glass": 40, "starwood": 48, "fragile": 56, "changer": 64, "starglass": 72, "copier": 80,
         "starice": 88, "germ": 96, "death": 104, "quickclock": 112}
# The later specials that are rescue goals: goal pairs are turned into them.
STARRED = {"starwood": STAR_WOOD, "starglass": STAR_GLASS, "starice": STAR_ICE}

# Specials scattered over plain cells as mirrored pairs: name -> (kind, or the colour offset of a
# dye; None for the clock, whose count depends on the level), pairs alone, pairs mixed, rows.
# Rows: "upper" 1..rows-2, "all" 1..rows-1, "lower" from a third down, "bottom" the last three.
SCATTER = {
    "ice": (ICE, 3, 2, "upper"),
    "poison": (POISON_OFFSET, 4, 1, "all"),
    "bonus": (BONUS_OFFSET, 4, 1, "all"),
    "clock": (None, 2, 1, "bottom"),
    "bomb": (BOMB, 2, 1, "lower"),
    "lightning": (LIGHTNING, 2, 1, "lower"),
    "halo": (HALO, 2, 1, "lower"),
    "vortex": (VORTEX, 2, 1, "lower"),
    "changer": (RAINBOW, 3, 2, "upper"),
    "copier": (COPIER, 2, 1, "lower"),
    "germ": (GERM, 1, 1, "bottom"),
    "death": (SKULL, 2, 1, "bottom"),
}
# Colour looks laid over the cell's own colour rather than replacing it.
DYES = {"poison", "bonus"}


def width(r):
    return COLS if r % 2 == 0 else COLS - 1


def xpos(r, c):
    return c + (0.5 if r % 2 else 0.0)


def mirror(r, c):
    return (COLS - 1 - c) if r % 2 == 0 else (COLS - 2 - c)


def neighbours(r, c):
    if r % 2 == 0:
        cells = [(r - 1, c - 1), (r - 1, c), (r + 1, c - 1), (r + 1, c), (r, c - 1), (r, c + 1)]
    else:
        cells = [(r - 1, c), (r - 1, c + 1), (r + 1, c), (r + 1, c + 1), (r, c - 1), (r, c + 1)]
    return [(a, b) for a, b in cells if 0 <= a < MAX_ROWS and 0 <= b < width(a)]


# ---- figure templates: (row, distance from the centre line, rows) -> inside the figure ----

def shape_block(r, d, n):
    return True


def shape_funnel(r, d, n):
    return d <= 5.5 - max(0, r - 2) * (4.0 / max(1, n - 2))


def shape_diamond(r, d, n):
    mid = (n - 1) / 2.0
    return r == 0 or d + abs(r - mid) * (5.0 / max(1.0, mid)) <= 5.6


def shape_heart(r, d, n):
    top = max(2, n // 3)
    if r < top:
        return abs(d - 2.6) <= 2.2 + r * 0.4
    return d <= 5.2 * (1 - (r - top) / float(n - top)) + 0.6


def shape_towers(r, d, n):
    return r < 2 or d <= 1.1 or 2.9 <= d <= 4.6


def shape_arch(r, d, n):
    return r < max(3, n // 2) or d >= 2.9


def shape_hourglass(r, d, n):
    mid = (n - 1) / 2.0
    return d <= 1.2 + 4.4 * abs(r - mid) / max(1.0, mid)


def shape_wave(r, d, n):
    return d <= 3.6 + 1.8 * math.sin(r * 0.9)


def shape_crown(r, d, n):
    if r >= 3:
        return d <= 5.6 - (r - 3) * 0.35
    return r == 0 or d <= 0.6 or 2.4 <= d <= 3.1 or d >= 4.9


def shape_cross(r, d, n):
    mid = n // 2
    return r < 2 or d <= 1.6 or abs(r - mid) <= 1


SHAPES = [("block", shape_block), ("funnel", shape_funnel), ("diamond", shape_diamond),
          ("heart", shape_heart), ("towers", shape_towers), ("arch", shape_arch),
          ("hourglass", shape_hourglass), ("wave", shape_wave), ("crown", shape_crown),
          ("cross", shape_cross)]

# ---- colour patterns: (row, distance, rows) -> region key ----

PATTERNS = [
    ("bands", lambda r, d, n: (r // 2, int(d // 2.6))),
    ("columns", lambda r, d, n: (int(d // 1.6), r // 4)),
    ("rings", lambda r, d, n: int(math.hypot(d, (r - n / 2.0) * 0.87) // 1.1)),
    ("chevrons", lambda r, d, n: (int((r + d) // 1.6), d < 2.5)),
    ("blocks", lambda r, d, n: (r // 2, int(d // 1.7))),
]


def curve(level):
    """Difficulty by level number: colours, rows, goals, goal depth, specials."""
    t = (level - 11) / 289.0
    colours = 3 if level < 16 else 4 if level < 70 else 5 if level < 180 else 6
    rows = int(round(8 + t * 5)) + (level % 3 == 0)
    pairs = 2 + (level >= 30) + (level >= 90) + (level >= 180)
    depth = 0.6 + 0.4 * t                    # how far up the goals sit
    specials = [k for k, v in INTRO.items() if v <= level]
    return colours, min(rows, 14), pairs, depth, specials


def intro_of(level):
    for table in (INTRO, LATER):
        for k, v in table.items():
            if v == level:
                return k
    return None


def later_of(level):
    """The later special a level adds to its mix: on every third level after the first one's
    tutorial, the kinds met so far in turn."""
    met = [k for k, v in LATER.items() if v < level]
    if not met or level % 3 or intro_of(level):
        return None
    return met[(level // 3) % len(met)]


class Level:
    def __init__(self, level, variant=0):
        self.level = level
        self.variant = variant
        self.rng = random.Random(level * 7919 + 17 + variant * 104729)
        self.cells = {}

    def put(self, r, c, kind):
        """Place a kind on a cell and on its mirror image."""
        self.cells[(r, c)] = kind
        self.cells[(r, mirror(r, c))] = kind

    def colour_at(self, r, c):
        k = self.cells.get((r, c), 0)
        if 1 <= k <= 7:
            return k
        if 8 <= k <= 14:
            return k - 7
        return 0

    def draft(self):
        rng = self.rng
        colours, rows, pairs, depth, specials = curve(self.level)
        intro = intro_of(self.level)
        shape_name, shape = SHAPES[(self.level * 3 + self.level // 10 + self.variant) % len(SHAPES)]
        pat_name, pattern = PATTERNS[(self.level * 7 // 3 + self.variant * 2) % len(PATTERNS)]
        palette = rng.sample(range(1, 8), colours)
        keys = {}
        for r in range(rows):
            for c in range(width(r)):
                d = abs(xpos(r, c) - 5.0)
                if shape(r, d, rows):
                    keys[(r, c)] = pattern(r, d, rows)
        # colour the regions so that touching regions differ (a small greedy map colouring)
        touching = {}
        order = []
        for cell, key in sorted(keys.items()):
            if key not in touching:
                touching[key] = set()
                order.append(key)
            for n in neighbours(*cell):
                if n in keys and keys[n] != key:
                    touching[key].add(keys[n])
        colour_of = {}
        for key in order:
            taken = {colour_of.get(k) for k in touching[key]}
            free = [p for p in palette if p not in taken]
            colour_of[key] = rng.choice(free or palette)
        for cell, key in keys.items():
            self.cells[cell] = colour_of[key]
        self.shape_name, self.pattern_name = shape_name, pat_name
        self.rows = rows
        self.colours = colours
        self.palette = palette
        self.place_specials(intro, specials)
        self.place_goals(pairs, depth)
        starred = intro if intro in STARRED else later_of(self.level)
        if starred in STARRED:
            self.star_goals(STARRED[starred], 2 if intro == starred else 1)
        self.prune()
        return self

    def candidates(self, rmin, rmax, plain=True):
        out = []
        for (r, c), k in sorted(self.cells.items()):
            if rmin <= r <= rmax and xpos(r, c) <= 5.0 and (not plain or 1 <= k <= 7):
                out.append((r, c))
        return out

    def place_specials(self, intro, specials):
        rng, lv = self.rng, self.level
        # An introduced special appears alone; other levels mix two or three older ones, and every
        # third one a later kind besides.
        if intro:
            mix = [intro]
        else:
            pool = [s for s in specials]
            n = 1 + (lv >= 40) + (lv >= 120)
            mix = rng.sample(pool, min(n, len(pool)))
            if later_of(lv):
                mix.append(later_of(lv))
        for s in mix:
            if s not in STARRED:
                self.place(s, intro == s)

    def pick(self, rmin, rmax):
        cand = self.candidates(rmin, rmax)
        return self.rng.choice(cand) if cand else None

    def row_range(self, name):
        rows = self.rows
        return {"upper": (1, rows - 2), "all": (1, rows - 1), "lower": (max(1, rows // 3), rows - 1),
                "bottom": (max(1, rows - 3), rows - 1)}[name]

    def place(self, s, alone):
        rng, rows = self.rng, self.rows
        if s in ("wood", "glass"):
            # a band across the figure, broken by the colours that hold what hangs below it
            # (glass, faint to the eye, gets two bands on its own level)
            gap = 4 if s == "wood" else 3
            for _ in range(2 if alone and s == "glass" else 1):
                r = rng.randint(2, max(2, rows - 3))
                for c in range(width(r)):
                    # the gaps are mirrored like the rest of the figure
                    if (r, c) in self.cells and (min(c, mirror(r, c)) % gap) != 1:
                        self.cells[(r, c)] = WOOD if s == "wood" else GLASS
        elif s in ("stone", "fragile"):
            # a short wall on one row; stone high up, fragile stone in the lower half
            if s == "stone":
                r = rng.randint(1, max(1, rows // 2))
            else:
                r = rng.randint(max(1, rows // 2), max(1, rows - 2))
            for cell in self.candidates(r, r)[: 3 if alone else 2]:
                self.put(cell[0], cell[1], STONE if s == "stone" else CRACKED)
        elif s == "quickclock":
            self.place_quick_clock()
        else:
            kind, pairs_alone, pairs_mixed, rows_name = SCATTER[s]
            if kind is None:
                kind = CLOCK36 if self.level < 45 else CLOCK15
            for _ in range(pairs_alone if alone else pairs_mixed):
                cell = self.pick(*self.row_range(rows_name))
                if cell:
                    self.put(cell[0], cell[1], self.cells[cell] + kind if s in DYES else kind)

    def place_quick_clock(self):
        """A four-step clock on the centre line at the foot of the figure, hanging from a pair of
        one colour only: one shot of that colour beside the pair drops it, if dealt in time."""
        feet = [r for r in range(self.rows - 1, 1, -1) if r % 2 == 0 and (r, 5) in self.cells
                and (r - 1, 4) in self.cells and (r - 1, 5) in self.cells]
        if not feet:
            return
        r = feet[0]
        colour = self.colour_at(r - 1, 4) or self.palette[0]
        self.put(r - 1, 4, colour)
        self.cells[(r, 5)] = CLOCK4
        # room beside and under it, so a shot can reach the pair
        for cell in list(self.cells):
            if (cell[0] == r and cell[1] in (4, 6)) or (cell[0] > r and abs(xpos(*cell) - 5.0) <= 1.5):
                del self.cells[cell]

    def place_goals(self, pairs, depth):
        rng, rows = self.rng, self.rows
        target = int(round((1 - depth) * (rows - 1)))
        placed = 0
        used_colours = set()
        for attempt in range(60):
            if placed >= pairs:
                break
            r = min(rows - 1, max(0, target + rng.randint(-1, 1) - placed))
            cand = [cell for cell in self.candidates(r, r) if xpos(*cell) < 4.6
                    and not any(8 <= self.cells.get(n, 0) <= 14 for n in neighbours(*cell))]
            fresh = [cell for cell in cand if self.cells[cell] not in used_colours]
            cand = fresh or cand
            if not cand:
                target += 1 if target < rows - 1 else -1
                continue
            r, c = rng.choice(cand)
            used_colours.add(self.cells[(r, c)])
            if self.level >= 30 and placed % 2 == 1:
                # a goal of its own colour among others: freed by two shots or by a drop
                others = [p for p in self.palette if p != self.cells[(r, c)]]
                self.put(r, c, rng.choice(others))
            self.put(r, c, self.cells[(r, c)] + RESCUE_OFFSET)
            placed += 1
        if placed == 0:  # any coloured cell will do
            cand = self.candidates(0, rows)
            r, c = cand[len(cand) // 2]
            self.put(r, c, self.cells[(r, c)] + RESCUE_OFFSET)

    def star_goals(self, kind, pairs):
        """Turns the first `pairs` goal pairs into starred bubbles of `kind`. Starred glass also
        gets a window of glass below it, so a shot can fly up to it. Starred wood never pops and
        the goals may sit on the top row, so it is hung lower down instead, to be dropped."""
        if kind == STAR_WOOD:
            for _ in range(pairs):
                cell = self.pick(max(2, self.rows // 2), max(2, self.rows - 2))
                if cell:
                    self.put(cell[0], cell[1], STAR_WOOD)
            return
        goals = [cell for cell in sorted(self.cells) if 8 <= self.cells[cell] <= 14 and xpos(*cell) <= 5.0]
        for r, c in goals[:pairs]:
            self.put(r, c, kind)
            if kind != STAR_GLASS:
                continue
            for below in range(r + 1, self.rows):
                for cc in range(width(below)):
                    if (below, cc) in self.cells and abs(xpos(below, cc) - xpos(r, c)) <= 0.5:
                        self.put(below, cc, GLASS)

    def prune(self):
        """Drop what would hang from nothing (it would fall at the first shot)."""
        # the board holds a bubble through the cells above it or beside it (not from below)
        held = {cell for cell, k in self.cells.items() if cell[0] == 0 or k == STONE}
        grew = True
        while grew:
            grew = False
            for cell in sorted(self.cells):
                if cell in held:
                    continue
                r, c = cell
                up_side = [n for n in neighbours(r, c) if n[0] <= r]
                if any(n in held for n in up_side):
                    held.add(cell)
                    grew = True
        for cell in list(self.cells):
            if cell not in held:
                del self.cells[cell]
        # a stone with nothing under it holds nothing: keep it only when it holds something
        if not any(8 <= k <= 14 for k in self.cells.values()):
            cand = self.candidates(0, 0)
            if cand:
                r, c = cand[0]
                self.put(r, c, self.cells[(r, c)] + RESCUE_OFFSET)

    def used_rows(self):
        return max(r for r, _ in self.cells) + 1

    def tmx(self):
        h = self.used_rows()
        lines = []
        for r in range(h):
            lines.append(",".join(str(self.cells.get((r, c), 0)) for c in range(COLS)))
        data = ",\n".join(lines)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<map version="1.8" tiledversion="1.8.2" orientation="hexagonal" renderorder="right-down" '
                f'width="11" height="{h}" tilewidth="64" tileheight="64" hexsidelength="46" staggeraxis="y" '
                'staggerindex="odd" infinite="0" nextlayerid="2" nextobjectid="1">\n'
                ' <tileset firstgid="1" source="bubbles.tsx"/>\n'
                f' <layer id="1" name="bubble" width="11" height="{h}">\n'
                '  <data encoding="csv">\n' + data + '\n</data>\n </layer>\n</map>\n')

    def ready(self):
        """Launcher colours: the level's own colours in a seeded order, a random one now and then;
        a level that introduces a special (or holds a quick clock) first deals the colours around it."""
        rng = self.rng
        seq = []
        # a quick clock's colour comes first: it must be dropped within four shots
        lead = [cell for cell, k in sorted(self.cells.items()) if k == CLOCK4]
        if not lead and intro_of(self.level):
            lead = [cell for cell, k in sorted(self.cells.items()) if k > 14 and k not in (STONE,)]
        for cell in lead[:1]:
            for n in neighbours(*cell):
                col = self.colour_at(*n)
                if col and len(seq) < 3:
                    seq.append(col)
        present = sorted({self.colour_at(*cell) for cell in self.cells} - {0}) or self.palette
        for i in range(2 * len(present) + 2):
            seq.append(rng.choice(present))
            if i % 5 == 4:
                seq.append(8)
        return ",".join(str(c - 1) if c <= 7 else "7" for c in seq)


def cmd_draft(out, argv):
    chosen = Range(argv)
    variants = load_variants()
    entries = []
    for lv in chosen.levels():
        level = Level(lv, variants.get(lv, 0)).draft()
        with open(f"{out}/{lv}.tmx", "w") as f:
            f.write(level.tmx())
        entries.append({"levelid": lv, "steplimit": chosen.steps, "threestar": 100000,
                        "readybubbles": level.ready()})
    write_config(f"{out}/levelconfig.json", entries, HEADER)


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "draft":
        cmd_draft(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) >= 5 and sys.argv[1] == "calibrate":
        cmd_calibrate(sys.argv[3], sys.argv[2], sys.argv[4:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "ship":
        cmd_ship(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "loosen":
        cmd_loosen(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "reshape":
        cmd_reshape(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "curve":
        cmd_curve(sys.argv[2])
    elif len(sys.argv) >= 2 and sys.argv[1] == "later":
        print(" ".join(str(lv) for lv in Range(sys.argv[2:]).levels()
                       if later_of(lv) or intro_of(lv) in LATER))
    elif len(sys.argv) >= 4 and sys.argv[1] == "stars":
        cmd_stars(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.stderr.write(__doc__)
        sys.exit(2)
