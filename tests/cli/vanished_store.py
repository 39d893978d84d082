#!/usr/bin/env python3
"""The store's folder removed while the game runs.

The player plays, the folder goes away, the player draws a free hero and collects idle rewards:
the first commit after says so in one line and asks whether to save again in the same place.
Saved again, a restart from the written store finds everything the player did, the hero drawn
after the folder went away among it. Not saved, the game says at exit that nothing was saved
there, and nothing is.

    vanished_store.py EMBERLINE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
           LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
CLOCK = ["--clock", "1767225600", "--seed", "7"]
TIP = json.load(open(os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Configs", "Tips.json"),
                     encoding="utf-8"))["storeLost"]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


class Game:
    """A game under a script fed one command at a time; each command gets its one answer."""

    def __init__(self, store):
        self.p = subprocess.Popen([EXE, "--headless", "--store", store, *CLOCK, "--script", "-"], env=ENV,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def do(self, *commands):
        answers = []
        for c in commands:
            self.p.stdin.write(c + "\n")
            self.p.stdin.flush()
            line = self.p.stdout.readline()
            answer = json.loads(line) if line.startswith("{") else {"ok": False, "error": "no answer: " + line}
            if not answer.get("ok"):
                self.p.kill()
                sys.exit("the game's script failed at '%s': %s" % (c, answer))
            answers.append(answer)
        return answers

    def state(self):
        return self.do("dump state")[0]["state"]

    def views(self):
        return self.do("dump views")[0]["stack"]

    def quit(self):
        self.p.stdin.write("quit\n")
        self.p.stdin.close()
        self.p.stdout.read()
        err = self.p.stderr.read()
        return self.p.wait(timeout=60), err


START = ("wait 0.2", "type HomeView/userName Keeper", "click HomeView/startBtn", "wait 1")
COLLECT = ("jump 3600", "click MainView/adventure/gainBtn", "click OnHookBenefitView/comfirmBtn", "wait 0.5")
DRAW = ("click MainView/summonTab", "click MainView/summon/normalSummonBtn", "wait 0.3", "click NormalSummonView/oneBtn")
BACK = ("wait 1.5", "click NormalSummonView/closeBtn", "wait 0.3", "click MainView/adventureTab")


def play_until_gone(folder):
    store = os.path.join(folder, "prefs.sqlite")
    game = Game(store)
    game.do(*START, *COLLECT, "wait 0.3")
    before = game.state()
    shutil.rmtree(folder)
    game.do(*DRAW)  # the free draw's commit is the first after
    return game, store, before


def records(state):
    return {k: v for k, v in state.items() if k in ("User", "Hero", "UserThingItem", "EquipItem", "MarketItem")}


try:
    # Saved again: everything is there after a restart.
    folder = os.path.join(TMP, "save")
    game, store, before = play_until_gone(folder)
    stack = game.views()
    check("ConfirmView" in stack, "the player is asked at the first commit after the folder went away: %s" % stack)
    tip = game.do("dump ui ConfirmView/tips")[0]
    check(TIP in json.dumps(tip, ensure_ascii=False), "the question is the store-lost tip: %s" % tip)
    game.do("click ConfirmView/okBtn", "wait 0.3")
    check(os.path.isfile(store), "saving again writes the store where it was")
    game.do(*BACK, *COLLECT, "wait 0.3")  # and the game goes on there
    played = game.state()
    status, err = game.quit()
    gone = [line for line in err.splitlines() if "went away" in line]
    check(status == 0, "the game ends well (status %d)" % status)
    check(len(gone) == 1 and store in gone[0], "one line says the store went away: %s" % err.strip())
    drawn = played["User"]["normalSummonTime"] != before["User"]["normalSummonTime"]
    check(drawn and (played["Hero"] != before["Hero"] or played["UserThingItem"] != before["UserThingItem"]),
          "the free draw made after it went away is in play (its timer and what it gave)")
    again = Game(store)
    again.do("wait 0.2", "click HomeView/startBtn", "wait 1")
    after = again.state()
    again.quit()
    check(records(after) == records(played), "a restart from the written store finds every record as played")

    # Not saved again: the game says at exit where nothing was saved, and nothing is there.
    folder = os.path.join(TMP, "gone")
    game, store, _ = play_until_gone(folder)
    check("ConfirmView" in game.views(), "asked again in a second game")
    game.do("click ConfirmView/closeBtn", "wait 0.3", *BACK, *COLLECT, "wait 0.3")
    check("ConfirmView" not in game.views(), "a player who said no is not asked at every commit")
    status, err = game.quit()
    check(status == 0, "the game ends well (status %d)" % status)
    check(any("nothing played since then is saved there" in line and store in line for line in err.splitlines()),
          "at exit one line says nothing was saved there: %s" % err.strip())
    check(not os.path.exists(folder), "nothing was written behind the player's back")
finally:
    shutil.rmtree(TMP, ignore_errors=True)

sys.exit(1 if failures else 0)
