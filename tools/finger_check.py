#!/usr/bin/env python3
"""Walks the main screens on phone and tablet screens and checks what a finger and an eye need.

    finger_check.py BINARY SCENARIOS_DIR WORKDIR [--report | --floor FILE [--write-floor]]

Each walk is a scenario script run as far as it presses by selector: a tap at fixed coordinates ends it
(except a tap in the middle of the screen, which any size has), and the screen is dumped wherever the
script takes a screenshot and where it ends (a press on a window that another covers, as error windows
pile up differently on a smaller desk, ends the walk there). Every dump is measured on each device: the touch rectangle
of every control (at least 48 dp each way), the font of every label that shows text (at least 12 sp) and
the board elements of the mini-games. Prints the smallest of each per device and every shortfall; exits
1 on any shortfall or a walk that stops (--report only prints). With --floor the shortfalls are printed
and the run fails only where a smallest figure falls below the one recorded in FILE (while the layouts are
not yet at the goal everywhere, a change can't make them worse); --write-floor records them.
"""
import json
import os
import re
import shutil
import subprocess
import sys

DEVICES = [  # name, pixels, dots per inch
    ("phone", "2340x1080", 420),
    ("small phone", "1600x720", 280),
    ("tablet", "2560x1600", 320),
    ("page", "2532x1170", 480),
]
WALKS = [
    "ftue_full_path_16x9",
    "server_error_windows",
    "block_tutorial",
    "block_play",
    "freecell_play",
    "mine_play",
    "mirrapix_all_levels_16x9",
    "bugrush_twenty_seconds",
]
TOUCH_DP, TEXT_SP = 48, 12
BOARD = ["mine cell", "block cell", "FreeCell card", "FreeCell strip", "difference"]
BOARD_GOAL = {"mine cell": 32, "block cell": 32, "FreeCell card": 40, "FreeCell strip": 24, "difference": 48}
INPUT_AT = re.compile(r"^(tap|drag|down|move|up)\s")


def walk_script(text, size, outdir, name):
    """The script cut where it presses at fixed coordinates, with dumps at its screenshots and its end."""
    w, h = (int(v) for v in size.split("x"))
    lines, shots = [], 0
    for line in text.splitlines():
        if line.startswith("# options:") or line.startswith("# restart"):
            if line.startswith("# restart"):
                break
            continue
        if line.strip() == "tap 640 360":
            lines.append(f"tap {w // 2} {h // 2}")
            continue
        if INPUT_AT.match(line):
            break
        if line.startswith("screenshot ") or line.strip() == "quit":
            shots += 1
            base = os.path.join(outdir, f"{name}_{shots:02d}")
            lines.append(f"dump {base}.json")
            lines.append(f"screenshot {base}.png")
            if line.strip() == "quit":
                break
            continue
        if line.startswith("expect ") and " text " in line:
            continue  # texts may wrap otherwise on another screen
        if line.startswith("call server-check-saved ") and " anywhere" not in line:
            # A window saved on a larger desk is brought inside a smaller one, and saved there: the count
            # and the windows are checked, not their places.
            words = [w for w in line.split()[2:] if "@" not in w]
            line = " ".join(["call server-check-saved anywhere", *words])
        lines.append(line)
    shots += 1
    base = os.path.join(outdir, f"{name}_{shots:02d}")
    lines += [f"dump {base}.json", f"screenshot {base}.png", "quit"]
    return "\n".join(lines) + "\n"


def options_of(text):
    out = []
    for line in text.splitlines():
        if line.startswith("# options:"):
            words = line[len("# options:"):].split()
            i = 0
            while i < len(words):
                if words[i] == "--size":
                    i += 2
                    continue
                out.append(words[i])
                i += 1
    return out


def measure(dump, found):
    density = dump["density"]
    sw, sh = dump["screen"]
    grids, cards = {}, {}
    for n in dump["nodes"]:
        if not n["active"]:
            continue
        path = n["path"]
        x, y, w, h = n["rect"]
        if "/UIMiniGameBlockPuzzle/" in path and re.search(r"/gameArea/subArea\d+/grid\d+$", path) \
                and "screenAt" in n:
            grids[path] = n["screenAt"]
        if "cellScreen" in n and "/UIMiniGameMineSweeper/" in path:
            found.append(("mine cell", min(n["cellScreen"]) / density, path))
        if "colliderScreen" in n:
            cw, ch = n["colliderScreen"][2], n["colliderScreen"][3]
            if "/UIMiniGameMirrapix/" in path and path.endswith("/difference"):
                found.append(("difference", min(cw, ch) / density, path))
            if "FreeCellCard" in n["components"]:
                found.append(("FreeCell card", cw / density, path))
                parent = path.rsplit("/", 1)[0]
                if parent in cards:
                    strip = abs(n["colliderScreen"][1] - cards[parent])
                    if strip > 0:
                        found.append(("FreeCell strip", strip / density, parent))
                cards[path] = n["colliderScreen"][1]
        if w <= 0 or h <= 0 or x >= sw or y >= sh or x + w <= 0 or y + h <= 0:
            continue
        if "touch" in n:
            tx, ty, tw, th = n["touch"]
            if tx > x + 0.5 or ty > y + 0.5 or tx + tw < x + w - 0.5 or ty + th < y + h - 0.5:
                continue  # a list's row scrolled partly out of its view: measured where it scrolls in
            found.append(("touch", min(tw, th) / density, path))
            found.append(("drawn control", min(w, h) / density, path))
        if "fontPx" in n and n.get("text", "").strip():
            found.append(("text", n["fontPx"] / density, path))
    # A block cell is the distance between neighbouring board squares.
    points = sorted(grids.values())
    pitch = None
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        d = max(abs(ax - bx), abs(ay - by))
        if d > 0 and (pitch is None or d < pitch):
            pitch = d
    if pitch:
        found.append(("block cell", pitch / density, "block puzzle board"))


