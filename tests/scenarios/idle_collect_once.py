#!/usr/bin/env python3
"""Collecting idle rewards is one step: one tap on the collect button opens one window, which
lists exactly what the store gained, in one commit, with the reward sound once; confirming
closes it with no second list, no second grant and no further commit.

    idle_collect_once.py EMBERLINE
"""
import json
import os
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
           LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


SCRIPT = """wait 0.2
type HomeView/userName Idler
click HomeView/startBtn
wait 1
jump 259200
dump views
dump state
dump store
dump audio
click MainView/adventure/gainBtn
dump store
wait 1
dump views
dump state
dump audio
dump ui OnHookBenefitView/benefitList
click OnHookBenefitView/comfirmBtn
wait 1
dump views
dump state
dump store
"""
r = subprocess.run([EXE, "--headless", "--store", os.path.join(TMP, "prefs.sqlite"), "--clock", "1767225600",
                    "--seed", "7", "--script", "-"], input=SCRIPT, env=ENV, capture_output=True, text=True, timeout=120)
answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
bad = [a for a in answers if not a.get("ok")]
if r.returncode != 0 or bad:
    print(r.stdout, r.stderr)
    sys.exit("the script failed: %s" % (bad[0]["error"] if bad else r.returncode))
views = [a for a in answers if "stack" in a]
states = [a["state"] for a in answers if "state" in a]
commits = [a["commits"] for a in answers if "commits" in a]
audio = [a["audio"] for a in answers if "audio" in a]
listed = next(a["ui"] for a in answers if "ui" in a)


def stock(state):
    """What the collection grants, by thing id: gold, experience, diamonds and the item stacks."""
    user = state["User"]
    held = {"1002": user["money"], "1003": user["exp"], "1001": user["diamond"]}
    for stack in state["UserThingItem"]:
        held[str(stack["thingId"])] = held.get(str(stack["thingId"]), 0) + stack["number"]
    return held


before, opened, after = views
check(before["stack"] == [], "nothing is open before the tap: %s" % before["stack"])
check(opened["stack"] == ["OnHookBenefitView"], "one tap opens exactly one window: %s" % opened["stack"])
check(after["stack"] == [], "confirming closes it and opens nothing else: %s" % after["stack"])

check(commits[1] == commits[0] + 1, "the collection is one commit: %d -> %d" % (commits[0], commits[1]))
check(commits[2] == commits[1], "confirming commits nothing: %d -> %d" % (commits[1], commits[2]))

gained = {k: v - stock(states[0]).get(k, 0) for k, v in stock(states[1]).items() if v != stock(states[0]).get(k, 0)}
rows = listed["items"]
shown = {}
for row in rows:
    icon = next(c for c in row["children"] if c["name"] == "thingItem")
    num = next(c for c in row["children"] if c["name"] == "thingNum")
    shown[os.path.basename(icon["icon"])] = int(num["text"])
check(len(rows) == 4 and gained == {"1002": 7387, "1003": 1944, "1004": 51, "1001": 104},
      "three days away grant the four lines of the first stage: %s" % gained)
check(shown == gained, "the window lists exactly what was granted: %s" % shown)
check(stock(states[2]) == stock(states[1]), "confirming grants nothing more")
check(audio[1]["sounds"].count("sfx_reward") == 1, "the reward sound plays once: %s" % audio[1]["sounds"])

if failures:
    sys.exit("%d failed" % len(failures))
