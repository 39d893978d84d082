#!/usr/bin/env python3
"""Damaged saves, end to end: a played account is damaged by hand (an unreadable id list, a
garbage User, a garbage name entry); the next game loads with every intact record reachable,
keeps the unreadable text aside, says the repair in one line on standard error and in its log
file, and plays on.

usage: damaged_saves.py EMBERLINE
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

OPTIONS = ["--clock", "1767225600", "--seed", "5"]
PLAY = """wait 0.2
type HomeView/userName Dam
click HomeView/startBtn
wait 1
jump 259200
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
dump state
"""
RELOAD = """wait 0.2
click HomeView/startBtn
wait 1
dump state
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
dump store
"""


def run(exe, work, script):
    path = os.path.join(work, "script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"), SDL_AUDIODRIVER="dummy")
    p = subprocess.run([exe, "--headless", "--store", os.path.join(work, "prefs.sqlite"), *OPTIONS,
                        "--script", path], env=env, capture_output=True, text=True, timeout=120)
    replies = [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]
    return p.returncode, replies, p.stderr


def essence(state):
    return {"heroes": len(state["Hero"]), "things": sorted((t["thingId"], t["number"]) for t in state["UserThingItem"])}


def main():
    exe = sys.argv[1]
    top = tempfile.mkdtemp(prefix="emberline-damage-")
    failures = 0
    try:
        base = os.path.join(top, "base")
        os.makedirs(base)
        status, replies, err = run(exe, base, PLAY)
        played = replies[-1]["state"]
        account = played["account"]
        if status != 0 or not played["UserThingItem"]:
            print(f"the first game failed (status {status}): {err[-400:]}", file=sys.stderr)
            return 1
        p = f"data{account}:"
        cases = [
            # name, key, text, what the next game must show
            ("unreadable id list", p + "UserThingItem:list", "[1,2", lambda s: essence(s) == essence(played)),
            ("garbage User", p + "User", "\x01garbage{", lambda s: s["User"]["name"] is None
             and s["User"]["money"] == 0 and essence(s) == essence(played)),
            ("garbage name entry", "user_name:Dam", "12ab", lambda s: s["account"] != account),
        ]
        for name, key, text, fine in cases:
            work = os.path.join(top, name.replace(" ", "_"))
            shutil.copytree(base, work)
            shutil.rmtree(os.path.join(work, "state"), ignore_errors=True)
            db = sqlite3.connect(os.path.join(work, "prefs.sqlite"))
            db.execute("UPDATE prefs SET value = ? WHERE key = ?", (text, key))
            db.commit()
            db.close()
            status, replies, err = run(exe, work, RELOAD)
            problems = []
            if status != 0 or not all(r.get("ok") for r in replies):
                problems.append(f"the game did not load and play (status {status}): {err[-400:]}")
            else:
                state = next(r["state"] for r in replies if "state" in r)
                store = replies[-1]["store"]
                if not fine(state):
                    problems.append(f"loaded {json.dumps(state)[:400]}")
                if store.get("broken:" + key) != text:
                    problems.append(f"the unreadable text is not kept as broken:{key}")
                if name == "garbage name entry" and store.get(p + "User") is None:
                    problems.append("the old account's records are gone")
                said = [line for line in err.splitlines() if key in line]
                if len(said) != 1:
                    problems.append(f"standard error names {key} {len(said)} times: {err[-400:]}")
                try:
                    with open(os.path.join(work, "state", "emberline", "emberline.log"), encoding="utf-8") as f:
                        logged = [line for line in f if key in line]
                except OSError:
                    logged = []
                if len(logged) != 1:
                    problems.append(f"the log file names {key} {len(logged)} times")
            if problems:
                failures += 1
                print(f"{name}:", *problems, sep="\n  ", file=sys.stderr)
            else:
                print(f"ok   {name}: {said[0]}")
        return 1 if failures else 0
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
