#!/usr/bin/env python3
"""The back key during a battle asks to retreat, as the retreat button does: the question opens
over the battle's controls, which stay, and the battle waits for the answer. Back again cancels
only the question: the controls take taps again and the battle goes on to its end.

    battle_back.py EMBERLINE
"""
import json
import os
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
SCRIPT = """wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/adventure/battleBtn
wait 0.2
click BattleMainView/startChangeBtn
wait 1
dump views
key Escape
wait 0.1
dump views
dump battle
wait 2
dump battle
expect ConfirmView visible true
key Escape
wait 0.1
dump views
click WarHudView/speedBtn
expect WarHudView/speedBtn text ×2
wait 1
dump battle
wait 60
dump views
dump battle
"""
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(tmp, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
               LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
    r = subprocess.run([EXE, "--headless", "--store", os.path.join(tmp, "prefs.sqlite"), "--clock", "1767225600",
                        "--seed", "11", "--script", "-"], input=SCRIPT, env=env, capture_output=True, text=True,
                       timeout=120)
answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
bad = [a for a in answers if not a.get("ok")]
if r.returncode != 0 or bad:
    print(r.stdout, r.stderr)
    sys.exit("the script failed: %s" % (bad[0].get("error") if bad else r.returncode))
stacks = [a["stack"] for a in answers if "stack" in a]
battles = [a for a in answers if "battle" in a]
clock = [b["current"]["battleSeconds"] for b in battles[:3]]

check(stacks[0] == ["WarHudView"], "the battle runs under its controls: %s" % stacks[0])
check(stacks[1] == ["WarHudView", "ConfirmView"], "back opens the retreat question over the controls: %s" % stacks[1])
check(battles[0]["battle"]["running"], "the battle is still running while the question is open")
check(clock[0] == clock[1], "the battle waits for the answer (%s s, then %s s)" % (clock[0], clock[1]))
check(stacks[2] == ["WarHudView"], "back again closes only the question: %s" % stacks[2])
check(clock[2] > clock[1], "the battle goes on once the question is cancelled (%s s)" % clock[2])
check(battles[2]["current"]["speed"] == 2, "the controls take taps again (speed %s)" % battles[2]["current"]["speed"])
end = battles[3]["battle"]
check(not end["running"] and not end["left"], "the battle ends on its own, not as a retreat: %s" % end)
check(stacks[3] and stacks[3][-1].startswith("Summary"), "its result shows: %s" % stacks[3])
sys.exit(1 if failures else 0)
