#!/usr/bin/env python3
"""Crash sweep of the day's claims and an achievement's: an account on its second day that has
done two tasks claims both, opens the first chest and claims the first milestone it has reached,
and the game is ended right after its k-th commit (EMBERLINE_CRASH_AFTER_COMMIT=k)
for every k until a run goes through. After each crash a second start must find every claim
whole or absent: a task marked claimed exactly when its rewards and points are in, a chest
opened exactly when its rewards are, the milestone claimed exactly when its rewards are in, and
claims kept only in the order they were made.

usage: daily_claims.py EMBERLINE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIGS = os.path.join(HERE, "..", "..", "resources", "Configs")
CRASH_STATUS = 86
CLOCK = str(1767225600 + 7200)

# The account's first day, the day before.
FIRST_DAY = """wait 0.2
type HomeView/userName Claimer
click HomeView/startBtn
wait 1
quit
"""
PREPARE = """wait 0.2
type HomeView/userName Claimer
click HomeView/startBtn
wait 1
click MainView/adventure/gainBtn
wait 0.3
click OnHookBenefitView/comfirmBtn
wait 0.3
click MainView/adventure/gainBtn
wait 0.3
click OnHookBenefitView/comfirmBtn
wait 0.3
click MainView/summonTab
wait 0.2
click MainView/summon/normalSummonBtn
wait 0.3
click NormalSummonView/oneBtn
wait 1.5
click NormalSummonView/closeBtn
wait 0.3
quit
"""
CLAIMS = """wait 0.2
click HomeView/startBtn
wait 1
click MainView/tasksBtn
wait 0.3
click DailyTaskView/taskList/0/claimBtn
wait 0.2
click #modal
wait 0.2
click DailyTaskView/taskList/2/claimBtn
wait 0.2
click #modal
wait 0.2
click DailyTaskView/chest1
wait 0.2
click #modal
wait 0.2
click DailyTaskView/closeBtn
wait 0.3
click MainView/achievementBtn
wait 0.3
click AchievementsView/goalList/0/claimBtn
wait 0.2
click #modal
wait 0.2
quit
"""
CHECK = """wait 0.2
click HomeView/startBtn
wait 1
dump state
dump goals
"""
# In the order CLAIMS makes them.
# The milestone is the window's first: the first reached in table order.
CLAIMED = [("task", "1"), ("task", "3"), ("chest", 30)]


def run(workdir, script, crash_after=None, clock=CLOCK):
    path = os.path.join(workdir, "script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(workdir, "state"), SDL_AUDIODRIVER="dummy")
    env.pop("EMBERLINE_CRASH_AFTER_COMMIT", None)
    if crash_after is not None:
        env["EMBERLINE_CRASH_AFTER_COMMIT"] = str(crash_after)
    p = subprocess.run([EXE, "--headless", "--store", os.path.join(workdir, "prefs.sqlite"), "--clock", clock,
                        "--seed", "7", "--script", path], env=env, capture_output=True, text=True, timeout=120)
    return p.returncode, [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]


def holdings(state):
    have = {"1001": state["User"]["diamond"], "1002": state["User"]["money"]}
    for stack in state.get("UserThingItem", []):
        have[stack["thingId"]] = have.get(stack["thingId"], 0) + stack["number"]
    return have


def rewards(row):
    if "rewards" in row:  # an achievement's "thing:num,..."
        return {t: int(n) for t, n in (pair.split(":") for pair in row["rewards"].split(","))}
    return {row["awardItem%d" % k]: row["awardNum%d" % k] for k in (1, 2) if row["awardItem%d" % k]}


def look(workdir):
    status, replies = run(workdir, CHECK)
    if status != 0 or not all(r.get("ok") for r in replies):
        sys.exit("the start after the crash failed: %r" % replies)
    state = next(r["state"] for r in replies if "state" in r)
    goals = next(r for r in replies if "daily" in r)
    done = ([("task", t["id"]) for t in goals["daily"] if t["claimed"]] + [("chest", c) for c in goals["chest"]["claimed"]] +
            [("achievement", a["id"]) for a in goals["achievements"] if a["claimed"]])
    return holdings(state), goals, done


EXE = sys.argv[1]
with open(os.path.join(CONFIGS, "DailyTask.json"), encoding="utf-8") as f:
    TASKS = json.load(f)
with open(os.path.join(CONFIGS, "DailyChest.json"), encoding="utf-8") as f:
    CHESTS = json.load(f)
with open(os.path.join(CONFIGS, "Achievement.json"), encoding="utf-8") as f:
    ACHIEVEMENTS = json.load(f)

tmp = tempfile.mkdtemp(prefix="emberline-claims-")
try:
    ready = os.path.join(tmp, "ready")
    os.makedirs(ready)
    status, replies = run(ready, FIRST_DAY, clock=str(int(CLOCK) - 86400))
    if status != 0 or not all(r.get("ok") for r in replies):
        sys.exit("the account's first day failed: %r" % replies)
    status, replies = run(ready, PREPARE)
    if status != 0 or not all(r.get("ok") for r in replies):
        sys.exit("preparing the account failed: %r" % replies)
    base, goals, none = look(ready)
    if none:
        sys.exit("claims before any were made: %r" % none)
    reached = [a["id"] for a in goals["achievements"] if a["done"]]
    if not reached:
        sys.exit("no milestone reached to claim: %r" % goals["achievements"])
    CLAIMED.append(("achievement", reached[0]))
    problems = []
    seen = set()
    k = 0
    while True:
        k += 1
        work = os.path.join(tmp, "k%d" % k)
        shutil.copytree(ready, work, ignore=shutil.ignore_patterns("script"))
        status, _ = run(work, CLAIMS, crash_after=k)
        have, goals, done = look(work)
        if done != CLAIMED[:len(done)]:
            problems.append("k=%d: claims %r are not a prefix of %r" % (k, done, CLAIMED))
        want = dict(base)
        points = 0
        for kind, key in done:
            row = {"task": TASKS, "chest": CHESTS, "achievement": ACHIEVEMENTS}[kind][str(key)]
            for item, num in rewards(row).items():
                want[item] = want.get(item, 0) + num
            points += row["points"] if kind == "task" else 0
        if have != want:
            problems.append("k=%d: with %r claimed the account holds %r, expected %r" % (k, done, have, want))
        if goals["chest"]["points"] != points:
            problems.append("k=%d: %d activity points with %r claimed" % (k, goals["chest"]["points"], done))
        seen.add(len(done))
        shutil.rmtree(work, ignore_errors=True)
        if status != CRASH_STATUS:
            break
        if k > 200:
            sys.exit("the claims never went through")
    if problems:
        sys.exit("\n".join(problems))
    if seen != set(range(len(CLAIMED) + 1)):
        sys.exit("the sweep never stopped between every two claims: %r" % sorted(seen))
    print("daily and achievement claims: %d crash points, each claim whole or absent" % (k - 1))
finally:
    shutil.rmtree(tmp, ignore_errors=True)
