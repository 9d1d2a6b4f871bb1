#!/usr/bin/env python3
"""Drafts levels 11-300 into a temporary folder and compares them with the shipped ones: every map
and every launcher list must be what design.py (with variants.json) makes, so a hand edit or a
change to the generator that would silently redraw shipped levels is caught.

    check_drafts.py GAMELEVELS_DIR
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import calibration  # noqa: E402


def main(shipped):
    faults = []
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(HERE, "design.py"), "draft", out], check=True)
        drafted = {e["levelid"]: e for e in calibration.read_config(os.path.join(out, "levelconfig.json"))}
        game = {e["levelid"]: e for e in calibration.read_config(os.path.join(shipped, "levelconfig.json"))}
        for lv in range(11, 301):
            with open(os.path.join(out, f"{lv}.tmx")) as a:
                mine = a.read()
            try:
                with open(os.path.join(shipped, f"{lv}.tmx")) as b:
                    theirs = b.read()
            except OSError:
                theirs = None
            if mine != theirs:
                faults.append(f"{lv}.tmx differs from its draft")
            if lv not in game or game[lv].get("readybubbles") != drafted[lv]["readybubbles"]:
                faults.append(f"level {lv}: launcher colours differ from the draft's")
    for line in faults:
        print(line)
    print(f"{len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
