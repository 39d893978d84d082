#!/usr/bin/env python3
"""Crash sweep: plays tests/crash/game.script once to the end, then again and again, each time
ending the game right after its k-th commit (EMBERLINE_CRASH_AFTER_COMMIT=k), for every k. After
each crash the store is reopened by a second game, which starts both accounts and plays on; the
store must then hold, for each account, the state it had between two commands of the full run
(before or after each action, never part of one), and every listed row must be there and every
row listed.

usage: sweep.py EMBERLINE [--sample N] [--keep DIR]
  --sample N  try N crash points spread over the run instead of all of them (also
              EMBERLINE_CRASH_SAMPLE=N; the default is every one)
  --keep DIR  keep the stores and outputs of failed points in DIR
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CRASH_STATUS = 86
ROW_KEY = re.compile(r"^data(-?\d+):([A-Za-z]+):(\d+)$")
LIST_KEY = re.compile(r"^data(-?\d+):([A-Za-z]+):list$")

# After a crash: start each account (making it if the crash came before it), then play on.
CHECK_SCRIPT = """wait 0.2
type HomeView/userName Crash
click HomeView/startBtn
wait 1
dump state
restart
wait 0.2
type HomeView/userName vtplayer
click HomeView/startBtn
wait 1
dump state
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
dump store
"""


def script_options(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    return first[2:].split() if first.startswith("#!") else []


def with_dumps(path):
    """The script with a "dump state" after every command: the states between actions."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            out.append(line)
            word = line.strip()
            if word and not word.startswith("#"):
                out.append("dump state\n")
    out.append("dump store\n")
    return "".join(out)


