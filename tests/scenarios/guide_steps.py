#!/usr/bin/env python3
"""The guided first minutes. A new player follows the hand through all seven steps: after each
action the guide stands at the next step, and the hand points at the way there, then at the
target itself. Another player skips it at its second step: it is gone, stays gone while the
player goes on doing what it asked, and after a restart. The back key on the bare main frame
ends it as well; over an open view it only closes that view.

    guide_steps.py EMBERLINE
"""
import json
import os
import sqlite3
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


def run(name, steps, keep=False):
    """steps: script lines, and (step, target) pairs that a "dump guide" then "dump goals"
    must answer at that point."""
    lines, wanted = [], []
    for s in steps:
        if isinstance(s, tuple):
            lines += ["dump guide", "dump goals"]
            wanted.append((len(lines) - 2, s))
        else:
            lines.append(s)
    store = os.path.join(TMP, name + ".sqlite")
    if not keep and os.path.exists(store):
        os.remove(store)
    out = subprocess.run([EXE, "--headless", "--store", store, "--clock", "1767225600", "--seed", "7", "--script", "-"],
                         input="\n".join(lines) + "\n", capture_output=True, text=True, env=ENV, timeout=300)
    replies = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    ran = out.returncode == 0 and len(replies) == len(lines)
    check(ran, f"{name}: the script ran to its end" + ("" if ran else f" ({out.stdout[-300:]}{out.stderr[-300:]})"))
    for index, (step, target) in wanted:
        if index + 1 >= len(replies):
            return replies
        hand, goals = replies[index], replies[index + 1]
        check(hand.get("guide") == step and goals.get("guide") == step and hand.get("target") == target,
              f"{name}, line {index + 1}: guide {step}, hand at {target} (got {hand.get('guide')}, "
              f"{goals.get('guide')}, {hand.get('target')})")
    return replies


START = ["wait 0.2", "type HomeView/userName Aria", "click HomeView/startBtn", "wait 1"]

run("follow", START + [
    ("startBattle", "MainView/adventure/battleBtn"),
    "click MainView/adventure/battleBtn", "wait 0.3",
    ("startBattle", "BattleMainView/startChangeBtn"),
    "click BattleMainView/startChangeBtn", "wait 30",
    ("collectIdle", "SummarySuccessView/closeBtn"),
    "click SummarySuccessView/closeBtn", "wait 0.5",
    ("collectIdle", "MainView/adventure/gainBtn"),
    # A restart in the middle: the guide goes on where it stood.
    "restart", "wait 0.2", "click HomeView/startBtn", "wait 1",
    ("collectIdle", "MainView/adventure/gainBtn"),
    "jump 259200", "click MainView/adventure/gainBtn", "wait 1",
    # One tap collects; the window that lists the reward is the way on.
    ("freeSummon", "OnHookBenefitView/comfirmBtn"),
    "click OnHookBenefitView/comfirmBtn", "wait 0.5",
    ("freeSummon", "MainView/summonTab"),
    "click MainView/summonTab",
    ("freeSummon", "MainView/summon/normalSummonBtn"),
    "click MainView/summon/normalSummonBtn", "wait 0.3",
    ("freeSummon", "NormalSummonView/oneBtn"),
    "click NormalSummonView/oneBtn", "wait 1.5",
    ("lineUp", "NormalSummonView/closeBtn"),
    "click NormalSummonView/closeBtn", "wait 0.3",
    ("lineUp", "MainView/adventureTab"),
    "click MainView/adventureTab",
    ("lineUp", "MainView/adventure/battleBtn"),
    "click MainView/adventure/battleBtn", "wait 0.3",
    # The summoned hero's card, then, once it stands in the line-up, the start.
    ("lineUp", "BattleMainView/heroList/1"),
    "click BattleMainView/heroList/1",
    ("lineUp", "BattleMainView/startChangeBtn"),
    "click BattleMainView/startChangeBtn", "wait 30", "click SummarySuccessView/closeBtn", "wait 0.5",
    # A piece to wear, bought on the way; the market is not a step, the hand stays on the heroes.
    ("levelUp", "MainView/heroTab"),
    "click MainView/marketTab", "click MainView/market/marketList/2/buyBtn", "wait 0.3", "click ConfirmView/okBtn",
    "wait 0.5", "click #modal", "wait 0.5",
    ("levelUp", "MainView/heroTab"),
    "click MainView/heroTab",
    ("levelUp", "MainView/hero/heroList/0"),
    "click MainView/hero/heroList/0", "wait 0.5",
    ("levelUp", "HeroPanelView/levelUpBtn"),
    "click HeroPanelView/levelUpBtn", "wait 0.5",
    # The bought piece is a boot: the hand points at its slot.
    ("wearEquip", "HeroPanelView/equipItem4"),
    "click HeroPanelView/equipItem4", "wait 0.5",
    ("wearEquip", "ChangeEquipView/wearBtn"),
    "click ChangeEquipView/wearBtn", "wait 0.5",
    ("tryDungeon", "HeroPanelView/closeBtn"),
    "click HeroPanelView/closeBtn", "wait 0.3",
    ("tryDungeon", "MainView/lessonTab"),
    "click MainView/lessonTab", "wait 0.3",
    ("tryDungeon", "MainView/lesson/lessonScroller/breachBtn"),
    "click MainView/lesson/lessonScroller/breachBtn", "wait 0.5",
    ("tryDungeon", "LessonDetailView/startChange"),
    "click LessonDetailView/startChange", "wait 0.5", "click BattleMainView/heroList/0",
    ("tryDungeon", "BattleMainView/startChangeBtn"),
    "click BattleMainView/startChangeBtn", "wait 0.3",
    (None, None),
    "wait 30", "restart", "wait 0.2", "click HomeView/startBtn", "wait 1",
    (None, None),
])

