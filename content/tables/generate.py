#!/usr/bin/env python3
"""Writes the game's configuration tables, their language overlays and the small setting files.

    generate.py                 write into the repository's resources/
    generate.py --out DIR       write into DIR instead
    generate.py --check         exit 1, naming every stale or extra file, when resources/ differs

Everything comes from design.py (numbers) and texts.py (words); the output is byte-for-byte
deterministic so that --check can compare it.
"""
import argparse
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import design as d  # noqa: E402
import texts as t  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_OUT = os.path.join(REPO, "resources")

TABLE_NAMES = (
    "Constant", "Tips", "JingyanDungeon", "TupoDungeon", "QianghuashiDungeon", "EquipDungeon",
    "EquipDrop", "DungeonBuy", "EquipInfo", "EquipLevel", "EquipStar", "Hero", "HeroLevel",
    "HeroEvolve", "HeroWakeUp", "Partner", "Lesson", "Monster", "PlayLevel", "SummonPool", "Thing",
    "DailyTask", "DailyChest",
    "Achievement",
)

DUNGEON_TABLES = {
    "QianghuashiDungeon": "resource",
    "EquipDungeon": "equip",
    "JingyanDungeon": "experience",
    "TupoDungeon": "breach",
}


class Text(dict):
    """A text in every language; the table keeps its base (cn) form."""


def tx(r):
    return Text(r)


# ---------------------------------------------------------------- tables
def roster():
    ids = d.hero_ids()
    return [(ids[key], key, q, ty, el, sp, rem, h) for key, q, ty, el, sp, rem, h in d.HEROES]


def build_constant():
    ids = d.hero_ids()
    c = dict(d.CONSTANT)
    c["initHeroId"] = ids[d.INIT_HERO]
    c["initLessonId"] = "1"
    c["diamondId"] = d.DIAMOND
    order = ("dungeonFreeTimes", "normalSummonFreeTime", "HighSummonFreeTime", "oneNormalSummonCost",
             "tenNormalSummonCost", "oneHighSummonCost", "tenHighSummonCost", "herodecompose", "initHeroId",
             "initLessonId", "diamondId", "firstEvolveLevel", "attackFightParm", "hpFightParm",
             "armorFightParm", "MaxbenefitTime", "superSummonPity")
    return {k: c[k] for k in order}


def build_tips():
    return {k: tx(v) for k, v in t.TIPS.items()}


def enemy_pool(region):
    """Enemies of a region: its slice of the roster, weaker kinds first."""
    heroes = [r[0] for r in roster()]
    start = min(region * 3, len(heroes) - 8)
    return heroes[start:start + 8]


def enemy_list(pool, seed, count):
    return ",".join(pool[(seed + 3 * i) % len(pool)] for i in range(count))