def run(exe, workdir, script_text, options, crash_after=None):
    script = os.path.join(workdir, "script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(workdir, "state"), SDL_AUDIODRIVER="dummy")
    env.pop("EMBERLINE_CRASH_AFTER_COMMIT", None)
    if crash_after is not None:
        env["EMBERLINE_CRASH_AFTER_COMMIT"] = str(crash_after)
    p = subprocess.run([exe, "--headless", "--store", os.path.join(workdir, "prefs.sqlite"), *options,
                        "--script", script], env=env, capture_output=True, text=True, timeout=300)
    replies = [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]
    return p.returncode, replies, p.stderr


def states(replies):
    return [r["state"] for r in replies if "User" in r.get("state", {})]


def essence(state):
    """What must be whole after a crash: currencies, progress, items, heroes, equipment, line-ups.
    Times and row ids are left out, and the market's offers: a second game makes them anew (its
    random draws differ from the full run's); the store check below still sees their rows."""
    user = state.get("User", {})
    keep = {k: v for k, v in user.items() if not k.endswith("Time")}
    def rows(kind, fields):
        return sorted(tuple(r.get(f) for f in fields) for r in state.get(kind, []))
    return json.dumps({
        "user": keep,
        "heroes": rows("Hero", ["heroId", "level", "star", "evolveLevel"]),
        "equips": rows("EquipItem", ["equipId", "level", "star"]),
        "things": rows("UserThingItem", ["thingId", "number", "thingType"]),
    }, sort_keys=True)


def lineups_by_row_id(state):
    """Line-ups name hero rows by id; a crash must never leave one naming a row that is gone."""
    ids = {r["id"] for r in state.get("Hero", [])}
    bad = []
    for kind, places in (state.get("User", {}).get("battleLineUp") or {}).items():
        for place, hero in (places or {}).items():
            if hero != -1 and hero not in ids:
                bad.append(f"{kind}/{place} -> {hero}")
    return bad


def store_problems(store):
    problems = []
    rows = {}
    listed = {}
    for key, value in store.items():
        if m := ROW_KEY.match(key):
            rows.setdefault((m[1], m[2]), set()).add(int(m[3]))
        elif m := LIST_KEY.match(key):
            try:
                listed[(m[1], m[2])] = set(json.loads(value))
            except (TypeError, ValueError):
                problems.append(f"unreadable id list {key}")
    for group, ids in listed.items():
        for i in sorted(ids - rows.get(group, set())):
            problems.append(f"data{group[0]}:{group[1]}: id {i} listed without its row")
    for group, ids in rows.items():
        for i in sorted(ids - listed.get(group, set())):
            problems.append(f"data{group[0]}:{group[1]}: row {i} without its id")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("--script", default=os.path.join(HERE, "game.script"))
    ap.add_argument("--sample", type=int, default=int(os.environ.get("EMBERLINE_CRASH_SAMPLE", "0")))
    ap.add_argument("--keep")
    args = ap.parse_args()
    options = script_options(args.script)
    game = with_dumps(args.script)

    top = tempfile.mkdtemp(prefix="emberline-crash-")
    try:
        ref_dir = os.path.join(top, "reference")
        os.makedirs(ref_dir)
        status, replies, err = run(args.exe, ref_dir, game, options)
        with open(os.path.join(ref_dir, "out.jsonl"), "w", encoding="utf-8") as f:
            f.write("\n".join(json.dumps(r) for r in replies) + "\n" + err)
        if status != 0 or not replies or not all(r.get("ok") for r in replies):
            bad = next((r for r in replies if not r.get("ok")), None)
            print(f"the full run failed (status {status}): {bad or err.strip()[-500:]}", file=sys.stderr)
            if args.keep:
                shutil.copytree(ref_dir, os.path.join(args.keep, "reference"), dirs_exist_ok=True)
            return 1
        commits = replies[-1]["commits"]
        # The states of each account between two commands of the full run.
        allowed = {}
        for state in states(replies):
            allowed.setdefault(state["User"].get("name"), set()).add(essence(state))
        if set(allowed) != {"Crash", "vtplayer"}:
            print(f"the full run did not play both accounts: {sorted(allowed)}", file=sys.stderr)
            return 1

        points = list(range(1, commits + 1))
        if args.sample and args.sample < commits:
            step = commits / args.sample
            points = sorted({1, commits, *(1 + int(i * step) for i in range(args.sample))})
        failures = 0
        for k in points:
            work = os.path.join(top, f"k{k}")
            os.makedirs(work)
            problems = []
            status, _, err = run(args.exe, work, game, options, crash_after=k)
            with open(os.path.join(work, "crash.stderr"), "w", encoding="utf-8") as f:
                f.write(err)
            if status != CRASH_STATUS:
                problems.append(f"the game did not crash after commit {k} (status {status}): {err.strip()[-300:]}")
            else:
                status, replies, err = run(args.exe, work, CHECK_SCRIPT, options)
                with open(os.path.join(work, "check.jsonl"), "w", encoding="utf-8") as f:
                    f.write("\n".join(json.dumps(r) for r in replies) + "\n" + err)
                failed = [r for r in replies if not r.get("ok")]
                if status != 0 or failed or len(replies) < 15:
                    problems.append(f"the store does not load and play (status {status}): "
                                    f"{failed[0] if failed else err.strip()[-300:]}")
                loaded = states(replies)
                if len(loaded) != 2:
                    problems.append(f"{len(loaded)} accounts loaded of 2")
                for name, state in zip(["Crash", "vtplayer"], loaded):
                    if state["User"].get("name") != name:
                        problems.append(f"account {name} loads as {state['User'].get('name')!r}")
                    elif essence(state) not in allowed[name]:
                        problems.append(f"account {name} holds a state the full run never had between "
                                        f"two actions: {essence(state)[:400]}")
                    problems += [f"account {name}: line-up {b} names no hero" for b in lineups_by_row_id(state)]
                stores = [r["store"] for r in replies if "store" in r]
                if stores:
                    problems += store_problems(stores[-1])
            if problems:
                failures += 1
                print(f"crash after commit {k}:", *problems, sep="\n  ", file=sys.stderr)
                if args.keep:
                    shutil.copytree(work, os.path.join(args.keep, f"k{k}"), dirs_exist_ok=True)
        print(f"crash sweep: {len(points)} of {commits} crash points tried, {failures} failed")
        return 1 if failures else 0
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
