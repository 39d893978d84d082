#!/usr/bin/env python3
"""Plays a new account on the real game through the automation driver, as a diligent player
would: each session it fights the current stage until it loses, collects the idle rewards,
fights each dungeon (falling back to its first level after a defeat), buys in the market for
gold what raises its hero (cards, crystals, its pieces), levels up, evolves and wakes up the
first hero on the hero panel, and fights the stage again; then it waits for the next session.
Prints one line per session (hours played, stage to fight, the first hero's level and evolve
gate, gold), and can record every command as a driver script that replays the run.

    python3 tests/scenarios/play_days.py build/dev/emberline [--days 1] [--every 1] [--record FILE]
"""
import argparse, json, shutil, subprocess, sys, tempfile

ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
ap.add_argument("exe")
ap.add_argument("--days", type=float, default=1.0)
ap.add_argument("--every", type=float, default=1.0, help="hours between sessions")
ap.add_argument("--record", help="write the commands played to this script")
args = ap.parse_args()
EXE, OUT, DAY = args.exe, args.record, args.days * 86400
START = 1767225600
STAR_CAP_TIP = "需要觉醒提升星级后才能继续升级"
tmp = tempfile.mkdtemp()
p = subprocess.Popen([EXE, "--headless", "--store", tmp + "/prefs.sqlite", "--clock", str(START), "--seed", "7", "--script", "-"],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
log = []
def cmd(c, record=True):
    p.stdin.write(c + "\n"); p.stdin.flush()
    line = p.stdout.readline()
    r = json.loads(line)
    if record: log.append(c)
    if not r.get("ok"):
        print("FAILED", c, r, file=sys.stderr); finish(); sys.exit(1)
    return r
def views(): return cmd("dump views", False)["stack"]
def top(): s = views(); return s[-1] if s else ""
def state(): return cmd("dump state", False)["state"]
def now(): return cmd("jump 0")["utc"]
def finish():
    try:
        p.stdin.close(); p.wait(5)
    except Exception:
        p.kill()
    shutil.rmtree(tmp, ignore_errors=True)
def close_tips():
    while top() in ("ConfirmView", "GetThingView"):
        cmd("click ConfirmView/okBtn" if top() == "ConfirmView" else "click #modal")

def battle():
    """Starts the battle on the line-up screen, waits for its end; True on a win."""
    cmd("click BattleMainView/startChangeBtn")
    for _ in range(30):
        cmd("wait 10")
        t = top()
        if t == "SummarySuccessView":
            cmd("wait 0.5"); cmd("click SummarySuccessView/closeBtn"); cmd("wait 0.2"); return True
        if t == "SummaryDefeatedView":
            cmd("wait 0.5"); cmd("click SummaryDefeatedView/closeBtn"); cmd("wait 0.2"); return False
    raise SystemExit("battle never ended")

def ensure_hero_in_lineup():
    ui = cmd("dump ui BattleMainView/heroList/0", False)["ui"]
    if ui["controllers"].get("heroBattle") != "alreadyBattle":
        cmd("click BattleMainView/heroList/0")

def stage():
    cmd("click MainView/adventureTab")
    cmd("click MainView/adventure/battleBtn"); cmd("wait 0.2")
    if top() != "BattleMainView": close_tips(); return False
    return battle()

def dungeons():
    cmd("click MainView/lessonTab"); cmd("wait 0.2")
    for btn, kind in (("breachBtn", "breach"), ("experienceBtn", "experience"), ("resourcesBtn", "resource")):
        lowest = False
        for _ in range(4):
            st = state()["User"]
            left = {"breach": st["breachLessonSurplusNum"], "experience": st["experienceLessonSurplusNum"], "resource": st["resourceLessonSurplusNum"]}[kind]
            if left <= 0: break
            cmd("click MainView/lesson/lessonScroller/" + btn); cmd("wait 0.2")
            if lowest:
                for _ in range(200):
                    if not cmd("dump ui LessonDetailView/leftBtn", False)["ui"]["visible"]: break
                    cmd("click LessonDetailView/leftBtn")
            cmd("click LessonDetailView/startChange"); cmd("wait 0.2")
            if top() != "BattleMainView":
                close_tips(); cmd("click LessonDetailView/closeBtn"); break
            ensure_hero_in_lineup()
            won = battle()
            cmd("click LessonDetailView/closeBtn"); cmd("wait 0.2")
            if not won:
                if lowest: break
                lowest = True

def buy_useful():
    """Buys, for gold, every good on show that raises the hero: cards, crystals, its pieces."""
    owned = {h["heroId"] for h in state()["Hero"]}
    count = len(cmd("dump ui MainView/market/marketList", False)["ui"].get("items", []))
    for i in range(count):
        item = cmd("dump ui MainView/market/marketList/%d" % i, False)["ui"]
        c = item["controllers"]
        if c.get("complete") != "false" or c.get("buyType") != "money":
            continue
        icon = next((ch.get("icon", "") for ch in item["children"] if ch["name"] == "thingItem"), "")
        if not (icon.endswith(("/1004", "/1005", "/1007")) or icon.rsplit("/", 1)[-1] in owned):
            continue
        cmd("click MainView/market/marketList/%d/buyBtn" % i)
        if top() == "ConfirmView":
            page = cmd("dump ui ConfirmView", False)["ui"]["controllers"].get("type")
            cmd("click ConfirmView/okBtn"); cmd("wait 0.2")
            if page != "thing":
                continue
        close_tips()

def market():
    """The goods on show, then each free refresh."""
    cmd("click MainView/marketTab"); cmd("wait 0.2")
    buy_useful()
    for _ in range(5):
        if cmd("dump ui MainView/market/refreshBtn", False)["ui"]["controllers"].get("status") != "free":
            break
        cmd("click MainView/market/refreshBtn"); cmd("wait 0.2")
        close_tips()
        buy_useful()

def collect():
    cmd("click MainView/adventureTab")
    cmd("click MainView/adventure/gainBtn"); cmd("wait 0.2")
    cmd("click OnHookBenefitView/comfirmBtn"); cmd("wait 0.3")
    close_tips()

def grow():
    cmd("click MainView/heroTab")
    cmd("click MainView/hero/heroList/0"); cmd("wait 0.2")
    for _ in range(200):
        page = cmd("dump ui HeroPanelView", False)["ui"]["controllers"]["heroUpType"]
        if page == "levelUp":
            cmd("click HeroPanelView/levelUpBtn")
            if top() == "ConfirmView":
                tip = cmd("dump ui ConfirmView/tips", False)["ui"]["text"]
                close_tips()
                if tip != STAR_CAP_TIP: break
                # At the star cap: a star, when the pieces are there.
                cmd("click HeroPanelView/trainUpBtn"); cmd("wait 0.1")
                if top() != "HeroWakeUpView": close_tips(); break
                cmd("click HeroWakeUpView/wakeUpBtn"); cmd("wait 0.1")
                if top() == "ConfirmView":
                    close_tips(); cmd("click HeroWakeUpView/closeBtn"); break
                cmd("wait 1")
                continue
            cmd("wait 0.05")
        elif page == "evolve":
            cmd("click HeroPanelView/evolveBtn"); cmd("wait 0.1")
            if top() != "HeroEvolveView": break
            cmd("click HeroEvolveView/evolveBtn"); cmd("wait 0.1")
            if top() == "ConfirmView":
                close_tips(); cmd("click HeroEvolveView/closeBtn"); break
            cmd("wait 1")
        else:
            break
    cmd("click HeroPanelView/closeBtn")

cmd("wait 0.2"); cmd("type HomeView/userName Rookie"); cmd("click HomeView/startBtn"); cmd("wait 1")
t0 = START
history = []
while True:
    t = now()
    if t - t0 >= DAY: break
    while stage():
        pass
    collect(); dungeons(); market(); grow()
    s = state()
    h = s["Hero"][0]
    history.append((round((now() - t0) / 3600, 2), s["User"]["currentLesson"], h["level"], h["evolveLevel"], s["User"]["money"]))
    print("%6.2f h  stage %-3s  level %-3d gate %-3d gold %d" % history[-1])
    if stage():
        while stage(): pass
    cmd("jump %d" % int(args.every * 3600))
s = state()
print("after %.1f days: stage %s to fight; heroes %s" % (args.days, s["User"]["currentLesson"],
      [(h["heroId"], h["level"], h["evolveLevel"], h["star"]) for h in s["Hero"]]))
cmd("quit")
finish()
if OUT:
    open(OUT, "w").write("\n".join(log) + "\n")
