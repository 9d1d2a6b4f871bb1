"""The settings side of the level pipeline: reading and writing levelconfig.json and
variants.json, the bot's plays, and the steps that work from them (shots and three-star scores,
reshaping, the curve by stretch, shipping into the game). design.py runs them as its commands."""
import json
import math
import os
import re

def read_config(path):
    with open(path) as f:
        text = f.read()
    body = "\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//"))
    return json.loads(body)["data"]["level"]


def write_config(path, entries, header):
    """Writes the entries; an existing file keeps its own comments and opening lines."""
    opening = header + '{\n  "data": {\n    "level": [\n'
    try:
        with open(path) as f:
            text = f.read()
        at = text.index('"level": [')
        opening = text[:text.index("\n", at) + 1]
    except (OSError, ValueError):
        pass
    out = opening
    out += ",\n".join("      " + json.dumps(e) for e in entries)
    out += "\n    ]\n  }\n}\n"
    with open(path, "w") as f:
        f.write(out)


HEADER = ("// Story level settings, one entry per level (its map is \"<levelid>.tmx\").\n"
          "// \"readybubbles\": launcher colours in order, 0 red, 1 purple, 2 dark blue,\n"
          "// 3 light blue, 4 green, 5 yellow, 6 orange, 7 a random colour; the list\n"
          "// starts over when used up. Stars: one at 35 % and two at 72 % of \"threestar\".\n"
          "// Check with: tessarine-levels (see docs/levels.md). Levels 11-300 are drafted by\n"
          "// tools/level-design/design.py and calibrated from the level bot's plays.\n")


class Range:
    """The levels a command works on: --first/--last (11-300), narrowed by --only A,B,C."""

    def __init__(self, argv):
        self.first, self.last, self.steps, self.only = 11, 300, 80, None
        for i, a in enumerate(argv):
            if a == "--first":
                self.first = int(argv[i + 1])
            elif a == "--last":
                self.last = int(argv[i + 1])
            elif a == "--steps":
                self.steps = int(argv[i + 1])
            elif a == "--only" and argv[i + 1].strip():
                self.only = {int(x) for x in re.split(r"[,\s]+", argv[i + 1].strip())}

    def __contains__(self, level):
        return self.first <= level <= self.last and (self.only is None or level in self.only)

    def levels(self):
        return [lv for lv in range(self.first, self.last + 1) if lv in self]


VARIANTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "variants.json")


def load_variants():
    """The variant each level was reshaped to after the bot's plays (see reshape.sh)."""
    try:
        with open(VARIANTS) as f:
            return {int(k): v for k, v in json.load(f).items()}
    except (OSError, ValueError):
        return {}


PLAY = re.compile(r"level\s+(\d+)\s+seed\s+(\d+):\s+(won|lost)\s+shots\s+(\d+)\s+score\s+(\d+)")


def read_plays(path):
    plays = {}
    with open(path) as f:
        for line in f:
            m = PLAY.search(line)
            if m:
                lv, seed, res, shots, score = m.groups()
                plays.setdefault(int(lv), []).append((res == "won", int(shots), int(score)))
    return plays


def margin(level):
    """Spare shots over the bot's worst winning play: generous early, tight late."""
    t = (level - 11) / 289.0
    return 1.45 - 0.3 * t


def cmd_calibrate(plays_path, config_path, argv):
    chosen = Range(argv)
    plays = read_plays(plays_path)
    entries = read_config(config_path)
    for e in entries:
        lv = e["levelid"]
        wins = sorted(p for p in plays.get(lv, []) if p[0])
        if lv not in chosen or not wins:
            continue
        shots = sorted(p[1] for p in wins)
        high = shots[int(0.8 * (len(shots) - 1))]
        e["steplimit"] = max(10, int(math.ceil(max(high * margin(lv), high + 3))))
    write_config(config_path, entries, HEADER)


def cmd_loosen(config_path, plays_path, argv):
    """Gives more shots to each level the bot won on fewer than four of five seeds."""
    chosen = Range(argv)
    plays = read_plays(plays_path)
    entries = read_config(config_path)
    loosened = []
    for e in entries:
        lv = e["levelid"]
        p = plays.get(lv)
        if lv in chosen and p and sum(x[0] for x in p) * 5 < 4 * len(p):
            e["steplimit"] = int(math.ceil(e["steplimit"] * 1.2)) + 2
            loosened.append(lv)
    write_config(config_path, entries, HEADER)
    print(" ".join(map(str, loosened)))


