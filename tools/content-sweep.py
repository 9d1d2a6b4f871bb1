#!/usr/bin/env python3
"""Breaks each built resource file in turn and plays a headless tour of every
screen over the broken resources.

For each chosen file and each kind of damage (removed, garbled, truncated) the
game runs `--headless --logic-only` over a copy of the resources where only
that file is damaged, with an input script that visits the title, a classic
game with a shot, its pause and result popups, the level map, the daily bonus,
the heart shop, a level popup, a story level with a shot and its pause popup.
Files the intact tour never opens (found with strace when it is installed)
are listed and left out: no damage to them can show. A case passes when the game was not killed by a signal, the tour ran to its
end (exit status 0; or it stopped at a button defined by the damaged layout
itself) and some stderr line names the damaged file.

    tools/content-sweep.py --game build/tessarine --resources build/resources
    tools/content-sweep.py ... --sample 6          # a few files of each type
    tools/content-sweep.py ... --only datas/Coin.txt --kinds truncate

Prints one line per failing case and a summary; exits 1 when a case failed.
Python 3 standard library only.
"""

import argparse
import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile

KINDS = ("remove", "garble", "truncate")

TOUR = """\
wait 3
tap-node btnclassic
wait 2
press 360 700
move 280 800
release 280 800
wait 3
tap-node btnpause
wait 1
tap-node btncontinue
wait 1
{classic_shots}
wait 4
expect-node gameoverlayer
tap-node btnhome
wait 3
tap-node btnstory
wait 1
tap-node btncollect
wait 4
tap-node Button_addcoin
wait 1
tap-node Button_close
wait 1
tap-node 1
wait 1
tap-node retrybtn
wait 3
tap 360 640
wait 2
press 360 800
move 360 800
release 360 800
wait 3
tap-node btnpause
wait 1
expect-node btncontinue
quit
"""
# Twenty shots straight up at one spot fill the classic board past its last
# row (with seed 7), which ends the game with its result popup.
CLASSIC_SHOTS = "\n".join("press 360 1000\nmove 360 1000\nrelease 360 1000\nwait 1" for _ in range(20))


def tour_script():
    return TOUR.format(classic_shots=CLASSIC_SHOTS)


