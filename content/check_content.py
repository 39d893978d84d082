#!/usr/bin/env python3
"""Checks the shipped content for faults the game would only show as empty screens or stuck battles.

    check_content.py [DIR] [--skip-art]

DIR is the resource root (default: the repository's resources/). Every fault is printed as
"file: key: field: what is wrong"; the exit status is 0 only when there is none. --skip-art
leaves out the pictures and armatures, which are drawn separately from the tables.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.normpath(os.path.join(HERE, "..", "resources"))

LANGS = ("cn", "tw", "en", "vi", "de", "kr")
OVERLAY_LANGS = LANGS[1:]
QUALITIES = ("green", "blue", "purple", "orange")
THING_TYPES = ("basis", "exp", "equip", "hero", "heroPiece")
TEXT_EXTS = ("", ".json", ".txt", ".xml", ".bytes")
IMAGE_EXTS = ("", ".png", ".jpg")
EFFECTS = ("putonggongjimingzhong", "siwangxiaoshitexiao", "bkfx", "bt_fx",
           "UIEffect/uiEffect_powerupRole/uiEffect_powerupRole")

# Container shape and fields of every table: k = own key text, t = text, i = int, f = float.
DUNGEON = (("id", "k"), ("levelNeeded", "i"), ("enemyList", "t"), ("enemyLevel", "i"), ("awardShow", "t"),
           ("awardItem1", "t"), ("awardNum1", "i"), ("awardItem2", "t"), ("awardNum2", "i"))
LESSON = (("id", "k"), ("name", "t"), ("desc", "t"), ("lessonid", "t"), ("enemyList", "t"), ("enemyLevel", "t"),
          ("showDrop", "t")) + tuple(p for k in range(1, 6) for p in (("drop%d" % k, "t"), ("num%d" % k, "i"))) \
    + tuple(p for k in range(1, 5) for p in (("item%d" % k, "t"), ("efficiency%d" % k, "f")))
SCHEMA = {
    "Constant": ("single", (("dungeonFreeTimes", "f"), ("normalSummonFreeTime", "i"), ("HighSummonFreeTime", "i"),
                            ("oneNormalSummonCost", "i"), ("tenNormalSummonCost", "i"), ("oneHighSummonCost", "i"),
                            ("tenHighSummonCost", "i"), ("herodecompose", "i"), ("initHeroId", "t"),
                            ("initLessonId", "t"), ("diamondId", "t"), ("firstEvolveLevel", "i"),
                            ("attackFightParm", "i"), ("hpFightParm", "i"), ("armorFightParm", "i"),
                            ("MaxbenefitTime", "i"))),
    "Tips": ("single", tuple((n, "t") for n in (
        "diamondShortage", "moneyShortage", "exchange", "refresh", "lessonChallengeNum", "heroStarMax",
        "heroLevelMax", "starUpUpgrade", "itemNameShortage", "itemShortage", "equipShortage", "setHeadSuccess",
        "battleTimesShortage", "pleaseCompleteLastLesson", "alreadyPassed", "positionFull", "setHeroPosition",
        "getFree", "needLevel", "leaveBattle", "notSaved", "storeLost", "spendingLimit",
        "purchaseCreditedTo", "dailyNotDone", "dailyClaimed",
        "achievementNotReached", "achievementClaimed"))),
    "JingyanDungeon": ("hash", DUNGEON),
    "TupoDungeon": ("hash", DUNGEON),
    "QianghuashiDungeon": ("hash", DUNGEON),
    "EquipDungeon": ("hash", DUNGEON),
    "EquipDrop": ("hashlist", (("dropID", "t"), ("item", "t"), ("weight", "f"))),
    "DungeonBuy": ("hash", (("times", "f"), ("costID", "t"), ("num", "i"))),
    "EquipInfo": ("hash", (("id", "k"), ("name", "t"), ("quality", "t"), ("qualityValue", "f"), ("equipType", "i"))),
    "EquipLevel": ("hash", (("id", "i"), ("costID", "t"), ("num", "i"), ("attack", "i"), ("hp", "i"))),
    "EquipStar": ("hashlist", (("id", "k"), ("star", "i"), ("costID", "t"), ("num", "i"), ("attack", "i"),
                               ("hp", "i"))),
    "Hero": ("hash", (("id", "k"), ("name", "t"), ("quality", "t"), ("type", "t"), ("skillType", "t"),
                      ("speed", "i"), ("totalStar", "i"))),
    "HeroLevel": ("hash", (("level", "i"), ("attack", "i"), ("armor", "i"), ("hp", "i"), ("costID1", "t"),
                           ("num1", "i"), ("costID2", "t"), ("num2", "i"))),
    "HeroEvolve": ("hash", (("level", "i"), ("attack", "i"), ("hp", "i"), ("costID1", "t"), ("num1", "i"),
                            ("costID2", "t"), ("num2", "i"))),
    "HeroWakeUp": ("hashlist", (("id", "k"), ("star", "i"), ("costID", "t"), ("num", "i"), ("level", "i"))),
    "Partner": ("hashlist", (("heroID", "t"), ("name", "t"), ("partner", "t"), ("ability", "t"), ("vaule", "f"))),
    "Lesson": ("hash", LESSON),
    "Monster": ("hash", (("level", "i"), ("hp", "i"), ("armor", "i"), ("attack", "i"), ("speed", "i"))),
    "PlayLevel": ("hash", (("level", "i"), ("costExp", "i"))),
    "SummonPool": ("hash", (("id", "k"), ("heroID", "t"), ("randomNormal", "f"), ("randomHigh", "f"))),
    "Thing": ("hash", (("id", "k"), ("name", "t"), ("color", "t"), ("description", "t"), ("thingsType", "t"),
                       ("money", "f"), ("diamond", "f"), ("min", "i"), ("max", "i"))),
    "DailyTask": ("hash", (("id", "k"), ("name", "t"), ("kind", "t"), ("target", "i"), ("order", "i"),
                           ("points", "i"), ("awardItem1", "t"), ("awardNum1", "i"), ("awardItem2", "t"),
                           ("awardNum2", "i"))),
    "DailyChest": ("hash", (("id", "k"), ("points", "i"), ("awardItem1", "t"), ("awardNum1", "i"),
                            ("awardItem2", "t"), ("awardNum2", "i"))),
    "Achievement": ("hash", (("id", "k"), ("kind", "t"), ("target", "i"), ("rewards", "t"), ("order", "i"),
                             ("name", "t"))),
}
# What a daily task may count (DailyTasks::Kinds); the chest bar has room for this many chests.
DAILY_KINDS = ("collectIdle", "winStage", "summon", "levelUpHero", "playDungeon", "buyMarket")
DAILY_CHEST_PLACES = 3
# What an achievement can count (the game's Achievements::Progress knows each).
ACHIEVEMENT_KINDS = ("stagesCleared", "heroesOwned", "topHeroOwned", "playerLevel", "dungeonLevels", "power",
                     "summons", "daysPlayed")
# Texts that players read: every language must have them.
DISPLAY_TEXTS = {
    "Tips": tuple(n for n, _ in SCHEMA["Tips"][1]),
    "EquipInfo": ("name",),
    "Hero": ("name", "type", "skillType"),
    "Partner": ("name",),
    "Lesson": ("name", "desc"),
    "Thing": ("name", "description"),
    "DailyTask": ("name",),
    "Achievement": ("name",),
}
DUNGEONS = ("JingyanDungeon", "TupoDungeon", "QianghuashiDungeon", "EquipDungeon")


def text_of(v):
    """The text form the game's readers parse: strings as they are, numbers in decimal."""
    if v is None:
        return None
    if isinstance(v, bool):
        return "True" if v else "False"
    if isinstance(v, str):
        return v
    if isinstance(v, (int, float)):
        return repr(v)
    return None