def cmd_stars(config_path, plays_path, argv):
    chosen = Range(argv)
    plays = read_plays(plays_path)
    entries = read_config(config_path)
    for e in entries:
        lv = e["levelid"]
        scores = sorted(p[2] for p in plays.get(lv, []) if p[0])
        if lv in chosen and scores:
            mean = sum(scores) / len(scores)
            e["threestar"] = max(1000, int(mean * 0.92 // 100 * 100))
    write_config(config_path, entries, HEADER)


def min_shots(level):
    """Fewest shots the bot may need with generous shots: no level is won in a few."""
    return 5 if level < 20 else 7 if level < 60 else 9 if level < 150 else 11


def cmd_reshape(plays_path, argv):
    """Moves every level the bot found too easy or could not win to its next variant."""
    plays = read_plays(plays_path)
    variants = load_variants()
    changed = []
    for lv in Range(argv).levels():
        p = plays.get(lv, [])
        wins = [x for x in p if x[0]]
        shots = sorted(x[1] for x in wins)
        ok = len(p) > 0 and len(wins) * 5 >= 4 * len(p) and shots[0] >= min_shots(lv) \
            and shots[len(shots) // 2] <= 45
        if not ok:
            variants[lv] = variants.get(lv, 0) + 1
            changed.append(lv)
    with open(VARIANTS, "w") as f:
        json.dump({str(k): v for k, v in sorted(variants.items())}, f, indent=0)
    print(" ".join(map(str, changed)))


STRETCHES = [(1, 10), (11, 30), (31, 60), (61, 100), (101, 150), (151, 200), (201, 250), (251, 300)]


def cmd_curve(table_path):
    """The curve by stretch of the map, from the checker's table (tessarine-levels --seeds 5):
    the bot's share of plays won, its worst level, its mean shots used and the share of the shots
    it left unused, as the Markdown rows of docs/levels.md."""
    rows = {}
    with open(table_path) as f:
        for line in f:
            p = line.split()
            if len(p) >= 11 and p[0].isdigit() and p[1].isdigit():
                rows[int(p[0])] = {"shots": int(p[1]), "wins": int(p[4]), "plays": int(p[5]), "used": float(p[6])}
    print("| levels | bot wins | worst level | mean shots used | shots to spare |")
    print("|---|---|---|---|---|")
    for a, b in STRETCHES:
        part = [rows[lv] for lv in range(a, b + 1) if lv in rows and rows[lv]["plays"]]
        if not part:
            continue
        wins = sum(r["wins"] for r in part) / sum(r["plays"] for r in part)
        worst = min(r["wins"] / r["plays"] for r in part)
        used = sum(r["used"] for r in part) / len(part)
        spare = sum(1 - r["used"] / r["shots"] for r in part) / len(part)
        print(f"| {a}\u2013{b} | {wins:.0%} | {worst:.0%} | {used:.1f} | {spare:.0%} |".replace("%", " %"))


def cmd_ship(draft, repo_config, argv):
    """Copies the calibrated entries FIRST-LAST into the game's levelconfig.json, keeping every
    other entry's line (levels 1-10 and their comments) as it stands."""
    chosen = Range(argv)
    mine = {e["levelid"]: e for e in read_config(draft + "/levelconfig.json") if e["levelid"] in chosen}
    with open(repo_config) as f:
        lines = f.read().splitlines()
    head, entries, tail = [], {}, []
    for line in lines:
        m = re.match(r'\s*\{"levelid":\s*(\d+)', line)
        if m:
            entries[int(m.group(1))] = line.strip().rstrip(",")
        elif entries:
            tail.append(line)
        else:
            head.append(line)
    for lv, e in mine.items():
        entries[lv] = json.dumps(e)
    body = ",\n".join("      " + entries[k] for k in sorted(entries))
    with open(repo_config, "w") as f:
        f.write("\n".join(head) + "\n" + body + "\n" + "\n".join(tail) + "\n")
    for lv in mine:
        with open(f"{draft}/{lv}.tmx") as src, \
                open(repo_config.rsplit("/", 1)[0] + f"/{lv}.tmx", "w") as dst:
            dst.write(src.read())