GOALS = {"touch": TOUCH_DP, "text": TEXT_SP, **BOARD_GOAL}


def main():
    binary, scenarios, work = sys.argv[1:4]
    args = sys.argv[4:]
    report_only = "--report" in args
    floor_file = args[args.index("--floor") + 1] if "--floor" in args else None
    write_floor = "--write-floor" in args
    walk_failures = 0
    binary = os.path.abspath(binary)
    work = os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = 0
    rows = []
    for device, size, dpi in DEVICES:
        found = []
        for walk in WALKS:
            src = os.path.join(scenarios, walk + ".txt")
            text = open(src).read()
            tag = f"{device.replace(' ', '_')}_{walk}"
            outdir = os.path.join(work, tag)
            data = os.path.join(outdir, "data")
            os.makedirs(outdir)
            fixture = os.path.join(scenarios, walk + ".data")
            if os.path.isdir(fixture):
                shutil.copytree(fixture, data)
            else:
                os.makedirs(data)
            script = os.path.join(outdir, "walk.txt")
            open(script, "w").write(walk_script(text, size, outdir, walk))
            cmd = [binary, "--headless", "--data-dir", data, "--clock", "2026-01-01T12:00:00Z", "--seed", "1",
                   *options_of(text), "--size", size, "--dpi", str(dpi), "--script", script]
            run = subprocess.run(cmd, cwd=outdir,
                                 env={**os.environ, "TZ": "UTC"}, capture_output=True, text=True)
            if run.returncode != 0:
                out = (run.stdout + run.stderr).strip()
                # On a smaller desk windows pile up differently (error windows at random places): a press
                # the script makes on one that another covers ends the walk there, and what it dumped so
                # far is measured. Any other stop is a failure.
                covered = re.search(r"press failed \(script line \d+\): .* is covered by ", out)
                dumped = any(f.endswith(".json") for f in os.listdir(outdir))
                kind = "cut short" if covered and dumped else "stopped"
                print(f"{device}: walk {walk} {kind} ({run.returncode}): {out[-300:]}")
                if kind == "stopped":
                    walk_failures += 1
            for f in sorted(os.listdir(outdir)):
                if f.endswith(".json"):
                    measure(json.load(open(os.path.join(outdir, f))), found)
        smallest = {}
        for what, value, path in found:
            if what not in smallest or value < smallest[what][0]:
                smallest[what] = (value, path)
            if what in GOALS and value + 1e-6 < GOALS[what]:
                failures += 1
        short = sorted({(what, round(v, 1), path) for what, v, path in found
                        if what in GOALS and v + 1e-6 < GOALS[what]})
        for what, v, path in short[:40]:
            print(f"{device}: {what} {v} under the goal at {path}")
        if len(short) > 40:
            print(f"{device}: ... {len(short) - 40} more")
        rows.append((device, smallest))
    kinds = ["drawn control", "touch", "text"] + BOARD
    print("device       | " + " | ".join(f"{k} ({'sp' if k == 'text' else 'dp'})" for k in kinds))
    for device, smallest in rows:
        cells = [f"{smallest[k][0]:.1f}" if k in smallest else "-" for k in kinds]
        print(f"{device:12} | " + " | ".join(cells))
    for device, smallest in rows:
        for k in kinds:
            if k in smallest:
                print(f"{device}: smallest {k} {smallest[k][0]:.1f} at {smallest[k][1]}")
    if report_only:
        return 0
    if floor_file:
        figures = {d: {k: round(v[0], 1) for k, v in sm.items()} for d, sm in rows}
        if write_floor:
            with open(floor_file, "w") as f:
                json.dump(figures, f, indent=2, sort_keys=True)
                f.write("\n")
            return 0
        floor = json.load(open(floor_file))
        worse = 0
        for device, kinds_now in figures.items():
            for k, least in floor.get(device, {}).items():
                now = kinds_now.get(k)
                if now is None or now + 0.05 < least:
                    print(f"{device}: smallest {k} is {now}, was {least}")
                    worse += 1
        return 1 if worse or walk_failures else 0
    return 1 if failures or walk_failures else 0


if __name__ == "__main__":
    sys.exit(main())
