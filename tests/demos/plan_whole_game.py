#!/usr/bin/env python3
"""plan_whole_game.py BINARY PACE OUT.vqs: writes a headless script that plays the
whole game from the opening credits to the farewell at that pace.

It plays the script so far up to each field, reads the items from the shot's
text, and walks over all of them to the monster by the shortest order; an item
printed over by the loading message's blanks (row 12, columns 24 to 47) is not
seen, so where fewer than five show, the walk sweeps that stretch."""
import itertools
import subprocess
import sys
import tempfile

binary, pace, target = sys.argv[1], sys.argv[2], sys.argv[3]
ITEMS = "♥♠☼¥φ"
MONSTER = [(19, 63), (19, 64), (20, 63), (20, 64)]
HIDDEN_STRETCH = [(12, 24), (12, 47)]
HEADER = f"""# The whole game from the opening credits to the farewell's last key: no sound,
# no story, the most steps set in the menu, and each of the five fields walked
# over its five items to its monster; the victory pages passed with x and 1.
# Planned by plan_whole_game.py for --pace {pace}: the fields hang on the time the
# credits take, so another pace meets other fields.
"""
lines = ["clock 10:00:00.00", "idle", "key n", "key Enter", "idle", "key n", "key Enter", "idle",
         "key Down", "key Down", "key Down", "key Enter", "idle", "type 255", "key Enter", "idle",
         "key Enter", "idle"]
work = tempfile.mkdtemp()


def field():
    with open(f"{work}/plan.vqs", "w") as f:
        f.write("\n".join(lines + ["shot plan", "end"]) + "\n")
    subprocess.run([binary, "--headless", "--script", f"{work}/plan.vqs", "--out", work,
                    "--pace", pace], capture_output=True)
    grid = open(f"{work}/plan.txt", encoding="utf-8").read().split("\n")
    cells = {ch: [] for ch in ITEMS + "☺"}
    for r, row in enumerate(grid[:23], start=1):
        for c, ch in enumerate(row, start=1):
            if ch in cells:
                cells[ch].append((r, c))
    items = [cell for ch in ITEMS for cell in cells[ch]]
    return cells["☺"], items


def steps(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1])


def keys_between(a, b):
    """Rows first, or columns first where that would cross the monster early."""
    for rows_first in (True, False):
        r, c = a
        keys, cells = [], []
        for axis in ((0, 1) if rows_first else (1, 0)):
            while (r, c)[axis] != b[axis]:
                d = 1 if b[axis] > (r, c)[axis] else -1
                if axis == 0:
                    r += d
                    keys.append("Down" if d > 0 else "Up")
                else:
                    c += d
                    keys.append("Right" if d > 0 else "Left")
                cells.append((r, c))
        if not set(cells[:-1]) & set(MONSTER):
            return keys
    raise SystemExit(f"no way from {a} to {b} around the monster")


def walk(hero, items):
    stops = [[it] for it in items]
    if len(set(items)) < 5:
        stops.append(HIDDEN_STRETCH)
    best = None
    for order in itertools.permutations(stops):
        for flip in (False, True):
            route = [cell for stop in order
                     for cell in (stop[::-1] if flip and stop is HIDDEN_STRETCH else stop)]
            n, at = 0, hero
            for cell in route:
                n, at = n + steps(at, cell), cell
            monster = min(MONSTER, key=lambda m: steps(at, m))
            n += steps(at, monster)
            if best is None or n < best[0]:
                best = (n, route + [monster])
    n, route = best
    keys, at = [], hero
    for cell in route:
        keys, at = keys + keys_between(at, cell), cell
    return n, keys


for level in range(1, 6):
    hero, items = field()
    if hero != [(2, 2)] or not items:
        raise SystemExit(f"level {level}: no field where one was expected")
    n, keys = walk(hero[0], items)
    lines.append(f"# level {level}: over the five items to the monster, {n} steps")
    for key in keys:
        lines += [f"key {key}", "idle"]
    lines.append(f"shot victory-{level}")
    lines += ["key x", "idle", "key 1", "idle", "key 1", "idle"] if level < 5 else ["key x", "idle"]
lines += ["key x", "idle", "shot bye", "key x", "end"]
with open(target, "w") as f:
    f.write(HEADER + "\n".join(lines) + "\n")
