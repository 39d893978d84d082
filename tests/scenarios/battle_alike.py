#!/usr/bin/env python3
"""The same seeded battle watched at x1, skipped from its third second (at x1 and at x4) and
played at x4 must end alike: the same winner, the same fighters standing with the same hit
points, the same battle time, the same rewards in the stock; x4 takes a quarter of the game's
time of x1, within two frames.

    battle_alike.py EMBERLINE
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = 1.0 / 60.0


def run(exe, name):
    out = subprocess.run(["bash", os.path.join(HERE, "run.sh"), exe, os.path.join(HERE, name)],
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"{name} failed:\n{out.stdout}\n{out.stderr}")
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


def first(replies, key, pred=lambda r: True):
    return next(r for r in replies if key in r and pred(r))


def stock(replies):
    state = first(replies, "state")["state"]
    user = state["User"]
    items = sorted((t["thingId"], t["number"]) for t in state["UserThingItem"])
    return items, [(k, user[k]) for k in ("currentLesson", "level", "exp", "money", "diamond")]


def outcome(replies):
    b = first(replies, "battle", lambda r: not r["battle"]["running"])["battle"]
    return {k: b[k] for k in ("win", "left", "battleSeconds", "mine", "enemies")}, b


def main():
    exe = sys.argv[1]
    watch, skip, fast = run(exe, "battle_watch.script"), run(exe, "battle_skip.script"), run(exe, "battle_speed.script")
    skip_fast = run(exe, "battle_skip_fast.script")
    (w, wb), (s, _), (f, fb), (sf, _) = outcome(watch), outcome(skip), outcome(fast), outcome(skip_fast)
    problems = []
    if not w["win"] or w["left"]:
        problems.append(f"the watched battle should be won: {w}")
    # A skip runs the battle's own steps, whatever the speed: the same battle time at x1 and x4.
    for name, other in (("skipped", s), ("x4", f), ("skipped at x4", sf)):
        if other != w:
            problems.append(f"{name} battle differs from the watched one:\n  watched {w}\n  {name} {other}")
    if stock(skip) != stock(watch):
        problems.append(f"skipped battle granted otherwise: {stock(skip)} vs {stock(watch)}")
    if stock(skip_fast) != stock(watch):
        problems.append(f"battle skipped at x4 granted otherwise: {stock(skip_fast)} vs {stock(watch)}")
    if stock(fast) != stock(watch):
        problems.append(f"x4 battle granted otherwise: {stock(fast)} vs {stock(watch)}")
    # x1 runs the battle's clock with the game's; x4 from the moment the button said so.
    if abs(wb["wallSeconds"] - wb["battleSeconds"]) > 2 * FRAME:
        problems.append(f"x1: {wb['wallSeconds']} s of game time for {wb['battleSeconds']} s of battle")
    switched = first(fast, "current")["current"]
    expected = switched["wallSeconds"] + (fb["battleSeconds"] - switched["battleSeconds"]) / 4
    if abs(fb["wallSeconds"] - expected) > 2 * FRAME:
        problems.append(f"x4: {fb['wallSeconds']} s of game time, a quarter would be {expected}")
    left = [r["battle"] for r in fast if "battle" in r and r["battle"]["left"]]
    if not left or left[0]["win"]:
        problems.append(f"the retreat should end as a defeat: {left}")
    if problems:
        sys.exit("\n".join(problems))
    print(f"watched, skipped and x4 alike: {w['battleSeconds']:.2f} s of battle, "
          f"x1 {wb['wallSeconds']:.2f} s, x4 {fb['wallSeconds']:.2f} s of game time")


if __name__ == "__main__":
    main()
