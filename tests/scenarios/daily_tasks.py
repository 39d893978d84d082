#!/usr/bin/env python3
"""The day's tasks over three starts on one store, in a zone eight hours ahead of UTC.

The first start (10:00 local) counts two idle collections and a free summon from real play,
claims both tasks and opens the first chest. The second starts two hours earlier on the same
day: everything claimed stays claimed and a second claim is refused with its tip, paying
nothing; a jump past local midnight (16:00 UTC, still the same UTC day) brings fresh tasks, and
a collection counts into them. The third starts on the first day again, a clock set back a day:
the second day's tasks stand as they were, neither fresh nor the first day's.

    daily_tasks.py EMBERLINE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
STORE = os.path.join(TMP, "prefs.sqlite")
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
           LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
HOUR = 3600
CLOCK = 1767225600  # 2026-01-01 00:00 UTC, 08:00 local


def play(clock, script):
    r = subprocess.run([EXE, "--headless", "--store", STORE, "--clock", str(clock), "--tz", "8", "--seed", "7",
                        "--script", "-"], input=script, env=ENV, capture_output=True, text=True, timeout=120)
    answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    bad = [a for a in answers if not a.get("ok")]
    if r.returncode != 0 or bad:
        print(r.stdout, r.stderr)
        sys.exit("the script failed: %s" % (bad[0]["error"] if bad else r.returncode))
    return answers


def goals(answers):
    return [a for a in answers if "daily" in a]


def tasks(goal):
    return {t["id"]: (t["progress"], t["claimed"]) for t in goal["daily"]}


def diamonds(answers):
    return [a["state"]["User"]["diamond"] for a in answers if "state" in a]


def check(what, got, want):
    if got != want:
        sys.exit("%s: %r, expected %r" % (what, got, want))


FRESH = {"1": (0, False), "2": (0, False), "3": (0, False), "4": (0, False), "5": (0, False), "6": (0, False)}
OPEN_TASKS = """click MainView/tasksBtn
wait 0.3
"""

try:
    first = play(CLOCK + 2 * HOUR, """wait 0.2
type HomeView/userName Tasker
click HomeView/startBtn
wait 1
expect MainView/tasksBtn/redDot visible false
click MainView/adventure/gainBtn
wait 0.3
click OnHookBenefitView/comfirmBtn
wait 0.3
click MainView/adventure/gainBtn
wait 0.3
click OnHookBenefitView/comfirmBtn
wait 0.3
expect MainView/tasksBtn/redDot visible true
click MainView/summonTab
wait 0.2
click MainView/summon/normalSummonBtn
wait 0.3
click NormalSummonView/oneBtn
wait 1.5
click NormalSummonView/closeBtn
wait 0.3
dump goals
""" + OPEN_TASKS + """expect DailyTaskView/taskList items 6
expect DailyTaskView/taskList/0/progressLab text 2/2
expect DailyTaskView/taskList/0/claimBtn text 领取
expect DailyTaskView/taskList/1/claimBtn text 未完成
expect DailyTaskView/taskList/1/claimBtn drawnGrey true
click DailyTaskView/taskList/1/claimBtn
wait 0.2
expect ConfirmView/tips text 还未完成
click ConfirmView/okBtn
wait 0.2
dump state
click DailyTaskView/taskList/0/claimBtn
wait 0.3
expect GetThingView/thingList items 2
click #modal
wait 0.3
click DailyTaskView/taskList/2/claimBtn
wait 0.3
click #modal
wait 0.3
expect DailyTaskView/taskList/0/claimBtn text 已领取
expect DailyTaskView/pointsLab text 今日活跃 35
expect DailyTaskView/chest1/redDot visible true
dump state
click DailyTaskView/chest1
wait 0.3
expect GetThingView/thingList items 2
click #modal
wait 0.3
dump state
dump goals
click DailyTaskView/closeBtn
wait 0.3
expect MainView/tasksBtn/redDot visible false
""")
    g = goals(first)
    check("first day, counted from play", tasks(g[0]), dict(FRESH, **{"1": (2, False), "3": (1, False)}))
    check("first day, claimed", tasks(g[1]), dict(FRESH, **{"1": (2, True), "3": (1, True)}))
    check("first day's chest", g[1]["chest"], {"points": 35, "claimed": [30]})
    d = diamonds(first)
    check("diamonds of the task claims and the chest", [d[1] - d[0], d[2] - d[1]], [0, 20])

    second = play(CLOCK, "wait 0.2\nclick HomeView/startBtn\nwait 1\ndump goals\ndump state\n" + OPEN_TASKS + """
click DailyTaskView/taskList/0/claimBtn
wait 0.2
expect ConfirmView/tips text 今天已经领取过了
click ConfirmView/okBtn
wait 0.2
click DailyTaskView/chest1
wait 0.2
expect ConfirmView/tips text 今天已经领取过了
click ConfirmView/okBtn
wait 0.2
dump state
dump goals
click DailyTaskView/closeBtn
wait 0.2
jump 57660
dump goals
click MainView/adventure/gainBtn
wait 0.3
click OnHookBenefitView/comfirmBtn
wait 0.3
dump goals
""")
    g = goals(second)
    check("an earlier clock keeps the day's claims", tasks(g[0]), tasks(goals(first)[1]))
    check("an earlier clock keeps the chest", g[0]["chest"], {"points": 35, "claimed": [30]})
    check("a second claim pays nothing", diamonds(second), [diamonds(first)[-1]] * 2)
    check("claims refused", g[1], g[0])
    check("past local midnight", tasks(g[2]), FRESH)
    check("past local midnight, the chest", g[2]["chest"], {"points": 0, "claimed": []})
    check("the new day counts", tasks(g[3]), dict(FRESH, **{"1": (1, False)}))

    third = play(CLOCK + HOUR, "wait 0.2\nclick HomeView/startBtn\nwait 1\ndump goals\n")
    check("a clock set back a day", tasks(goals(third)[0]), dict(FRESH, **{"1": (1, False)}))
    print("daily tasks: counted, claimed once, fresh after local midnight, kept on an earlier clock")
finally:
    shutil.rmtree(TMP, ignore_errors=True)