replies = run("skip", START + [
    "click MainView/adventure/battleBtn", "wait 0.3", "click BattleMainView/startChangeBtn", "wait 30",
    "click SummarySuccessView/closeBtn", "wait 0.5",
    ("collectIdle", "MainView/adventure/gainBtn"),
    "expect #guide visible true",
    "dump store",
    "dump audio",
    "click #guide/banner/skipBtn",
    "expect sound sfx_tap",
    "dump store",
    (None, None),
    "expect #guide visible false",
    # Doing what the guide asked brings nothing back.
    "jump 3600", "click MainView/adventure/gainBtn", "wait 1", "click OnHookBenefitView/comfirmBtn", "wait 0.5",
    "click MainView/summonTab",
    (None, None),
    "restart", "wait 0.2", "click HomeView/startBtn", "wait 1",
    (None, None),
])

stores = [r for r in replies if "store" in r]
if len(stores) >= 2:
    guide = {k: v for k, v in stores[1]["store"].items() if k.endswith(":GuideState")}
    check(stores[1]["commits"] == stores[0]["commits"] + 1 and list(guide.values()) == ['{"step":7,"hero":0}'],
          f"skip: one commit ends the guide ({stores[0]['commits']} -> {stores[1]['commits']}, {guide})")

# A start the store refuses takes the guide's step back with the action.
run("refused", START + [
    "click MainView/adventure/battleBtn", "wait 0.3", "store refuse 1", "click BattleMainView/startChangeBtn",
    "wait 0.5",
    ("startBattle", None),
])

# Steps done before the guide comes to them are passed over: a hero levelled early, and no piece
# of equipment to wear, leave the dungeon next once the new hero has fought.
run("ahead", START + [
    "click MainView/adventure/battleBtn", "wait 0.3", "click BattleMainView/startChangeBtn", "wait 30",
    "click SummarySuccessView/closeBtn", "wait 0.5",
    "click MainView/heroTab", "click MainView/hero/heroList/0", "wait 0.5", "click HeroPanelView/levelUpBtn",
    "wait 0.5", "click HeroPanelView/closeBtn", "wait 0.3",
    ("collectIdle", "MainView/adventureTab"),
    "click MainView/adventureTab", "jump 3600", "click MainView/adventure/gainBtn", "wait 1",
    "click OnHookBenefitView/comfirmBtn", "wait 0.5",
    "click MainView/summonTab", "click MainView/summon/normalSummonBtn", "wait 0.3", "click NormalSummonView/oneBtn",
    "wait 1.5", "click NormalSummonView/closeBtn", "wait 0.3",
    "click MainView/adventureTab", "click MainView/adventure/battleBtn", "wait 0.3",
    "click BattleMainView/heroList/1", "click BattleMainView/startChangeBtn", "wait 30",
    "click SummarySuccessView/closeBtn", "wait 0.5",
    ("tryDungeon", "MainView/lessonTab"),
])

# Back over an open view closes the view and keeps the guide; on the bare main frame it ends it.
run("back", START + [
    "click MainView/adventure/battleBtn", "wait 0.3",
    "key Escape", "wait 0.3",
    ("startBattle", "MainView/adventure/battleBtn"),
    "key Escape",
    (None, None),
    "restart", "wait 0.2", "click HomeView/startBtn", "wait 1",
    (None, None),
])

# An account saved before the guide existed (its records without one) is never guided.
run("older", START + [("startBattle", "MainView/adventure/battleBtn")])
db = sqlite3.connect(os.path.join(TMP, "older.sqlite"))
gone = db.execute("DELETE FROM prefs WHERE key LIKE 'data%:GuideState'").rowcount
db.commit()
db.close()
check(gone == 1, "older: the account's guide record removed")
run("older", ["wait 0.2", "click HomeView/startBtn", "wait 1", (None, None),
              "click MainView/adventure/battleBtn", "wait 0.3", "click BattleMainView/startChangeBtn", "wait 1",
              (None, None)], keep=True)
sys.exit(1 if failures else 0)
