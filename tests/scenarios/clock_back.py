#!/usr/bin/env python3
"""A clock set back by a day, played through the driver: one run a day ahead uses a free market
refresh and the free advanced summon, the next run on the same store starts a day earlier.

The market's countdown then shows the whole wait that its recovery rule makes (the refresh comes
back two hours after the period began, a day and two hours away), as the summon tab's timer
shows its own; the stock is not given back early.

    clock_back.py EMBERLINE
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
DAY = 86400
CLOCK = 1767225600


def play(clock, script):
    r = subprocess.run([EXE, "--headless", "--store", STORE, "--clock", str(clock), "--seed", "7", "--script", "-"],
                       input=script, env=ENV, capture_output=True, text=True, timeout=120)
    answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    bad = [a for a in answers if not a.get("ok")]
    if r.returncode != 0 or bad:
        print(r.stdout, r.stderr)
        sys.exit("the script failed: %s" % (bad[0]["error"] if bad else r.returncode))
    return answers


def left_text(seconds):
    """A wait of an hour or more as the game words it in Chinese."""
    d, rest = divmod(seconds, DAY)
    if d >= 2:
        return "%d 天 %d 小时" % (d, rest // 3600)
    return "%d 小时 %02d 分钟" % (seconds // 3600, seconds % 3600 // 60)


def hours(text):
    return int(text.split()[0]) * (24 if text.split()[1] == "天" else 1)


def texts(answers):
    return [a["ui"]["text"] for a in answers if "ui" in a]


try:
    play(CLOCK + DAY, """wait 0.2
type HomeView/userName Trader
click HomeView/startBtn
wait 1
click MainView/marketTab
wait 0.2
click MainView/market/refreshBtn
expect MainView/market/restTimeLabel text "2 小时 00 分钟 后恢复一次"
click MainView/summonTab
click MainView/summon/superSummonBtn
wait 0.3
click NormalSummonView/oneBtn
wait 2
click NormalSummonView/closeBtn
wait 1.1
""")
    answers = play(CLOCK, """wait 0.2
click HomeView/startBtn
wait 1
click MainView/marketTab
wait 0.2
jump 0
dump ui MainView/market/restTimeLabel
dump ui MainView/summon/superSummonBtn/timeLab
expect MainView/market/refreshBtn/btnTitle text "免费 4/5[br]之后每次 30 钻石"
wait 10
expect MainView/market/refreshBtn/btnTitle text "免费 4/5[br]之后每次 30 钻石"
dump state
""")
    now = [a["utc"] for a in answers if "utc" in a][0]
    state = [a["state"] for a in answers if "state" in a][-1]
    info, user = state["MarketInfo"], state["User"]
    market, summon = texts(answers)
    problems = []
    if market != left_text(info["refreshTime"] + 7200 - now) + " 后恢复一次":
        problems.append("market countdown: %s" % market)
    if summon != left_text(user["superSummonTime"] - now) + " 后免费":
        problems.append("summon countdown: %s" % summon)
    if hours(market) < 24 or hours(summon) < 24:
        problems.append("not a day and more: %s, %s" % (market, summon))
    # The recovery rule stays: the refresh is not given back early.
    if info["refreshNum"] != 1 or not CLOCK + DAY <= info["refreshTime"] < CLOCK + DAY + 10:
        problems.append("the recovery rule moved: %s" % info)
    if problems:
        sys.exit("\n".join(problems))
    print("ok", market, "|", summon)
finally:
    shutil.rmtree(TMP, ignore_errors=True)