def readable_int(v):
    s = text_of(v)
    if s is None:
        return None
    try:
        n = int(s.strip())
    except ValueError:
        return None
    return n if -2 ** 31 <= n < 2 ** 31 else None


def readable_float(v):
    s = text_of(v)
    if s is None:
        return None
    try:
        return float(s)
    except ValueError:
        return None


def ids(text):
    return [p for p in (text or "").split(",") if p != ""]


class Checker:
    def __init__(self, root, skip_art):
        self.root = root
        self.skip_art = skip_art
        self.faults = []
        self.tables = {}
        self.files = {}

    def fault(self, file, key, field, msg):
        self.faults.append("%s: %s: %s: %s" % (file, key if key != "" else "-", field or "-", msg))

    # ------------------------------------------------ resources
    def resolve(self, logical, exts):
        # The game looks in the resource folder, then in its Armatures folder.
        for base in (self.root, os.path.join(self.root, "Armatures")):
            for ext in exts:
                p = os.path.join(base, logical + ext)
                if os.path.isfile(p):
                    return p
        return None

    def load_json(self, logical, required=True):
        path = self.resolve(logical, TEXT_EXTS)
        if path is None:
            if required:
                self.fault(logical, "", "", "resource is missing")
            return None, logical
        rel = os.path.relpath(path, self.root).replace(os.sep, "/")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f), rel
        except (ValueError, UnicodeDecodeError) as e:
            self.fault(rel, "", "", "not valid JSON (%s)" % e)
            return None, rel

    # ------------------------------------------------ loading and shapes
    def load(self):
        for name, (shape, fields) in SCHEMA.items():
            data, rel = self.load_json("Configs/" + name)
            self.files[name] = rel
            if data is None:
                self.tables[name] = {} if shape != "single" else {}
                continue
            want = dict if shape in ("single", "hash", "hashlist") else list
            if not isinstance(data, want):
                self.fault(rel, "", "", "must be a JSON object")
                data = {}
            self.tables[name] = data
            for key, rec in self.records(name):
                self.check_fields(name, key, rec, fields)

    def records(self, name):
        """(key, record) pairs; list entries are keyed "KEY[i]"."""
        shape = SCHEMA[name][0]
        data = self.tables.get(name, {})
        if shape == "single":
            return [("", data)]
        out = []
        for k, v in data.items():
            if shape == "hashlist":
                if not isinstance(v, list):
                    self.fault(self.files[name], k, "", "must be an array of records")
                    continue
                out.extend(("%s[%d]" % (k, i), r) for i, r in enumerate(v))
            else:
                out.append((k, v))
        return out

    def check_fields(self, name, key, rec, fields):
        rel = self.files[name]
        if not isinstance(rec, dict):
            self.fault(rel, key, "", "must be an object")
            return
        for field, kind in fields:
            if field not in rec or rec[field] is None:
                self.fault(rel, key, field, "missing")
            elif kind == "i" and readable_int(rec[field]) is None:
                self.fault(rel, key, field, "not a 32-bit integer: %r" % (rec[field],))
            elif kind == "f" and readable_float(rec[field]) is None:
                self.fault(rel, key, field, "not a number: %r" % (rec[field],))
            elif kind in ("k", "t") and text_of(rec[field]) is None:
                self.fault(rel, key, field, "not a text: %r" % (rec[field],))
        if SCHEMA[name][0] == "hash" and fields[0][1] == "k" and isinstance(rec.get(fields[0][0]), str):
            if rec[fields[0][0]] != key:
                self.fault(rel, key, fields[0][0], "differs from its key %r" % key)

    # ------------------------------------------------ helpers
    def t(self, name):
        return self.tables.get(name, {})

    def get(self, rec, field, kind="t"):
        v = rec.get(field) if isinstance(rec, dict) else None
        if kind == "i":
            return readable_int(v) or 0
        if kind == "f":
            return readable_float(v) or 0.0
        return text_of(v) or ""

    def need_thing(self, table, key, field, thing_id):
        if thing_id not in self.t("Thing"):
            self.fault(self.files[table], key, field, "thing %s is not in Thing" % thing_id)

    def need_cost(self, table, key, id_field, num_field, rec):
        cid, num = self.get(rec, id_field), self.get(rec, num_field, "i")
        if num > 0 and not cid:
            self.fault(self.files[table], key, id_field, "empty while %s is %d" % (num_field, num))
        elif cid:
            self.need_thing(table, key, id_field, cid)

    def need_enemies(self, table, key, rec, level):
        enemies = ids(self.get(rec, "enemyList"))
        rel = self.files[table]
        if not enemies:
            self.fault(rel, key, "enemyList", "no enemies: the battle could never be won")
        if len(enemies) > 5:
            self.fault(rel, key, "enemyList", "%d enemies, at most 5 fit" % len(enemies))
        for e in enemies:
            if e not in self.t("Hero"):
                self.fault(rel, key, "enemyList", "enemy %s is not in Hero" % e)
        if str(level) not in self.t("Monster"):
            self.fault(rel, key, "enemyLevel", "enemy level %s has no Monster row" % level)

    # ------------------------------------------------ tables
    def check_constant(self):
        c, rel = self.t("Constant"), self.files["Constant"]
        if self.get(c, "initHeroId") not in self.t("Hero"):
            self.fault(rel, "", "initHeroId", "hero %s is not in Hero" % self.get(c, "initHeroId"))
        if self.get(c, "initLessonId") not in self.t("Lesson"):
            self.fault(rel, "", "initLessonId", "stage %s is not in Lesson" % self.get(c, "initLessonId"))
        if self.get(c, "diamondId") not in self.t("Thing"):
            self.fault(rel, "", "diamondId", "thing %s is not in Thing" % self.get(c, "diamondId"))
        if str(self.get(c, "firstEvolveLevel", "i")) not in self.t("HeroEvolve"):
            self.fault(rel, "", "firstEvolveLevel", "no HeroEvolve row of that level")
        if str(self.get(c, "firstEvolveLevel", "i")) not in self.t("HeroLevel"):
            self.fault(rel, "", "firstEvolveLevel", "no HeroLevel row of that level")
        if "1" not in self.t("PlayLevel"):
            self.fault(self.files["PlayLevel"], "1", "", "level 1 is missing: new players start there")
        for field, _ in SCHEMA["Tips"][1]:
            if not self.get(self.t("Tips"), field):
                self.fault(self.files["Tips"], "", field, "empty message")

    def check_things(self):
        rel = self.files["Thing"]
        groups = {q: 0 for q in QUALITIES}
        for key, rec in self.t("Thing").items():
            kind, color = self.get(rec, "thingsType"), self.get(rec, "color")
            if kind not in THING_TYPES:
                self.fault(rel, key, "thingsType", "unknown kind %r" % kind)
            if color not in QUALITIES:
                self.fault(rel, key, "color", "unknown colour %r" % color)
            lo, hi = self.get(rec, "min", "i"), self.get(rec, "max", "i")
            if hi > 0:
                if lo < 1 or lo >= hi:
                    self.fault(rel, key, "min", "market lot %d..%d is empty or below 1" % (lo, hi - 1))
                if self.get(rec, "money", "f") <= 0 or self.get(rec, "diamond", "f") <= 0:
                    self.fault(rel, key, "money", "sold in the market but a price is 0")
                if kind == "equip" and hi > 2:
                    self.fault(rel, key, "max", "one grant adds one piece: lots above 1 charge for nothing")
                if kind in ("hero", "exp"):
                    self.fault(rel, key, "thingsType", "a %s thing bought in the market grants nothing" % kind)
                if color in groups:
                    groups[color] += 1
        for q, n in groups.items():
            if n == 0:
                self.fault(rel, "", "color", "no %s item is sold in the market (max > 0)" % q)

    def check_heroes(self):
        rel = self.files["Hero"]
        for key, rec in self.t("Hero").items():
            if readable_int(key) is None:
                self.fault(rel, key, "id", "hero ids must be decimal integers")
            if self.get(rec, "quality") not in QUALITIES:
                self.fault(rel, key, "quality", "unknown quality %r" % self.get(rec, "quality"))
            if key not in self.t("HeroWakeUp") or not self.t("HeroWakeUp").get(key):
                self.fault(self.files["HeroWakeUp"], key, "", "hero has no wake-up rows")
            if key not in self.t("Thing"):
                self.fault(rel, key, "id", "hero has no Thing row (icons and pieces need one)")
        wrel = self.files["HeroWakeUp"]
        for key, rows in self.t("HeroWakeUp").items():
            if key not in self.t("Hero"):
                self.fault(wrel, key, "", "wake-up rows of an unknown hero")
            if not isinstance(rows, list):
                continue
            last = 0
            for i, r in enumerate(rows):
                k = "%s[%d]" % (key, i)
                if self.get(r, "star", "i") != i:
                    self.fault(wrel, k, "star", "the entry at position %d must be star %d" % (i, i))
                if self.get(r, "level", "i") < last:
                    self.fault(wrel, k, "level", "level cap falls below the star before")
                last = self.get(r, "level", "i")
                if i > 0:
                    self.need_cost("HeroWakeUp", k, "costID", "num", r)
            if rows and str(max(self.get(r, "level", "i") for r in rows)) not in self.t("HeroLevel"):
                self.fault(wrel, key, "level", "top level has no HeroLevel row")
        for key, rec in self.t("HeroLevel").items():
            self.need_cost("HeroLevel", key, "costID1", "num1", rec)
            self.need_cost("HeroLevel", key, "costID2", "num2", rec)
        for key, rec in self.t("HeroEvolve").items():
            self.need_cost("HeroEvolve", key, "costID1", "num1", rec)
            self.need_cost("HeroEvolve", key, "costID2", "num2", rec)
        for key, rows in self.t("Partner").items():
            for i, r in enumerate(rows if isinstance(rows, list) else []):
                for hid in [self.get(r, "heroID")] + ids(self.get(r, "partner")):
                    if hid not in self.t("Hero"):
                        self.fault(self.files["Partner"], "%s[%d]" % (key, i), "partner", "hero %s is not in Hero" % hid)

    def check_equipment(self):
        rel = self.files["EquipInfo"]
        for key, rec in self.t("EquipInfo").items():
            if self.get(rec, "quality") not in QUALITIES:
                self.fault(rel, key, "quality", "unknown quality %r" % self.get(rec, "quality"))
            if self.get(rec, "equipType", "i") not in (1, 2, 3, 4):
                self.fault(rel, key, "equipType", "slot must be 1 to 4")
            thing = self.t("Thing").get(key)
            if thing is None:
                self.fault(rel, key, "id", "equipment has no Thing row")
            elif self.get(thing, "thingsType") != "equip":
                self.fault(self.files["Thing"], key, "thingsType", "equipment must be of kind equip")
            if not self.t("EquipStar").get(key):
                self.fault(self.files["EquipStar"], key, "", "equipment has no star rows")
        for key, rec in self.t("EquipLevel").items():
            self.need_cost("EquipLevel", key, "costID", "num", rec)
        costs = {self.get(r, "costID") for k, r in self.t("EquipLevel").items() if self.get(r, "num", "i") > 0}
        if len(costs) > 1:
            self.fault(self.files["EquipLevel"], "", "costID", "one-key level-up needs one cost item, found %s"
                       % ",".join(sorted(costs)))
        srel = self.files["EquipStar"]
        for key, rows in self.t("EquipStar").items():
            if key not in self.t("EquipInfo"):
                self.fault(srel, key, "", "star rows of unknown equipment")
            for i, r in enumerate(rows if isinstance(rows, list) else []):
                k = "%s[%d]" % (key, i)
                if self.get(r, "star", "i") != i:
                    self.fault(srel, k, "star", "the entry at position %d must be star %d" % (i, i))
                if self.get(r, "num", "i") > 0 and self.get(r, "costID") not in self.t("EquipInfo"):
                    self.fault(srel, k, "costID", "equipment %s is not in EquipInfo" % self.get(r, "costID"))
        drel = self.files["EquipDrop"]
        for key, rows in self.t("EquipDrop").items():
            if not rows:
                self.fault(drel, key, "", "empty drop group")
            for i, r in enumerate(rows if isinstance(rows, list) else []):
                if self.get(r, "dropID") != key:
                    self.fault(drel, "%s[%d]" % (key, i), "dropID", "differs from its group %r" % key)
                if self.get(r, "item") not in self.t("EquipInfo"):
                    self.fault(drel, "%s[%d]" % (key, i), "item", "equipment %s is not in EquipInfo" % self.get(r, "item"))

    def check_lessons(self):
        rel = self.files["Lesson"]
        lessons = self.t("Lesson")
        for n in range(1, len(lessons) + 1):
            if str(n) not in lessons:
                self.fault(rel, str(n), "", "stage missing: stage ids must run 1..%d" % len(lessons))
        for key, rec in lessons.items():
            levels = ids(self.get(rec, "enemyLevel"))
            level = readable_int(levels[0]) if levels else None
            if level is None:
                self.fault(rel, key, "enemyLevel", "first enemy level is not a number")
            self.need_enemies("Lesson", key, rec, level)
            for k in range(1, 6):
                item, num = self.get(rec, "drop%d" % k), self.get(rec, "num%d" % k, "i")
                if num < 0:
                    self.fault(rel, key, "num%d" % k, "negative reward %d (the game ignores it)" % num)
                if item and num:
                    self.need_thing("Lesson", key, "drop%d" % k, item)
            for item in ids(self.get(rec, "showDrop")):
                self.need_thing("Lesson", key, "showDrop", item)
            for k in range(1, 5):
                item = self.get(rec, "item%d" % k)
                if not item:
                    self.fault(rel, key, "item%d" % k, "stage needs four idle items")
                else:
                    self.need_thing("Lesson", key, "item%d" % k, item)
                if self.get(rec, "efficiency%d" % k, "f") < 0:
                    self.fault(rel, key, "efficiency%d" % k, "negative idle rate")

    def check_dungeons(self):
        for table in DUNGEONS:
            rel, rows = self.files[table], self.t(table)
            for n in range(1, len(rows) + 1):
                if str(n) not in rows:
                    self.fault(rel, str(n), "", "dungeon level missing: levels must run 1..%d" % len(rows))
            if not rows:
                self.fault(rel, "1", "", "dungeon has no levels")
            for key, rec in rows.items():
                self.need_enemies(table, key, rec, self.get(rec, "enemyLevel", "i"))
                for item in ids(self.get(rec, "awardShow")):
                    self.need_thing(table, key, "awardShow", item)
                for field in ("awardNum1", "awardNum2"):
                    if self.get(rec, field, "i") < 0:
                        self.fault(rel, key, field, "negative reward %d (the game ignores it)" % self.get(rec, field, "i"))
                if self.get(rec, "awardNum1", "i") > 0:
                    self.need_thing(table, key, "awardItem1", self.get(rec, "awardItem1"))
                item2, num2 = self.get(rec, "awardItem2"), self.get(rec, "awardNum2", "i")
                if num2 > 0:
                    if table == "EquipDungeon":
                        if not self.t("EquipDrop").get(item2):
                            self.fault(rel, key, "awardItem2", "drop group %s is missing or empty" % item2)
                    else:
                        self.need_thing(table, key, "awardItem2", item2)
        for key, rec in self.t("DungeonBuy").items():
            self.need_cost("DungeonBuy", key, "costID", "num", rec)

    def check_summons(self):
        rel = self.files["SummonPool"]
        normal = high = 0
        for key, rec in self.t("SummonPool").items():
            hid = self.get(rec, "heroID")
            if readable_int(hid) is None:
                self.fault(rel, key, "heroID", "must read as a decimal integer")
            if hid not in self.t("Hero"):
                self.fault(rel, key, "heroID", "hero %s is not in Hero" % hid)
            if hid not in self.t("Thing"):
                self.fault(rel, key, "heroID", "hero %s is not in Thing" % hid)
            normal += int(self.get(rec, "randomNormal", "f"))
            high += int(self.get(rec, "randomHigh", "f"))
        if normal <= 0:
            self.fault(rel, "", "randomNormal", "total weight of the normal summon is 0")
        if high <= 0:
            self.fault(rel, "", "randomHigh", "total weight of the advanced summon is 0")

    def check_monsters(self):
        rel = self.files["Monster"]
        for key, rec in self.t("Monster").items():
            if self.get(rec, "level", "i") != readable_int(key):
                self.fault(rel, key, "level", "differs from its key")
            if self.get(rec, "hp", "i") <= 0:
                self.fault(rel, key, "hp", "an enemy without hit points dies at once")

    def check_daily(self):
        rel = self.files["DailyTask"]
        for key, rec in self.t("DailyTask").items():
            if self.get(rec, "kind") not in DAILY_KINDS:
                self.fault(rel, key, "kind", "%r is not a kind of task the game counts" % self.get(rec, "kind"))
            if self.get(rec, "target", "i") <= 0:
                self.fault(rel, key, "target", "must be positive: the task would be done before it is begun")
            if self.get(rec, "points", "i") < 0:
                self.fault(rel, key, "points", "negative")
            if not self.get(rec, "name"):
                self.fault(rel, key, "name", "empty: the window would show a task without words")
            self.need_awards("DailyTask", key, rec)
        rel = self.files["DailyChest"]
        chests = self.t("DailyChest")
        if len(chests) > DAILY_CHEST_PLACES:
            self.fault(rel, "", "", "%d chests, the window has room for %d" % (len(chests), DAILY_CHEST_PLACES))
        total = sum(max(0, self.get(r, "points", "i")) for r in self.t("DailyTask").values())
        for key, rec in chests.items():
            points = self.get(rec, "points", "i")
            if points <= 0 or str(points) != key:
                self.fault(rel, key, "points", "must be positive and equal its key")
            elif points > total:
                self.fault(rel, key, "points", "%d: the day's tasks give only %d, the chest never opens" % (points, total))
            self.need_awards("DailyChest", key, rec)

    def need_awards(self, table, key, rec):
        if self.get(rec, "awardNum1", "i") <= 0 or not self.get(rec, "awardItem1"):
            self.fault(self.files[table], key, "awardItem1", "no reward")
        for k in (1, 2):
            if self.get(rec, "awardNum%d" % k, "i") < 0:
                self.fault(self.files[table], key, "awardNum%d" % k, "negative")
            self.need_cost(table, key, "awardItem%d" % k, "awardNum%d" % k, rec)
    def check_achievements(self):
        name = "Achievement"
        rel = self.files[name]
        for key, rec in self.t(name).items():
            if self.get(rec, "id") != key:
                self.fault(rel, key, "id", "differs from its key")
            if self.get(rec, "kind") not in ACHIEVEMENT_KINDS:
                self.fault(rel, key, "kind", "unknown kind %r" % self.get(rec, "kind"))
            if self.get(rec, "target", "i") <= 0:
                self.fault(rel, key, "target", "must be positive: it would be reached before any play")
            pairs = ids(self.get(rec, "rewards"))
            if not pairs:
                self.fault(rel, key, "rewards", "a milestone without a reward")
            for pair in pairs:
                thing, _, num = pair.partition(":")
                n = readable_int(num)
                if n is None or n <= 0:
                    self.fault(rel, key, "rewards", "%r needs a positive number after the colon" % pair)
                self.need_thing(name, key, "rewards", thing)

    # ------------------------------------------------ overlays
    def check_overlays(self):
        for name, fields in DISPLAY_TEXTS.items():
            shape = SCHEMA[name][0]
            base = self.t(name)
            for lang in OVERLAY_LANGS:
                over, rel = self.load_json("Configs/i18n/%s_%s" % (name, lang))
                if over is None:
                    continue
                self.compare_overlay(name, shape, base, over, rel, fields)

    def compare_overlay(self, name, shape, base, over, rel, fields):
        if shape == "single":
            pairs = [("", base, over)]
        else:
            if not isinstance(over, dict):
                self.fault(rel, "", "", "must be a JSON object")
                return
            pairs = []
            for k, v in over.items():
                if k not in base:
                    self.fault(rel, k, "", "key is not in the base table")
                    continue
                if shape == "hashlist":
                    if not isinstance(v, list) or len(v) > len(base[k]):
                        self.fault(rel, k, "", "more entries than the base table")
                        continue
                    pairs.extend(("%s[%d]" % (k, i), base[k][i], o) for i, o in enumerate(v))
                else:
                    pairs.append((k, base[k], v))
        seen = set()
        for key, b, o in pairs:
            seen.add(key)
            if not isinstance(o, dict):
                self.fault(rel, key, "", "must be an object")
                continue
            for f, v in o.items():
                if f not in fields:
                    self.fault(rel, key, f, "not a translated text of %s" % name)
                elif not isinstance(v, str) or not v:
                    self.fault(rel, key, f, "empty translation")
            for f in fields:
                if isinstance(b, dict) and self.get(b, f) and f not in o:
                    self.fault(rel, key, f, "text missing in this language")
        for key, b in self.records(name):
            if key not in seen and any(self.get(b, f) for f in fields):
                self.fault(rel, key, fields[0], "text missing in this language")

    # ------------------------------------------------ settings
    def check_settings(self):
        lang = self.resolve("Setting/language_setting", TEXT_EXTS)
        if lang is None:
            self.fault("Setting/language_setting", "", "", "resource is missing")
        else:
            with open(lang, encoding="utf-8") as f:
                code = f.read()
            if code not in LANGS:
                self.fault("Setting/language_setting", "", "", "%r is not a language code" % code)
        for logical in ("Setting/branch_setting", "Setting/visit_log"):
            if self.resolve(logical, TEXT_EXTS) is None:
                self.fault(logical, "", "", "resource is missing")
        color, rel = self.load_json("Setting/color_setting")
        if color is not None:
            f = color.get("filter") if isinstance(color, dict) else None
            if not isinstance(f, list) or len(f) < 4 or any(readable_float(x) is None for x in f[:4]):
                self.fault(rel, "", "filter", "needs four numbers")
        shop, rel = self.load_json("Setting/shop_list")
        if shop is not None:
            packs = shop.get("shopList") if isinstance(shop, dict) else None
            if not isinstance(packs, list) or not packs:
                self.fault(rel, "", "shopList", "no packs")
            for i, p in enumerate(packs or []):
                for field in ("id", "price"):
                    if not isinstance(p, dict) or not text_of(p.get(field)):
                        self.fault(rel, "shopList[%d]" % i, field, "missing")
                if not isinstance(p, dict) or (readable_int(p.get("diamond")) or 0) <= 0:
                    self.fault(rel, "shopList[%d]" % i, "diamond", "a pack must give diamonds")
        for logical, kind in (("Heros/hero_remote", bool), ("Heros/hero_height", float)):
            data, rel = self.load_json(logical)
            if data is None:
                continue
            for hid in self.t("Hero"):
                v = data.get(hid) if isinstance(data, dict) else None
                if v is None:
                    self.fault(rel, hid, "", "hero is missing")
                elif kind is bool and not isinstance(v, bool):
                    self.fault(rel, hid, "", "must be true or false")
                elif kind is float and (readable_float(v) or 0) <= 0:
                    self.fault(rel, hid, "", "height must be above 0")

    # ------------------------------------------------ art
    def need_image(self, logical, owner):
        if self.resolve(logical, IMAGE_EXTS) is None:
            self.fault(logical, owner[1], owner[2], "picture is missing (for %s)" % owner[0])

    def need_armature(self, name, owner):
        for part, exts in (("_ske", TEXT_EXTS), ("_tex", TEXT_EXTS), ("_tex", (".png",))):
            if self.resolve(name + part, exts) is None:
                self.fault(name + part + (exts[0] if len(exts) == 1 else ".json"), owner[1], owner[2],
                           "armature file is missing (for %s)" % owner[0])

    def check_art(self):
        hero_file, thing_file, lesson_file = self.files["Hero"], self.files["Thing"], self.files["Lesson"]
        for hid in self.t("Hero"):
            self.need_image("Icons/HeroHeads/short/" + hid, (hero_file, hid, "id"))
            self.need_image("Icons/HeroHeads/long/" + hid, (hero_file, hid, "id"))
            self.need_armature(hid, (hero_file, hid, "id"))
        for tid, rec in self.t("Thing").items():
            kind = self.get(rec, "thingsType")
            if kind == "equip":
                self.need_image("Icons/Equips/" + tid, (thing_file, tid, "thingsType"))
            elif kind not in ("hero", "heroPiece"):
                self.need_image("Icons/Things/" + tid, (thing_file, tid, "thingsType"))
        for pic in sorted({self.get(r, "lessonid") for r in self.t("Lesson").values()}):
            self.need_image("Icons/Lesson/" + pic, (lesson_file, pic, "lessonid"))
        for effect in EFFECTS:
            self.need_armature(effect, ("the battle and hero scenes", effect, ""))

    def run(self):
        self.load()
        self.check_constant()
        self.check_things()
        self.check_heroes()
        self.check_equipment()
        self.check_lessons()
        self.check_dungeons()
        self.check_summons()
        self.check_monsters()
        self.check_daily()
        self.check_achievements()
        self.check_overlays()
        self.check_settings()
        if not self.skip_art:
            self.check_art()
        return self.faults


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("dir", nargs="?", default=DEFAULT_DIR, help="resource root (default: resources/)")
    ap.add_argument("--skip-art", action="store_true", help="do not look for pictures and armatures")
    args = ap.parse_args(argv)
    if not os.path.isdir(args.dir):
        print("%s: not a folder" % args.dir, file=sys.stderr)
        return 2
    faults = Checker(args.dir, args.skip_art).run()
    for f in faults:
        print(f)
    if faults:
        print("%d fault(s) in %s" % (len(faults), args.dir), file=sys.stderr)
        return 1
    print("content is clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