def build_dungeon(kind):
    table = {}
    for level in range(1, d.DUNGEON_LEVELS + 1):
        count = min(5, 3 + (level - 1) // 4)
        enemy_level = d.dungeon_enemy_level(kind, level)
        pool = enemy_pool(min(5, (level - 1) // 25))
        seed = level + {"resource": 0, "equip": 1, "experience": 2, "breach": 3}[kind]
        (item1, num1), (item2, num2) = d.dungeon_awards(kind, level)
        if kind == "equip":
            show = [item1] + sorted({d.equip_id(q, s) for q, s in d.EQUIP_DROP_GROUPS[item2]})
        else:
            show = [item1, item2]
        table[str(level)] = {
            "id": str(level),
            "levelNeeded": max(1, level // 2),
            "enemyList": enemy_list(pool, seed, count),
            "enemyLevel": enemy_level,
            "awardShow": ",".join(show),
            "awardItem1": item1,
            "awardNum1": num1,
            "awardItem2": item2,
            "awardNum2": num2,
        }
    return table


def build_equip_drop():
    return {g: [{"dropID": g, "item": d.equip_id(q, s), "weight": 1} for q, s in entries]
            for g, entries in d.EQUIP_DROP_GROUPS.items()}


def awards(pairs):
    out = {}
    for k in (1, 2):
        item, num = pairs[k - 1] if k <= len(pairs) else ("", 0)
        out["awardItem%d" % k], out["awardNum%d" % k] = item, num
    return out


def build_daily_task():
    table = {}
    for order, (tid, (kind, target, points, pay)) in enumerate(d.DAILY_TASKS.items(), 1):
        name = tx({lang: text.replace("{n}", str(target)) for lang, text in t.DAILY_TASK_NAMES[kind].items()})
        table[tid] = dict({"id": tid, "name": name, "kind": kind, "target": target, "order": order,
                           "points": points}, **awards(pay))
    return table


def build_daily_chest():
    return {str(n): dict({"id": str(n), "points": n}, **awards(pay)) for n, pay in d.DAILY_CHESTS.items()}


def build_dungeon_buy():
    return {str(n): {"times": n, "costID": d.DIAMOND, "num": d.DUNGEON_BUY_PRICE}
            for n in range(1, d.DUNGEON_BUY_ROWS + 1)}


def equipment():
    """(id, quality, slot) in table order."""
    return [(d.equip_id(qi, slot), q, slot) for qi, q in enumerate(d.QUALITIES, 1) for slot in range(1, 5)]


def build_equip_info():
    return {eid: {"id": eid, "name": tx(t.EQUIP_NAMES[q][slot - 1]), "quality": q,
                  "qualityValue": d.EQUIP_QUALITY_VALUE[q], "equipType": slot}
            for eid, q, slot in equipment()}


def build_equip_level():
    table = {}
    for level in range(1, d.TOP_EQUIP_LEVEL + 1):
        attack, hp = d.equip_level_bonus(level)
        top = level == d.TOP_EQUIP_LEVEL
        table[str(level)] = {"id": level, "costID": "" if top else d.FORGE_STONE,
                             "num": 0 if top else d.equip_level_cost(level), "attack": attack, "hp": hp}
    return table


def build_equip_star():
    table = {}
    for eid, q, slot in equipment():
        step_attack, step_hp = d.EQUIP_STAR_STEP[q]
        rows = []
        for star in range(d.TOP_EQUIP_STAR + 1):
            grow = star + 1
            attack = step_attack * grow if d.EQUIP_STAR_ATTR[slot] == "attack" else 0
            hp = step_hp * grow if d.EQUIP_STAR_ATTR[slot] == "hp" else 0
            top = star == d.TOP_EQUIP_STAR
            rows.append({"id": eid, "star": star, "costID": eid,
                         "num": 0 if top else d.EQUIP_STAR_COPIES[star], "attack": attack, "hp": hp})
        table[eid] = rows
    return table


def build_hero():
    return {hid: {"id": hid, "name": tx(t.HERO_NAMES[key]), "quality": q, "type": tx(t.HERO_TYPES[ty]),
                  "skillType": tx(t.ELEMENTS[el]), "speed": sp, "totalStar": len(d.STAR_PIECE_COSTS[q])}
            for hid, key, q, ty, el, sp, rem, h in roster()}


def build_hero_level():
    table = {}
    for level in range(1, d.TOP_HERO_LEVEL + 1):
        top = level == d.TOP_HERO_LEVEL
        gold, cards = (0, 0) if top else d.hero_level_cost(level)
        table[str(level)] = {"level": level, "attack": d.hero_attack(level), "armor": d.hero_armor(level),
                             "hp": d.hero_hp(level), "costID1": "" if top else d.EXP_CARD, "num1": cards,
                             "costID2": "" if top else d.GOLD, "num2": gold}
    return table


def build_hero_evolve():
    table = {}
    for gate in d.EVOLVE_LEVELS:
        attack, hp = d.evolve_bonus(gate)
        cards, crystals = d.evolve_cost(gate)
        table[str(gate)] = {"level": gate, "attack": attack, "hp": hp, "costID1": d.EVOLVE_CARD,
                            "num1": cards, "costID2": d.EMBER_CRYSTAL, "num2": crystals}
    return table


def build_hero_wake_up():
    table = {}
    for hid, key, q, *_ in roster():
        caps, costs = d.STAR_LEVEL_CAPS[q], (0,) + d.STAR_PIECE_COSTS[q]
        table[hid] = [{"id": hid, "star": s, "costID": hid, "num": costs[s], "level": caps[s]}
                      for s in range(len(caps))]
    return table


def build_partner():
    ids = d.hero_ids()
    table = {}
    for a, b, ability, amount, name in t.BONDS:
        for me, other in ((a, b), (b, a)):
            table.setdefault(ids[me], []).append(
                {"heroID": ids[me], "name": tx(name), "partner": ids[other], "ability": ability, "vaule": amount})
    return {k: table[k] for k in sorted(table)}


def stage_fifth_drop(stage):
    heroes = roster()
    if stage % 8 == 3:
        quality = min(4, 1 + stage // 30)
        return d.equip_id(quality, (stage // 8) % 4 + 1), 1
    # pieces: the starting hero first, then the roster round in order
    hid = heroes[(stage // 8 + 6) % len(heroes)][0]
    return hid, 5 + stage // 20


def build_lesson():
    table = {}
    for stage in range(1, d.STAGE_COUNT + 1):
        region = (stage - 1) // d.STAGES_PER_REGION
        # Every other region walks the second half of the landmarks: with the region's name
        # in front, no two stages share a name or a text.
        landmark = (stage - 1) % d.STAGES_PER_REGION + (region % 2) * d.STAGES_PER_REGION
        rname, rdesc = t.REGIONS[region]
        name = {lang: t.STAGE_NAME.format(region=rname[lang], landmark=t.LANDMARKS[landmark][lang])
                for lang in t.LANGS}
        desc = {lang: t.STAGE_DESC[lang].format(region=rdesc[lang], landmark=t.LANDMARK_LINES[landmark][lang])
                for lang in t.LANGS}
        count, level = d.stage_enemies(stage)
        drops = list(d.stage_drops(stage))
        if drops[4] is None:
            drops[4] = stage_fifth_drop(stage)
        rates = d.stage_idle_rates(stage)
        idle = (d.GOLD, d.PLAYER_EXP, d.EXP_CARD, d.DIAMOND)
        rec = {
            "id": str(stage), "name": tx(name), "desc": tx(desc), "lessonid": str(region + 1),
            "enemyList": enemy_list(enemy_pool((stage - 1) // d.ENEMY_BAND), stage, count),
            "enemyLevel": ",".join([str(level)] * count),
            "showDrop": ",".join(item for item, _ in drops),
        }
        for k, (item, num) in enumerate(drops, 1):
            rec["drop%d" % k] = item
            rec["num%d" % k] = num
        for k, (item, rate) in enumerate(zip(idle, rates), 1):
            rec["item%d" % k] = item
            rec["efficiency%d" % k] = rate
        table[str(stage)] = rec
    return table


def build_monster():
    table = {}
    for level in range(1, d.MONSTER_TOP_LEVEL + 1):
        hp, armor, attack, speed = d.monster_values(level)
        table[str(level)] = {"level": level, "hp": hp, "armor": armor, "attack": attack, "speed": speed}
    return table


def build_play_level():
    return {str(lv): {"level": lv, "costExp": d.player_level_cost(lv)} for lv in range(1, d.PLAYER_TOP_LEVEL + 1)}


def build_summon_pool():
    table = {}
    for n, (hid, key, q, *_) in enumerate(roster(), 1):
        normal, high = d.SUMMON_WEIGHTS[q]
        table[str(n)] = {"id": str(n), "heroID": hid, "randomNormal": normal, "randomHigh": high}
    return table


def build_thing():
    table = {}
    for iid, (kind, color, gold, diamond, lo, hi) in d.ITEMS.items():
        name, desc = t.ITEMS[iid]
        table[iid] = thing(iid, tx(name), color, tx(desc), kind, gold, diamond, lo, hi)
    for eid, q, slot in equipment():
        desc = {lang: t.EQUIP_DESC[lang].format(quality=t.QUALITY_WORDS[q][lang], slot=t.EQUIP_SLOT_WORDS[slot - 1][lang])
                for lang in t.LANGS}
        gold, diamond = d.EQUIP_MARKET[q]
        # one grant adds one piece whatever the lot, so lots are always 1
        table[eid] = thing(eid, tx(t.EQUIP_NAMES[q][slot - 1]), q, tx(desc), "equip", gold, diamond, 1, 2)
    for hid, key, q, *_ in roster():
        hero_name = t.HERO_NAMES[key]
        name = {lang: t.PIECE_NAME[lang].format(name=hero_name[lang]) for lang in t.LANGS}
        desc = {lang: t.PIECE_DESC[lang].format(name=hero_name[lang]) for lang in t.LANGS}
        gold, diamond, lo, hi = d.PIECE_MARKET[q]
        table[hid] = thing(hid, tx(name), q, tx(desc), "heroPiece", gold, diamond, lo, hi)
    return table


def thing(iid, name, color, desc, kind, gold, diamond, lo, hi):
    return {"id": iid, "name": name, "color": color, "description": desc, "thingsType": kind,
            "money": gold, "diamond": diamond, "min": lo, "max": hi}


def build_achievement():
    table = {}
    for order, (kind, target, rewards) in enumerate(d.ACHIEVEMENTS, 1):
        aid = str(order)
        name = tx({lang: text.replace("{target}", str(target)) for lang, text in t.ACHIEVEMENT_WORDS[kind].items()})
        table[aid] = {"id": aid, "kind": kind, "target": target, "order": order, "name": name,
                      "rewards": ",".join("%s:%d" % (thing, num) for thing, num in rewards)}
    return table


def build_tables():
    builders = {
        "Achievement": build_achievement,
        "Constant": build_constant, "Tips": build_tips, "EquipDrop": build_equip_drop,
        "DungeonBuy": build_dungeon_buy, "EquipInfo": build_equip_info, "EquipLevel": build_equip_level,
        "EquipStar": build_equip_star, "Hero": build_hero, "HeroLevel": build_hero_level,
        "HeroEvolve": build_hero_evolve, "HeroWakeUp": build_hero_wake_up, "Partner": build_partner,
        "Lesson": build_lesson, "Monster": build_monster, "PlayLevel": build_play_level,
        "SummonPool": build_summon_pool, "Thing": build_thing,
        "DailyTask": build_daily_task, "DailyChest": build_daily_chest,
    }
    tables = {}
    for name in TABLE_NAMES:
        tables[name] = build_dungeon(DUNGEON_TABLES[name]) if name in DUNGEON_TABLES else builders[name]()
    return tables


# ---------------------------------------------------------------- base and overlays
def base_form(value):
    if isinstance(value, Text):
        return value["cn"]
    if isinstance(value, dict):
        return {k: base_form(v) for k, v in value.items()}
    if isinstance(value, list):
        return [base_form(v) for v in value]
    return value


def overlay_form(value, lang):
    """Only the translated texts, in the base's shape; None where a record has none."""
    if isinstance(value, dict) and not isinstance(value, Text):
        texts = {k: v[lang] for k, v in value.items() if isinstance(v, Text)}
        if texts:
            return texts
        out = {}
        for k, v in value.items():
            o = overlay_form(v, lang)
            if o is not None:
                out[k] = o
        return out or None
    if isinstance(value, list):
        items = [overlay_form(v, lang) or {} for v in value]
        return items if any(items) else None
    return None


def settings():
    ids = [r[0] for r in roster()]
    heroes = {r[0]: r for r in roster()}
    shop = {"openShop": True, "shopIdPrefix": d.SHOP_ID_PREFIX,
            "shopList": [{"id": pid, "diamond": n, "price": price} for pid, n, price in d.SHOP_PACKS]}
    return {
        "Setting/language_setting.txt": "cn",
        "Setting/branch_setting.txt": "",
        # the visit-log host; empty so that a desktop game sends nothing unless it is set
        "Setting/visit_log.txt": "",
        "Setting/color_setting.json": dump({"filter": [50, 50, 50, 50]}),
        "Setting/shop_list.json": dump(shop),
        "Heros/hero_remote.json": dump({hid: heroes[hid][6] for hid in ids}),
        "Heros/hero_height.json": dump({hid: heroes[hid][7] for hid in ids}),
    }


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def render():
    """Relative path -> file text of everything this generator owns."""
    files = {}
    for name, table in build_tables().items():
        files["Configs/%s.json" % name] = dump(base_form(table))
        for lang in t.OVERLAY_LANGS:
            overlay = overlay_form(table, lang)
            if overlay:
                files["Configs/i18n/%s_%s.json" % (name, lang)] = dump(overlay)
    files.update(settings())
    return files


def write(out_dir):
    for rel, text in sorted(render().items()):
        path = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def check(res_dir):
    """Names of the files under res_dir that a fresh generation would change or remove."""
    stale = []
    with tempfile.TemporaryDirectory() as tmp:
        write(tmp)
        expected = render()
        for rel in sorted(expected):
            path = os.path.join(res_dir, rel)
            if not os.path.isfile(path) or read_bytes(path) != read_bytes(os.path.join(tmp, rel)):
                stale.append(rel)
        configs = os.path.join(res_dir, "Configs")
        for root, _, names in os.walk(configs):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), res_dir).replace(os.sep, "/")
                if rel not in expected:
                    stale.append(rel + " (not generated)")
    return stale


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="write into this folder instead of resources/")
    ap.add_argument("--check", action="store_true", help="compare resources/ (or --out) with a fresh generation")
    args = ap.parse_args(argv)
    out = os.path.abspath(args.out) if args.out else DEFAULT_OUT
    if args.check:
        stale = check(out)
        for s in stale:
            print("stale: " + s)
        if stale:
            print("run content/tables/generate.py to regenerate", file=sys.stderr)
            return 1
        print("tables are up to date")
        return 0
    write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