def damage(path, kind):
    """Replaces the file at `path` (a hard link into the intact resources)
    with its damaged form, never touching the original's bytes."""
    with open(path, "rb") as f:
        data = f.read()
    os.unlink(path)
    if kind == "remove":
        return
    if kind == "truncate":
        data = data[: len(data) // 2]
    else:  # garble: every byte from a quarter in turned over, the length kept
        start = len(data) // 4
        data = data[:start] + bytes((b ^ 0x5A) for b in data[start:])
    with open(path, "wb") as f:
        f.write(data)


def link_tree(src, dst):
    for root, dirs, files in os.walk(src):
        rel = os.path.relpath(root, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in files:
            os.link(os.path.join(root, name), os.path.join(dst, rel, name))


def run_case(game, resources, script, rel, kind, timeout):
    work = tempfile.mkdtemp(prefix="sweep-")
    try:
        res = os.path.join(work, "res")
        link_tree(resources, res)
        damage(os.path.join(res, rel), kind)
        script_path = os.path.join(work, "tour.txt")
        with open(script_path, "w") as f:
            f.write(script)
        cmd = [game, "--headless", "--logic-only", "--resources", res, "--data", os.path.join(work, "data"),
               "--seed", "7", "--clock", "1766620800", "--size", "450x800", "--script", script_path]
        try:
            proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "hang (over %d s)" % timeout
        err = proc.stderr.decode("utf-8", "replace")
        if proc.returncode < 0:
            return "killed by %s; stderr ends: %s" % (signal.Signals(-proc.returncode).name, tail(err))
        # A stop at a button of the damaged layout itself is the one allowed end.
        if proc.returncode != 0 and not layout_held_missing_node(os.path.join(resources, rel), err):
            return "exit %d, tour unfinished; stderr ends: %s" % (proc.returncode, tail(err))
        if os.path.basename(rel) not in err and rel not in err:
            return "no stderr line names it"
        return None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def layout_held_missing_node(intact_path, err):
    """True when the tour stopped at a node the damaged layout itself defines:
    no game can offer a button whose layout is gone, so the tour can only end
    there (the stderr check still asks for a line naming the layout)."""
    marker = "no visible node named '"
    at = err.rfind(marker)
    if at < 0 or not intact_path.endswith(".json"):
        return False
    name = err[at + len(marker):].split("'", 1)[0]
    with open(intact_path, "rb") as f:
        return ('"name": "%s"' % name).encode() in f.read()


def tail(text):
    lines = [l for l in text.splitlines() if l.strip()]
    return " | ".join(lines[-2:])[:300]


def files_read_by_tour(game, resources, script, timeout):
    """The resource files the intact tour opens, through strace; None when
    strace is not installed (then every file counts as read)."""
    strace = shutil.which("strace")
    if not strace:
        return None
    work = tempfile.mkdtemp(prefix="sweep-probe-")
    try:
        script_path = os.path.join(work, "tour.txt")
        with open(script_path, "w") as f:
            f.write(script)
        trace = os.path.join(work, "trace")
        cmd = [strace, "-f", "-qq", "-e", "trace=open,openat", "-o", trace, game, "--headless", "--logic-only",
               "--resources", resources, "--data", os.path.join(work, "data"), "--seed", "7", "--clock",
               "1766620800", "--size", "450x800", "--script", script_path]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
        read = set()
        prefix = resources.rstrip("/") + "/"
        with open(trace, errors="replace") as f:
            for line in f:
                start = line.find('"' + prefix)
                if start < 0 or line.rstrip().endswith("ENOENT (No such file or directory)"):
                    continue
                end = line.find('"', start + 1)
                read.add(line[start + 1 + len(prefix):end])
        return read
    finally:
        shutil.rmtree(work, ignore_errors=True)


def choose_files(resources, sample, only):
    files = []
    for root, _, names in os.walk(resources):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), resources)
            if name == "content-stamp":
                continue  # the build's own marker, never read by the game
            files.append(rel)
    files.sort()
    if only:
        wanted = set(only)
        return [f for f in files if f in wanted]
    if sample:
        by_type = {}
        for f in files:
            by_type.setdefault(os.path.splitext(f)[1], []).append(f)
        files = []
        for ext in sorted(by_type):
            group = by_type[ext]
            step = max(1, len(group) // sample)
            files.extend(group[::step][:sample])
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--sample", type=int, default=0, help="at most N files of each file type")
    ap.add_argument("--only", nargs="*", help="these files (relative to the resources) only")
    ap.add_argument("--kinds", nargs="*", default=list(KINDS), choices=KINDS)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=int, default=120)
    args = ap.parse_args()

    resources = os.path.abspath(args.resources)
    game = os.path.abspath(args.game)
    script = tour_script()
    files = choose_files(resources, args.sample, args.only)
    read = files_read_by_tour(game, resources, script, args.timeout)
    if read is not None:
        unread = [f for f in files if f not in read]
        files = [f for f in files if f in read]
        if unread:
            print("%d files are never opened by the tour (no damage to them can show): %s" %
                  (len(unread), " ".join(unread)))
    cases = [(f, k) for f in files for k in args.kinds]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_case, game, resources, script, f, k, args.timeout): (f, k) for f, k in cases}
        for future in concurrent.futures.as_completed(futures):
            f, k = futures[future]
            problem = future.result()
            if problem:
                failed += 1
                print("FAIL %s %s: %s" % (k, f, problem), flush=True)
    print("%d cases (%d files x %d kinds), %d failed" % (len(cases), len(files), len(args.kinds), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
