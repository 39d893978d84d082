#!/usr/bin/env python3
"""Plays the generated tables as a player who opens the game once a day for a few minutes.

    balance.py            print the day on which each stage falls, and the dungeon levels
    balance.py --check    exit 1 when the curve has a wall (see LIMITS)

The player collects the idle rewards, takes the free summons and spends the diamonds it
earns on summons (it never buys any), fights its two daily attempts in each dungeon, raises
its five best heroes and their equipment, and pushes stages as far as its team wins. It
never uses the market, so real players do a little better. Battles follow the rules of the
battle scene: sides act in turn, one blow per action, on the nearest living opponent, with
damage attack * (1 - A / (A + ARMOR_PER_LEVEL * level + ARMOR_BASE)), the game's own rule and
constants (HeroUtils::Damage in src/game/rules/HeroUtils.h), read from there.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import re  # noqa: E402


def damage_constants():
    """kArmorPerLevel and kArmorBase of the game's damage rule, read from its header."""
    path = os.path.join(HERE, "..", "..", "src", "game", "rules", "HeroUtils.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = {}
    for name in ("kArmorPerLevel", "kArmorBase"):
        m = re.search(r"\b" + name + r"\s*=\s*([0-9.]+)f?;", text)
        if not m:
            sys.exit(f"balance.py: {name} not found in {path}")
        found[name] = float(m.group(1))
    return found["kArmorPerLevel"], found["kArmorBase"]


ARMOR_PER_LEVEL, ARMOR_BASE = damage_constants()

DAY = 86400

# The curve fails the check when one of these is broken.
LIMITS = {
    "last_stage_day": 120,   # every stage falls within this many days
    "stage_gap_days": 4,     # no single stage holds the player longer than this
    "day1_stages": 8,        # stages cleared on the first day
}


class Rng:
    """A small fixed generator so that every run of the simulation tells the same story."""

    def __init__(self, seed=12345):
        self.s = seed

    def below(self, n):
        self.s = (self.s * 1103515245 + 12345) % (1 << 31)
        return self.s % n if n > 0 else 0


class Tables:
    def __init__(self, tables):
        self.t = {k: generate.base_form(v) for k, v in tables.items()}
        self.c = self.t["Constant"]

    def __getitem__(self, k):
        return self.t[k]


def blow(attack, armor, level):
    return max(0.0, (1 - armor / (armor + level * ARMOR_PER_LEVEL + ARMOR_BASE)) * attack)


def fight(mine, theirs, max_actions=5000):
    """True when side `mine` wipes out `theirs`. Each side: list of 5 (hp, attack, armor, level) or None."""
    sides = [[list(f) if f else None for f in mine], [list(f) if f else None for f in theirs]]

    def alive(side):
        return any(f and f[0] > 0 for f in side)

    actions = 0
    while True:
        for _phase in (0, 1):
            for s in (0, 1):
                me, foe = sides[s], sides[1 - s]
                for i, f in enumerate(me):
                    if not f or f[0] <= 0:
                        continue
                    target = nearest(foe, i)
                    if target is None:
                        return s == 0
                    tf = foe[target]
                    tf[0] -= blow(f[1], tf[2], tf[3])
                    actions += 1
                    if not alive(foe):
                        return s == 0
                    if actions > max_actions:
                        return False


def nearest(side, index):
    if side[index] and side[index][0] > 0:
        return index
    for dist in range(1, 5):
        for j in (index + dist, index - dist):
            if 0 <= j < 5 and side[j] and side[j][0] > 0:
                return j
    return None


class Player:
    def __init__(self, tab, rng):
        self.tab = tab
        self.rng = rng
        c = tab.c
        self.res = {k: 0 for k in ("1001", "1002", "1003", "1004", "1005", "1006", "1007")}
        self.heroes = {}
        self.pieces = {}
        self.add_hero(c["initHeroId"])
        self.stage = int(c["initLessonId"])
        self.dungeon = {k: 1 for k in generate.DUNGEON_TABLES}
        self.equips = []  # [eid, level, star, worn_by hero id or None]
        self.normal_next = 0
        self.high_next = 0
        self.last_collect = 0
        self.cleared_at = {}
        self.max_stage = max(int(k) for k in tab["Lesson"])

    # ------------------------------------------------ stock
    def add_hero(self, hid):
        self.heroes[hid] = {"level": 1, "gate": self.tab.c["firstEvolveLevel"], "star": 0}

    def grant(self, item, num):
        thing = self.tab["Thing"].get(item, {})
        kind = thing.get("thingsType", "")
        if kind == "equip":
            self.equips.append([item, 1, 0, None])
        elif kind == "heroPiece":
            self.pieces[item] = self.pieces.get(item, 0) + num
        else:
            self.res[item] = self.res.get(item, 0) + num

    def spend(self, costs):
        if all(self.res.get(i, 0) >= n for i, n in costs if i and n):
            for i, n in costs:
                if i and n:
                    self.res[i] -= n
            return True
        return False

    # ------------------------------------------------ hero values
    def wake_list(self, hid):
        return self.tab["HeroWakeUp"].get(hid, [])

    def star_cap(self, hid):
        wl = self.wake_list(hid)
        return wl[min(self.heroes[hid]["star"], len(wl) - 1)]["level"] if wl else 0

    def top_level(self, hid):
        return max((r["level"] for r in self.wake_list(hid)), default=0)

    def values(self, hid):
        h = self.heroes[hid]
        row = self.tab["HeroLevel"].get(str(h["level"]), {})
        attack, hp, armor = row.get("attack", 0), row.get("hp", 0), row.get("armor", 0)
        for ev in self.tab["HeroEvolve"].values():
            if ev["level"] < h["gate"]:
                attack += ev["attack"]
                hp += ev["hp"]
        for e in self.equips:
            if e[3] == hid:
                info = self.tab["EquipInfo"][e[0]]
                lv = self.tab["EquipLevel"][str(e[1])]
                stars = self.tab["EquipStar"][e[0]]
                st = stars[min(e[2], len(stars) - 1)]
                attack += int(info["qualityValue"] * lv["attack"]) + st["attack"]
                hp += int(info["qualityValue"] * lv["hp"]) + st["hp"]
        return hp, attack, armor, h["level"]

    def lineup(self):
        """The five strongest heroes now: they fight."""
        order = sorted(self.heroes, key=lambda k: (-self.heroes[k]["level"], -self.top_level(k), k))
        return order[:5]

    def growing(self):
        """The five heroes worth raising: the highest caps, then the highest levels."""
        order = sorted(self.heroes, key=lambda k: (-self.star_cap(k), -self.heroes[k]["level"], k))
        return order[:5]

    def side(self):
        ids = self.lineup()
        return [self.values(h) for h in ids] + [None] * (5 - len(ids))

    # ------------------------------------------------ battles
    def enemy_side(self, ids, level):
        m = self.tab["Monster"].get(str(level), {})
        f = (m.get("hp", 0), m.get("attack", 0), m.get("armor", 0), level)
        ids = [i for i in ids.split(",") if i]
        return [f if i < len(ids) else None for i in range(5)]

    def beats_stage(self, stage):
        row = self.tab["Lesson"][str(stage)]
        level = int(row["enemyLevel"].split(",")[0])
        return fight(self.side(), self.enemy_side(row["enemyList"], level))

    def beats_dungeon(self, table, level):
        row = self.tab[table].get(str(level))
        return row is not None and fight(self.side(), self.enemy_side(row["enemyList"], row["enemyLevel"]))

    # ------------------------------------------------ a session
    def session(self, now):
        self.collect(now)
        self.summons(now)
        self.market()
        self.improve()
        self.dungeons()
        self.improve()
        while self.stage <= self.max_stage and self.beats_stage(self.stage):
            row = self.tab["Lesson"][str(self.stage)]
            for k in range(1, 6):
                if row["drop%d" % k] and row["num%d" % k]:
                    self.grant(row["drop%d" % k], row["num%d" % k])
            self.cleared_at.setdefault(self.stage, now)
            self.stage += 1
            self.improve()

    def collect(self, now):
        span = min(now - self.last_collect, self.tab.c["MaxbenefitTime"] * 3600)
        self.last_collect = now
        row = self.tab["Lesson"].get(str(self.stage))
        if not row:
            return
        for k in range(1, 5):
            self.grant(row["item%d" % k], max(1, int(row["efficiency%d" % k] * span)))

    def summons(self, now):
        c = self.tab.c
        if now >= self.normal_next:
            self.normal_next = now + c["normalSummonFreeTime"]
            self.draw("randomNormal")
        if now >= self.high_next:
            self.high_next = now + c["HighSummonFreeTime"]
            self.draw("randomHigh")
        while self.res["1001"] >= c["tenHighSummonCost"]:
            self.res["1001"] -= c["tenHighSummonCost"]
            for _ in range(10):
                self.draw("randomHigh")
        while self.res["1001"] >= c["oneHighSummonCost"]:
            self.res["1001"] -= c["oneHighSummonCost"]
            self.draw("randomHigh")

    def draw(self, field):
        pool = list(self.tab["SummonPool"].values())
        total = sum(int(p[field]) for p in pool)
        r = self.rng.below(total)
        run = 0
        for p in pool:
            run += int(p[field])
            if r < run:
                hid = p["heroID"]
                if hid in self.heroes:
                    self.pieces[hid] = self.pieces.get(hid, 0) + self.tab.c["herodecompose"]
                else:
                    self.add_hero(hid)
                return

    def market(self):
        """Six boards a day (the first and five free refreshes); buys useful goods sold for gold."""
        groups = {q: [t for t in self.tab["Thing"].values() if t["max"] > 0 and t["color"] == q]
                  for q in ("green", "blue", "purple", "orange")}
        wanted = {"1004", "1005", "1006", "1007"} | set(self.growing())
        for _board in range(6):
            for _slot in range(8):
                r = self.rng.below(100)
                group = groups["green" if r < 50 else "blue" if r < 80 else "purple" if r < 95 else "orange"]
                item = group[self.rng.below(len(group))]
                gold_priced = self.rng.below(2) == 0
                span = item["max"] - item["min"]
                number = item["min"] + (self.rng.below(span) if span > 0 else 0)
                if not gold_priced or item["id"] not in wanted:
                    continue
                price = int(item["money"] * number)
                if self.res["1002"] >= price:
                    self.res["1002"] -= price
                    self.grant(item["id"], number)

    def dungeons(self):
        for table in generate.DUNGEON_TABLES:
            for _attempt in range(2):
                level = self.dungeon[table]
                fought = next((lv for lv in range(level, 0, -1) if self.beats_dungeon(table, lv)), None)
                if fought is None:
                    break
                row = self.tab[table][str(fought)]
                self.dungeon[table] += 1
                if row["awardNum1"] > 0:
                    self.grant(row["awardItem1"], row["awardNum1"])
                if table == "EquipDungeon":
                    group = self.tab["EquipDrop"].get(row["awardItem2"], [])
                    for _ in range(row["awardNum2"]):
                        if group:
                            r = self.rng.below(4)
                            self.grant(group[min(r, len(group) - 1)]["item"], 1)
                elif row["awardNum2"]:
                    self.grant(row["awardItem2"], row["awardNum2"])

    # ------------------------------------------------ spending
    def improve(self):
        progress = True
        while progress:
            progress = self.wake_ups() | self.evolves() | self.dress() | self.level_ups() | self.forge()

    def wake_ups(self):
        done = False
        for hid, h in self.heroes.items():
            wl = self.wake_list(hid)
            while h["star"] + 1 < len(wl) and self.pieces.get(hid, 0) >= wl[h["star"] + 1]["num"]:
                self.pieces[hid] -= wl[h["star"] + 1]["num"]
                h["star"] += 1
                done = True
        return done

    def evolves(self):
        done = False
        for hid in self.growing():
            h = self.heroes[hid]
            if h["level"] != h["gate"] or h["gate"] in (self.star_cap(hid), self.top_level(hid)):
                continue
            ev = self.tab["HeroEvolve"].get(str(h["gate"]))
            if not ev or not self.spend([(ev["costID1"], ev["num1"]), (ev["costID2"], ev["num2"])]):
                continue
            later = [r["level"] for r in self.tab["HeroEvolve"].values() if r["level"] > h["gate"]]
            h["gate"] = min(later) if later else self.top_level(hid)
            done = True
        return done

    def can_level(self, hid):
        h = self.heroes[hid]
        return h["level"] < min(h["gate"], self.star_cap(hid), self.top_level(hid))

    def level_ups(self):
        done = False
        while True:
            ready = [h for h in self.growing() if self.can_level(h)]
            if not ready:
                return done
            hid = min(ready, key=lambda k: self.heroes[k]["level"])
            row = self.tab["HeroLevel"][str(self.heroes[hid]["level"])]
            if not self.spend([(row["costID1"], row["num1"]), (row["costID2"], row["num2"])]):
                return done
            self.heroes[hid]["level"] += 1
            done = True

    def piece_value(self, e):
        info = self.tab["EquipInfo"][e[0]]
        lv = self.tab["EquipLevel"][str(e[1])]
        return info["qualityValue"] * (lv["attack"] * 5 + lv["hp"]) + e[2]

    def dress(self):
        done = False
        team = self.lineup()
        for e in self.equips:
            if e[3] is not None and e[3] not in team:
                e[3] = None
        for hid in team:
            for slot in range(1, 5):
                worn = [e for e in self.equips if e[3] == hid and self.tab["EquipInfo"][e[0]]["equipType"] == slot]
                free = [e for e in self.equips if e[3] is None and self.tab["EquipInfo"][e[0]]["equipType"] == slot]
                if not free:
                    continue
                best = max(free, key=self.piece_value)
                if not worn or self.piece_value(best) > self.piece_value(worn[0]):
                    if worn:
                        worn[0][3] = None
                    best[3] = hid
                    done = True
        return done

    def forge(self):
        done = False
        top = max(int(k) for k in self.tab["EquipLevel"])
        while True:
            worn = [e for e in self.equips if e[3] is not None and e[1] < top]
            if not worn:
                return done
            e = min(worn, key=lambda x: x[1])
            row = self.tab["EquipLevel"][str(e[1])]
            if not self.spend([(row["costID"], row["num"])]):
                return done
            e[1] += 1
            done = True


def simulate(tables, days=150, market=True):
    tab = Tables(tables)
    p = Player(tab, Rng())
    if not market:
        p.market = lambda: None
    times = [0, 900] + [day * DAY for day in range(1, days + 1)]
    log = []
    for now in times:
        p.session(now)
        log.append((now, p.stage, dict(p.dungeon), [p.heroes[h]["level"] for h in p.lineup()], len(p.heroes), dict(p.res)))
        if p.stage > p.max_stage:
            break
    return p, log


def first_battle_margin(tables):
    """Hit points left to the starting hero after stage 1, as a share of its own."""
    tab = Tables(tables)
    p = Player(tab, Rng())
    hero = p.values(tab.c["initHeroId"])
    row = tab["Lesson"][tab.c["initLessonId"]]
    enemy = p.enemy_side(row["enemyList"], int(row["enemyLevel"].split(",")[0]))
    # play it out by hand to read the hit points left
    mine = [list(hero), None, None, None, None]
    theirs = [list(f) if f else None for f in enemy]
    for _ in range(1000):
        for side, foe in ((mine, theirs), (theirs, mine)):
            for i, f in enumerate(side):
                if f and f[0] > 0:
                    j = nearest(foe, i)
                    if j is None:
                        break
                    foe[j][0] -= blow(f[1], foe[j][2], foe[j][3])
        if nearest(theirs, 0) is None:
            return max(0.0, mine[0][0]) / hero[0]
        if nearest(mine, 0) is None:
            return 0.0
    return 0.0


def report(tables, market=True):
    p, log = simulate(tables, market=market)
    problems = []
    days = {s: t / DAY for s, t in p.cleared_at.items()}
    if first_battle_margin(tables) < 0.5:
        problems.append("the starting hero does not beat stage 1 comfortably")
    if p.stage <= p.max_stage:
        problems.append("stage %d is never cleared" % p.stage)
    else:
        if days[p.max_stage] > LIMITS["last_stage_day"]:
            problems.append("the last stage falls on day %.0f" % days[p.max_stage])
    prev = 0.0
    for s in sorted(days):
        if days[s] - prev > LIMITS["stage_gap_days"]:
            problems.append("stage %d holds the player %.0f days" % (s, days[s] - prev))
        prev = days[s]
    if sum(1 for v in days.values() if v < 1) < LIMITS["day1_stages"]:
        problems.append("fewer than %d stages on the first day" % LIMITS["day1_stages"])
    return p, log, days, problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--no-market", action="store_true", help="a player who never buys in the market")
    args = ap.parse_args(argv)
    tables = generate.build_tables()
    p, log, days, problems = report(tables, market=not args.no_market)
    if not args.check:
        for now, stage, dungeon, levels, owned, res in log:
            print("day %5.1f stage %3d dungeons %s team %s heroes %d gold %d" % (
                now / DAY, stage, ",".join(str(v) for v in dungeon.values()), levels, owned, res["1002"]))
        print("starting hero keeps %.0f%% of its hit points in stage 1" % (100 * first_battle_margin(tables)))
        for s in (1, 10, 20, 30, 40, 60, 80, 100, 120):
            if s in days:
                print("stage %3d cleared on day %.1f" % (s, days[s]))
    for pr in problems:
        print("wall: " + pr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
