#!/usr/bin/env python3
"""Plays new accounts on the real game through the automation driver, with only a player's moves.

Each session the bot collects the idle rewards, takes the free summons and spends its diamonds on
advanced summons, buys in the market for gold what its team lacks (using the free refreshes),
lines up its five best heroes, levels them evenly (evolving at the gates, waking up at the star
caps), wears the best pieces and levels them with forge stones, fights the next stage until it
loses and each dungeon's attempts, then grows again and tries the stage once more; last it
claims the day's tasks it has done and opens the activity chests it has reached.

    tools/play_bot.py EXE                       30 days of the once-a-day and thrice-a-day players,
                                                a JSON file of the figures and a PNG plot in --out
    tools/play_bot.py EXE --model hourly --days 1    the first day, a session every hour
    tools/play_bot.py EXE --check               the shortened run of the test suite: exits 1 when
                                                the once-a-day player meets a wall or the hourly
                                                one's first day falls short (limits in
                                                content/tables/design.py, PROGRESS_CHECK)

The game runs with a fixed seed and clock, so a run replays exactly; --record FILE writes the
commands of a single model's run as a driver script.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "content", "tables"))
import design  # noqa: E402

START = 1767225600  # 2026-01-01 00:00 UTC
DAY = 86400
# Hours between sessions of each player model.
MODELS = {"daily": 24.0, "thrice": 8.0, "hourly": 1.0}
KINDS = (("resource", "resourcesBtn"), ("equip", "equipBtn"), ("experience", "experienceBtn"), ("breach", "breachBtn"))
TEAM = 5
SHORT_SUFFIX = "不足"  # the game's shortage alert: "{itemName}不足"


def tip_text(key):
    with open(os.path.join(ROOT, "resources", "Configs", "Tips.json"), encoding="utf-8") as f:
        return json.load(f)[key]


def thing_names():
    """The shortage alert names a thing: its name leads back to its id."""
    path = os.path.join(ROOT, "resources", "Configs", "Thing.json")
    with open(path, encoding="utf-8") as f:
        return {row["name"]: tid for tid, row in json.load(f).items()}


class Failed(Exception):
    pass


class Game:
    """One game process on a fresh store, driven line by line on standard input."""

    def __init__(self, exe, seed, record=None):
        self.tmp = tempfile.mkdtemp(prefix="emberline-bot-")
        env = dict(os.environ, LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="",
                   XDG_STATE_HOME=os.path.join(self.tmp, "state"), SDL_AUDIODRIVER="dummy")
        self.args = [exe, "--headless", "--store", os.path.join(self.tmp, "prefs.sqlite"),
                     "--clock", str(START), "--seed", str(seed)]
        self.err = open(os.path.join(self.tmp, "stderr.txt"), "w+", encoding="utf-8")
        self.p = subprocess.Popen(self.args + ["--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.err, text=True, bufsize=1, env=env)
        self.log = []
        self.record = record

    def cmd(self, c):
        self.p.stdin.write(c + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        self.log.append(c)
        r = json.loads(line) if line else {}
        if not r.get("ok"):
            # The commands so far, dumps included, replay the failure by hand.
            path = os.path.join(tempfile.gettempdir(), "play_bot_failed.script")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(self.log) + "\n")
            self.err.seek(0)
            raise Failed("%s: %s (the commands played are in %s)\n%s" % (
                c, r.get("error", "the game ended"), path, self.err.read()[-2000:]))
        return r

    def close(self):
        try:
            self.cmd("quit")
            self.p.stdin.close()
            self.p.wait(10)
        except Exception:
            self.p.kill()
        if self.record:
            with open(self.record, "w", encoding="utf-8") as f:
                f.write("#! --clock %d --seed %s\n" % (START, self.args[-1]))
                f.write("\n".join(c for c in self.log if not c.startswith(("dump", "where", "quit"))) + "\n")
        self.err.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ------------------------------------------------------------ looking
    def ui(self, path):
        return self.cmd("dump ui " + path)["ui"]

    def top(self):
        s = self.cmd("dump views")["stack"]
        return s[-1] if s else ""

    def state(self):
        return self.cmd("dump state")["state"]

    def now(self):
        return self.cmd("jump 0")["utc"]

    def usable(self, path):
        """True when a tap on `path` would land: its view is open, the object shown and not greyed.
        (Any failed command ends the driver's run, so the bot looks before it asks.)"""
        views = self.cmd("dump views")
        if path.split("/")[0] not in views["stack"] + views["roots"]:
            return False
        node = self.ui(path)
        return node["visible"] and not node["grayed"]

    def affordable(self, path):
        """Usable and drawn bright: a grey button still takes a tap, which only says what is
        missing."""
        return self.usable(path) and not self.ui(path).get("drawnGrey", False)

    def tap(self, path, wait=0.0):
        self.cmd("click " + path)
        if wait:
            self.cmd("wait %g" % wait)

    def pay(self, path, wait):
        """A tap that spends diamonds: the game asks first, and the bot agrees."""
        self.cmd("click " + path)
        if self.top() == "ConfirmView":
            # The answer takes a frame: the session's clock stays where the tap alone left it.
            self.cmd("click ConfirmView/okBtn")
            wait -= 1 / 60
        self.cmd("wait %.4f" % wait)

    def close_tips(self):
        """Closes alerts and reward dialogs; answers the first alert's text."""
        text = None
        for _ in range(10):
            t = self.top()
            if t == "ConfirmView":
                if text is None:
                    text = self.ui("ConfirmView/tips")["text"]
                self.tap("ConfirmView/okBtn", 0.1)
            elif t in ("GetThingView", "CommonBayWindowTipsView"):
                self.tap("#modal", 0.1)
            else:
                break
        return text


class Bot:
    def __init__(self, game):
        self.g = game
        self.power = 0
        self.won_stages = 0
        self.dungeon_clears = {k: 0 for k, _ in KINDS}  # wins at the player's own level
        self.summons = 0
        self.claims = 0  # achievements claimed
        self.names = thing_names()
        self.star_cap_tip = tip_text("starUpUpgrade")
        self.short = set()  # thing ids the team ran short of in the last growth
        self.lacked = set()  # all it ran short of this session

    def names_of(self, ids):
        back = {v: k for k, v in self.names.items()}
        return [back.get(i, i) for i in ids]

    def note(self, tip):
        """Remembers what an alert said the team lacks; answers the tip."""
        if tip and tip.endswith(SHORT_SUFFIX):
            tid = self.names.get(tip[:-len(SHORT_SUFFIX)])
            if tid:
                self.short.add(tid)
        return tip

    # ------------------------------------------------------------ battles
    def in_view(self, list_path, item_path):
        """The item's centre lies inside its list's box (a scrolled-out item is covered)."""
        x, y, w, h = self.g.cmd("where " + list_path)["rect"]
        cx, cy = self.g.cmd("where " + item_path)["centre"]
        return x <= cx <= x + w and y <= cy <= y + h

    def reveal(self, index, count, per_row=5):
        """Scrolls the line-up's hero list a row at a time, as a finger drags it, until the item
        `index` is in view."""
        lst = "BattleMainView/heroList"
        item = lst + "/%d"
        for _ in range(count // per_row + 1):
            if self.in_view(lst, item % index):
                return
            rows = [r for r in range((count + per_row - 1) // per_row) if self.in_view(lst, item % (r * per_row))]
            if not rows:
                return
            top = rows[0]
            below = self.g.cmd("where " + item % index)["centre"][1] > self.g.cmd("where " + lst)["centre"][1]
            if below and (top + 1) * per_row < count:
                self.g.cmd("drag %s %s" % (item % ((top + 1) * per_row), item % (top * per_row)))
            elif not below and len(rows) > 1:
                self.g.cmd("drag %s %s" % (item % (top * per_row), item % ((top + 1) * per_row)))
            else:
                return
            self.g.cmd("wait 0.3")

    def lineup(self, team_ids):
        """Puts exactly the heroes of `team_ids` into the line-up."""
        items = self.g.ui("BattleMainView/heroList").get("items", [])
        ids = [next((c["icon"].rsplit("/", 1)[-1] for c in it["children"] if c["name"] == "heroItem"), "") for it in items]
        team = {i for i, h in enumerate(ids) if h in team_ids}
        inside = {i for i, it in enumerate(items) if it["controllers"].get("heroBattle") == "alreadyBattle"}
        # A hero below the list's first rows is tapped after the list is dragged to it, as a
        # player scrolls it.
        for i in sorted(inside - team):
            self.reveal(i, len(items))
            self.g.tap("BattleMainView/heroList/%d" % i)
        for i in sorted(team - inside):
            self.reveal(i, len(items))
            self.g.tap("BattleMainView/heroList/%d" % i)
            self.g.close_tips()
        self.power = int(self.g.ui("BattleMainView/ownPower")["text"] or 0)

    def battle(self):
        """On the line-up screen: starts, skips to the end, closes the result; True on a win."""
        s = self.g.state()
        self.lineup({s["Hero"][i]["heroId"] for i in self.team(s)})
        self.g.tap("BattleMainView/startChangeBtn", 0.5)
        if self.g.usable("WarHudView/skipBtn"):
            self.g.tap("WarHudView/skipBtn", 0.1)
        for _ in range(200):
            t = self.g.top()
            if t in ("SummarySuccessView", "SummaryDefeatedView"):
                self.g.cmd("wait 0.5")
                self.g.tap(t + "/closeBtn", 0.3)
                self.g.close_tips()
                return t == "SummarySuccessView"
            self.g.cmd("wait 2")
        raise Failed("a battle never ended")

    def stage(self):
        self.g.tap("MainView/adventureTab")
        self.g.tap("MainView/adventure/battleBtn", 0.2)
        if self.g.top() != "BattleMainView":
            self.g.close_tips()
            return False
        won = self.battle()
        self.won_stages += won
        return won

    def stages(self):
        while self.stage():
            pass

    def dungeons(self):
        for kind, btn in KINDS:
            lower = 0  # levels below its own the player steps down after a defeat
            while True:
                user = self.g.state()["User"]
                if user[kind + "LessonSurplusNum"] <= 0:
                    break
                own = user[kind + "LessonLevel"]
                self.g.tap("MainView/lessonTab", 0.1)
                self.g.tap("MainView/lesson/lessonScroller/" + btn, 0.2)
                for _ in range(min(lower, own - 1)):
                    self.g.tap("LessonDetailView/leftBtn")
                self.g.tap("LessonDetailView/startChange", 0.2)
                if self.g.top() != "BattleMainView":
                    self.g.close_tips()
                    self.g.tap("LessonDetailView/closeBtn", 0.2)
                    break
                won = self.battle()
                self.g.tap("LessonDetailView/closeBtn", 0.2)
                if won and lower == 0:
                    self.dungeon_clears[kind] += 1
                if not won:
                    if lower >= own - 1:
                        break
                    lower = max(1, lower * 2)  # a few steps down, then the first level

    # ------------------------------------------------------------ income
    def collect(self):
        self.g.tap("MainView/adventureTab")
        self.g.tap("MainView/adventure/gainBtn", 0.2)
        if self.g.top() == "OnHookBenefitView":
            # The window lists what was granted; the bot reads it as long as it read the reward
            # list that once followed it (a tap and a tenth of a second), so the runs keep time.
            self.g.tap("OnHookBenefitView/comfirmBtn", 0.3 + 7 / 60)
        self.g.close_tips()

    def summon(self):
        """Free draws of both kinds; then every diamond goes on advanced draws, ten at a time when it can."""
        c = design.CONSTANT
        for btn, kind in (("normalSummonBtn", "normal"), ("superSummonBtn", "super")):
            self.g.tap("MainView/summonTab", 0.1)
            self.g.tap("MainView/summon/" + btn, 0.3)
            while True:
                diamonds = self.g.state()["User"]["diamond"]
                if self.g.ui("NormalSummonView/freeLab")["visible"]:
                    self.g.tap("NormalSummonView/oneBtn", 1.6)
                    self.summons += 1
                elif kind == "super" and diamonds >= c["tenHighSummonCost"]:
                    self.g.pay("NormalSummonView/tenBtn", 7.0)
                    self.summons += 10
                elif kind == "super" and diamonds >= c["oneHighSummonCost"]:
                    self.g.pay("NormalSummonView/oneBtn", 1.6)
                    self.summons += 1
                else:
                    break
                for _ in range(10):
                    if self.g.ui("NormalSummonView/btnGroup")["visible"]:
                        break
                    self.g.cmd("wait 1")
                if self.g.close_tips():
                    break
            self.g.tap("NormalSummonView/closeBtn", 1.1)

    def market(self):
        """What is on show for gold and the team needs, then again after each free refresh."""
        self.g.tap("MainView/marketTab", 0.2)
        self.buy()
        for _ in range(10):
            if self.g.ui("MainView/market/refreshBtn")["controllers"].get("status") != "free":
                break
            self.g.tap("MainView/market/refreshBtn", 0.2)
            self.g.close_tips()
            self.buy()

    def buy(self):
        """Buys for gold what the team ran short of; forge stones only when gold was not the limit."""
        s = self.g.state()
        gold = s["User"]["money"]
        wanted = set(self.short)
        if design.GOLD in wanted:
            wanted.discard(design.FORGE_STONE)
        for i, item in enumerate(s["MarketItem"]):
            if item["sold"] or item["buyType"] != "money" or item["price"] > gold:
                continue
            if item["thingId"] not in wanted:
                continue
            self.g.tap("MainView/market/marketList/%d/buyBtn" % i, 0.1)
            if self.g.top() == "ConfirmView":
                page = self.g.ui("ConfirmView")["controllers"].get("type")
                self.g.tap("ConfirmView/okBtn", 0.2)
                if page != "thing":
                    continue
            self.g.close_tips()
            gold = self.g.state()["User"]["money"]

    # ------------------------------------------------------------ growth
    def team(self, s=None):
        """The five heroes of the highest level, ties to the higher quality: values come from levels."""
        heroes = (s or self.g.state())["Hero"]
        order = sorted(range(len(heroes)), key=lambda i: (-heroes[i]["level"], -(int(heroes[i]["heroId"]) // 100), i))
        return set(order[:TEAM])

    @staticmethod
    def level_cap(hero):
        quality = design.QUALITIES[int(hero["heroId"]) // 100 % 10 - 1]
        caps = design.STAR_LEVEL_CAPS[quality]
        return caps[min(hero["star"], len(caps) - 1)]

    def trainees(self, s):
        """The five heroes the levels go to: those with the most room above them (their level cap,
        as the hero panel shows it), then the higher level. A capped hero waiting for pieces gives
        its place to one that can still grow, and leaves the line-up once that one passes it."""
        heroes = s["Hero"]
        order = sorted(range(len(heroes)), key=lambda i: (-self.level_cap(heroes[i]), -heroes[i]["level"], i))
        return set(order[:TEAM])

    def open_hero(self, index):
        self.g.tap("MainView/heroTab", 0.1)
        self.g.tap("MainView/hero/heroList/%d" % index, 0.2)
        return self.g.top() == "HeroPanelView"

    def step_hero(self):
        """One step for the hero on the panel: a level, an evolve or a star; False when nothing goes."""
        page = self.g.ui("HeroPanelView")["controllers"].get("heroUpType")
        if page == "levelUp":
            self.g.tap("HeroPanelView/levelUpBtn", 0.05)
            tip = self.note(self.g.close_tips())
            if tip is None:
                return True
            return tip == self.star_cap_tip and self.wake_up()
        if page == "evolve":
            if not self.g.usable("HeroPanelView/evolveBtn"):
                return self.wake_up()
            return self.raise_in_window("HeroPanelView/evolveBtn", "HeroEvolveView", "evolveBtn")
        return False

    def wake_up(self):
        if not self.g.usable("HeroPanelView/trainUpBtn"):
            return False
        return self.raise_in_window("HeroPanelView/trainUpBtn", "HeroWakeUpView", "wakeUpBtn")

    def raise_in_window(self, opener, window, action):
        """Opens the evolve or wake-up window and confirms it; a shortage is noted and closes it."""
        self.g.tap(opener, 0.1)
        if self.g.top() != window:
            self.g.close_tips()
            return False
        self.g.tap(window + "/" + action, 0.1)
        if self.g.top() == "ConfirmView":
            self.note(self.g.close_tips())
            self.g.tap(window + "/closeBtn", 0.1)
            return False
        self.g.cmd("wait 1")
        self.g.close_tips()
        return True

    def grow(self):
        """Levels the team evenly: always the lowest hero of the five that can still go up."""
        blocked = set()
        for _ in range(2000):
            s = self.g.state()
            heroes = s["Hero"]
            team = sorted((i for i in self.trainees(s) if i not in blocked), key=lambda i: (heroes[i]["level"], i))
            if not team:
                break
            i = team[0]
            if not self.open_hero(i):
                blocked.add(i)
                continue
            # Up to the next hero's level (and one more), then the next one takes its turn.
            goal = heroes[team[1]]["level"] + 1 if len(team) > 1 else heroes[i]["level"] + 5
            moved = False
            for _ in range(50):
                if not self.step_hero():
                    blocked.add(i)
                    break
                moved = True
                if self.g.state()["Hero"][i]["level"] >= goal:
                    break
            self.g.tap("HeroPanelView/closeBtn", 0.1)
            if not moved:
                blocked.add(i)

    def undress_bench(self):
        """Heroes out of the line-up give their pieces back, so that the line-up can wear them."""
        s = self.g.state()
        heroes = s["Hero"]
        team_rows = {heroes[i]["id"] for i in self.team(s)}
        for i, h in enumerate(heroes):
            slots = sorted(int(p["equipId"]) % 10 for p in s["EquipItem"] if p["heroId"] == h["id"])
            if h["id"] in team_rows or not slots or not self.open_hero(i):
                continue
            for slot in slots:
                self.g.tap("HeroPanelView/equipItem%d" % slot, 0.2)
                if self.g.top() == "EquipDetailView":
                    self.g.tap("EquipDetailView/unfixBtn", 0.2)
                self.g.close_tips()
                while self.g.top() not in ("HeroPanelView", "MainView", ""):
                    self.g.tap(self.g.top() + "/closeBtn", 0.2)
            self.g.tap("HeroPanelView/closeBtn", 0.1)

    def dress(self):
        """Each slot of the team wears the best free piece when it beats the worn one."""
        self.undress_bench()
        s = self.g.state()
        heroes = s["Hero"]

        def rank(p):
            return ((int(p["equipId"]) // 10) % 10, p["level"], p["star"])

        for i in sorted(self.team(s)):
            hero_row = heroes[i]["id"]
            opened = False
            for slot in range(1, 5):
                pieces = [p for p in self.g.state()["EquipItem"] if int(p["equipId"]) % 10 == slot]
                worn = next((p for p in pieces if p["heroId"] == hero_row), None)
                free = [p for p in pieces if p["heroId"] == 0]
                if not free or (worn and rank(worn) >= max(rank(p) for p in free)):
                    continue
                if not opened:
                    if not self.open_hero(i):
                        break
                    opened = True
                self.g.tap("HeroPanelView/equipItem%d" % slot, 0.2)
                if worn:
                    if self.g.top() != "EquipDetailView":
                        self.g.close_tips()
                        continue
                    self.g.tap("EquipDetailView/changeBtn", 0.2)
                if self.g.top() != "ChangeEquipView":
                    self.g.close_tips()
                    continue
                # The list puts the best piece first and selects it.
                self.g.tap("ChangeEquipView/wearBtn", 0.2)
                self.g.close_tips()
                while self.g.top() not in ("HeroPanelView", "MainView", ""):
                    top = self.g.top()
                    self.g.tap(top + "/closeBtn", 0.2)
            if opened:
                self.g.tap("HeroPanelView/closeBtn", 0.1)

    def forge(self):
        """Forge stones on the team's worn pieces, the lowest piece first, one level at a time."""
        blocked = set()
        for _ in range(500):
            s = self.g.state()
            heroes = s["Hero"]
            rows = {heroes[i]["id"]: i for i in self.team(s)}
            worn = sorted((p for p in s["EquipItem"] if p["heroId"] in rows and p["id"] not in blocked),
                          key=lambda p: (p["level"], p["id"]))
            if not worn:
                return
            piece = worn[0]
            goal = worn[1]["level"] + 1 if len(worn) > 1 else piece["level"] + 5
            if not self.open_hero(rows[piece["heroId"]]):
                return
            self.g.tap("HeroPanelView/equipItem%d" % (int(piece["equipId"]) % 10), 0.2)
            moved = False
            if self.g.top() == "EquipDetailView" and self.g.usable("EquipDetailView/refineBtn"):
                self.g.tap("EquipDetailView/refineBtn", 0.2)
                for _ in range(60):
                    if not self.g.affordable("RefiningEquipmentView/equipLevelUp/levelUpBtn"):
                        self.short.add(design.FORGE_STONE)
                        break
                    self.g.tap("RefiningEquipmentView/equipLevelUp/levelUpBtn", 0.05)
                    moved = True
                    level = next(p["level"] for p in self.g.state()["EquipItem"] if p["id"] == piece["id"])
                    if level >= goal:
                        break
                else:
                    moved = False
            self.g.close_tips()
            while self.g.top() not in ("HeroPanelView", "MainView", ""):
                self.g.tap(self.g.top() + "/closeBtn", 0.2)
            if self.g.top() == "HeroPanelView":
                self.g.tap("HeroPanelView/closeBtn", 0.1)
            level = next(p["level"] for p in self.g.state()["EquipItem"] if p["id"] == piece["id"])
            if not moved or level < goal:
                blocked.add(piece["id"])

    # ------------------------------------------------------------ a session
    def improve(self):
        """Grows the team, buys what it ran short of, grows again, dresses and forges."""
        self.short = set()
        self.grow()
        self.dress()
        self.forge()
        if self.short - {design.GOLD}:
            self.market()
            self.grow()
            self.forge()
        self.lacked |= self.short

    def claim_tasks(self):
        """The day's tasks that are done and the chests reached, claimed from the tasks window."""
        if not self.g.usable("MainView/tasksBtn") or not self.g.ui("MainView/tasksBtn/redDot")["visible"]:
            return
        self.g.tap("MainView/tasksBtn", 0.3)
        if self.g.top() != "DailyTaskView":
            return
        for i in range(len(self.g.ui("DailyTaskView/taskList")["items"])):
            path = "DailyTaskView/taskList/%d/claimBtn" % i
            if self.g.affordable(path):
                self.g.tap(path, 0.2)
                self.g.close_tips()
        for c in (1, 2, 3):
            path = "DailyTaskView/chest%d" % c
            if self.g.usable(path) and self.g.ui(path + "/redDot")["visible"]:
                self.g.tap(path, 0.2)
                self.g.close_tips()
        self.g.tap("DailyTaskView/closeBtn", 0.2)

    def achievements(self):
        """Claims every milestone reached, as the red dot on the achievements button shows them."""
        if not self.g.ui("MainView/achievementBtn/redDot")["visible"]:
            return
        self.g.tap("MainView/achievementBtn", 0.3)
        for _ in range(30):
            if not self.g.ui("AchievementsView/goalList/0/redDot")["visible"]:
                break
            self.g.tap("AchievementsView/goalList/0/claimBtn", 0.3)
            self.g.close_tips()
            self.claims += 1
        self.g.tap("AchievementsView/closeBtn", 0.3)

    def session(self):
        self.lacked = set()
        self.collect()
        self.achievements()
        self.summon()
        self.stages()
        self.improve()
        self.stages()
        self.dungeons()
        self.improve()
        self.stages()
        self.claim_tasks()
        self.achievements()

    def snapshot(self, day):
        s = self.g.state()
        u = s["User"]
        stock = {t["thingId"]: t["number"] for t in s["UserThingItem"] if t["thingType"] == "basis"}
        heroes = sorted(s["Hero"], key=lambda h: (-h["level"], h["heroId"]))
        return {
            "day": day,
            "stage": int(u["currentLesson"]) - 1,  # stages won
            "dungeons": {k: u[k + "LessonLevel"] for k, _ in KINDS},
            "dungeon_clears": dict(self.dungeon_clears),
            "power": self.power,
            "player_level": u["level"],
            "gold": u["money"],
            "diamonds": u["diamond"],
            "exp_cards": stock.get(design.EXP_CARD, 0),
            "evolve_cards": stock.get(design.EVOLVE_CARD, 0),
            "forge_stones": stock.get(design.FORGE_STONE, 0),
            "crystals": stock.get(design.EMBER_CRYSTAL, 0),
            "summons": self.summons,
            "achievements": self.claims,
            "heroes": [{"id": h["heroId"], "level": h["level"], "star": h["star"]} for h in heroes],
            "team_levels": [h["level"] for h in heroes[:TEAM]],
            "equipment_worn": sum(1 for p in s["EquipItem"] if p["heroId"]),
        }


def play(exe, model, days, seed, record=None, verbose=True):
    """Plays `days` days of `model`; answers one snapshot a day, taken after its last session."""
    g = Game(exe, seed, record)
    bot = Bot(g)
    every = int(MODELS[model] * 3600)
    out, sessions = [], []
    try:
        g.cmd("wait 0.2")
        g.cmd("type HomeView/userName Rookie")
        g.tap("HomeView/startBtn", 1.0)
        t = START
        for day in range(1, int(days) + 1):
            end = START + day * DAY
            while t < end:
                bot.session()
                s = g.state()
                sessions.append({"hour": round((t - START) / 3600, 1), "stage": int(s["User"]["currentLesson"]) - 1,
                                 "team_levels": sorted((h["level"] for h in s["Hero"]), reverse=True)[:TEAM],
                                 "lacked": sorted(bot.names_of(bot.lacked))})
                t += every
                g.cmd("jump %d" % max(0, t - g.now()))
            snap = bot.snapshot(day)
            snap["sessions"], sessions = sessions, []
            out.append(snap)
            if verbose:
                print("%-6s day %2d  stage %3d  dungeons %s  power %7d  team %s  gold %d  diamonds %d" % (
                    model, day, snap["stage"], "/".join(str(v) for v in snap["dungeons"].values()), snap["power"],
                    snap["team_levels"], snap["gold"], snap["diamonds"]), flush=True)
    finally:
        g.close()
    return out


def walls(days):
    """The longest run of days without a new stage, and the days without any new stage or own-level dungeon win."""
    longest, run, idle = 0, 0, []
    prev_stage, prev_clears = 0, 0
    for d in days:
        clears = sum(d["dungeon_clears"].values())
        if d["stage"] > prev_stage:
            run = 0
        else:
            run += 1
            longest = max(longest, run)
        if d["stage"] <= prev_stage and clears <= prev_clears:
            idle.append(d["day"])
        prev_stage, prev_clears = d["stage"], clears
    return longest, idle


def check(days, limits, first_day=None):
    problems = []
    if first_day is not None and first_day["stage"] < limits["first_day_stages"]:
        problems.append("the first day, a session every hour, won %d stages (at least %d)" % (
            first_day["stage"], limits["first_day_stages"]))
    longest, idle = walls(days)
    if idle:
        problems.append("days without a new stage or dungeon level: %s" % idle)
    if longest > limits["wall_days"]:
        problems.append("a stage held the player %d days (limit %d)" % (longest, limits["wall_days"]))
    return problems


def write_report(report, path):
    """JSON with one line a day, so that a change of content shows as a readable diff."""
    lines = ["{"]
    for n, (key, value) in enumerate(report.items()):
        end = "," if n + 1 < len(report) else ""
        if key == "models":
            lines.append(' "models": {')
            for m, (model, days) in enumerate(value.items()):
                lines.append('  %s: [' % json.dumps(model))
                lines += ["   " + json.dumps(d, ensure_ascii=False) + ("," if i + 1 < len(days) else "") for i, d in enumerate(days)]
                lines.append("  ]" + ("," if m + 1 < len(value) else ""))
            lines.append(" }" + end)
        else:
            lines.append(" %s: %s%s" % (json.dumps(key), json.dumps(value, ensure_ascii=False), end))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def plot(results, path):
    try:
        import matplotlib
    except ImportError:
        # The Debian package serves the system's interpreter, which may not be the one running.
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) == os.path.realpath(system) or not os.path.exists(system):
            raise
        data = path + ".json"
        with open(data, "w", encoding="utf-8") as f:
            json.dump(results, f)
        try:
            subprocess.run([system, os.path.abspath(__file__), "--plot", data, path], check=True)
        finally:
            os.remove(data)
        return
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, (a, b) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
    labels = {"daily": "once a day", "thrice": "three times a day", "hourly": "every hour"}
    last = max(d["day"] for days in results.values() for d in days)
    plan = [x / 10 for x in range(0, 10 * last + 1)]
    a.plot(plan, [min(design.STAGE_COUNT, (x / 0.0038) ** 0.5) for x in plan], "k--", lw=1, label="plan (target_day)")
    for model, days in results.items():
        x = [d["day"] for d in days]
        a.plot(x, [d["stage"] for d in days], marker="o", ms=3, label=labels.get(model, model))
        b.plot(x, [d["power"] for d in days], marker="o", ms=3, label=labels.get(model, model))
    a.set_ylabel("stages won")
    b.set_ylabel("team power (line-up)")
    b.set_xlabel("day")
    for ax in (a, b):
        ax.grid(alpha=0.3)
        ax.legend()
    a.set_title("A new player on the real game, by day")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    if len(sys.argv) == 4 and sys.argv[1] == "--plot":
        with open(sys.argv[2], encoding="utf-8") as f:
            plot(json.load(f), sys.argv[3])
        return
    ap.add_argument("exe", help="the game's binary (build/dev/emberline)")
    ap.add_argument("--model", action="append", choices=sorted(MODELS), help="player model (repeatable); default daily and thrice")
    ap.add_argument("--days", type=int, default=30)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--out", default=".", help="folder of progress.json and progress.png")
    ap.add_argument("--no-plot", action="store_true")
    ap.add_argument("--record", help="write the commands played (one model) as a driver script")
    ap.add_argument("--check", action="store_true", help="the shortened once-a-day run against the limits")
    args = ap.parse_args()
    limits = design.PROGRESS_CHECK
    if args.check:
        t0 = time.time()
        days = play(args.exe, "daily", limits["check_days"], args.seed)
        first = play(args.exe, "hourly", 1, args.seed)[0]
        problems = check(days, limits, first)
        print("check: %d days once a day and the first day hourly in %.0f s" % (len(days), time.time() - t0))
        for p in problems:
            print("check: " + p, file=sys.stderr)
        sys.exit(1 if problems else 0)
    models = args.model or ["daily", "thrice"]
    if args.record and len(models) != 1:
        ap.error("--record takes one --model")
    os.makedirs(args.out, exist_ok=True)
    if args.record and os.path.dirname(args.record):
        os.makedirs(os.path.dirname(args.record), exist_ok=True)
    results, timing = {}, {}
    for m in models:
        t0 = time.time()
        results[m] = play(args.exe, m, args.days, args.seed, args.record)
        timing[m] = round(time.time() - t0, 1)
        longest, idle = walls(results[m])
        print("%s: %d days in %.0f s; longest wall %d days; days without progress %s" % (m, args.days, timing[m], longest, idle))
    report = {"seed": args.seed, "days": args.days, "seconds": timing, "models": results}
    if not args.model:
        # The first day of a player who looks in every hour: the start that a new player feels.
        t0 = time.time()
        first = play(args.exe, "hourly", 1, args.seed)[0]
        report["first_day"] = first
        timing["hourly (1 day)"] = round(time.time() - t0, 1)
        print("hourly: after the first day %d stages won; team %s" % (first["stage"], first["team_levels"]))
    write_report(report, os.path.join(args.out, "progress.json"))
    if not args.no_plot:
        plot(results, os.path.join(args.out, "progress.png"))


if __name__ == "__main__":
    main()
