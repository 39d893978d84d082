"""The few numbers the game's tables are made from.

Change a number here, run generate.py, and run tools/play_bot.py on a build to see what it does
to the progress of a player who plays a few minutes a day on the real game (BALANCE.md tells
the reasoning).
"""

QUALITIES = ("green", "blue", "purple", "orange")

# ---------------------------------------------------------------- ids
# 1001-1099 basic items, 2000 + 10 * quality + slot equipment, 3000 + 100 * quality + n heroes.
DIAMOND, GOLD, PLAYER_EXP, EXP_CARD, EVOLVE_CARD, FORGE_STONE, EMBER_CRYSTAL = (
    "1001", "1002", "1003", "1004", "1005", "1006", "1007")

# id: (thingsType, colour, gold price, diamond price, market lot min, lot bound (exclusive; 0 = never sold))
ITEMS = {
    DIAMOND: ("basis", "purple", 0, 0, 0, 0),
    GOLD: ("basis", "green", 0, 0, 0, 0),
    PLAYER_EXP: ("exp", "blue", 0, 0, 0, 0),
    EXP_CARD: ("basis", "green", 60, 0.5, 20, 61),
    EVOLVE_CARD: ("basis", "blue", 400, 3, 3, 11),
    FORGE_STONE: ("basis", "green", 40, 0.3, 20, 81),
    EMBER_CRYSTAL: ("basis", "purple", 900, 6, 2, 7),
}


def equip_id(quality_index, slot):
    """quality_index 1..4, slot 1..4."""
    return str(2000 + 10 * quality_index + slot)


def hero_id(quality_index, n):
    return str(3000 + 100 * quality_index + n)


# ---------------------------------------------------------------- heroes
# (key, quality, type, element, speed, ranged, height in scene units)
HEROES = (
    ("tilly", "green", "warrior", "fire", 96, False, 1.6),
    ("bram", "green", "guardian", "earth", 84, False, 1.9),
    ("wren", "green", "archer", "wind", 108, True, 1.4),
    ("moss", "green", "mage", "earth", 92, True, 1.5),
    ("juniper", "green", "rogue", "wind", 112, False, 1.6),
    ("olwen", "green", "mage", "fire", 94, True, 1.6),
    ("aria", "blue", "warrior", "fire", 102, False, 1.8),
    ("corvin", "blue", "archer", "light", 106, True, 1.8),
    ("maribel", "blue", "mage", "water", 95, True, 1.7),
    ("fennick", "blue", "rogue", "wind", 118, False, 1.5),
    ("greta", "blue", "guardian", "earth", 86, False, 1.9),
    ("rowan", "blue", "archer", "wind", 110, True, 1.8),
    ("selene", "purple", "mage", "water", 100, True, 1.8),
    ("thorne", "purple", "guardian", "earth", 88, False, 2.0),
    ("isolde", "purple", "rogue", "water", 122, False, 1.7),
    ("caspian", "purple", "archer", "wind", 112, True, 1.9),
    ("marigold", "purple", "mage", "light", 98, True, 1.7),
    ("ignis", "orange", "mage", "fire", 104, True, 2.6),
    ("aurelia", "orange", "warrior", "light", 110, False, 2.0),
    ("oakhart", "orange", "guardian", "earth", 80, False, 2.4),
)


def hero_ids():
    """key -> id, numbered within each quality in roster order."""
    ids, counters = {}, {}
    for key, quality, *_ in HEROES:
        q = QUALITIES.index(quality) + 1
        counters[q] = counters.get(q, 0) + 1
        ids[key] = hero_id(q, counters[q])
    return ids


INIT_HERO = "aria"

# Level cap at star 0..5, by quality: the top level of a hero is its last entry.
# Caps stand five levels past an evolve gate, so that a capped hero has always had the chance
# to evolve at the gate below it (a gate equal to the cap cannot be evolved until a star).
STAR_LEVEL_CAPS = {
    "green": (25, 35, 45, 55, 65, 80),
    "blue": (25, 35, 45, 55, 70, 90),
    "purple": (35, 45, 55, 65, 85, 100),
    "orange": (35, 50, 65, 75, 90, 100),
}
# Pieces paid for star 1..5.
STAR_PIECE_COSTS = {
    "green": (10, 15, 20, 30, 40),
    "blue": (10, 20, 30, 40, 50),
    "purple": (15, 25, 35, 50, 70),
    "orange": (20, 30, 45, 60, 80),
}
HERO_DECOMPOSE = 10  # pieces for a summoned hero already owned
TOP_HERO_LEVEL = 100

# Market unit prices of hero pieces by quality: (gold, diamonds, lot min, lot bound).
PIECE_MARKET = {
    "green": (300, 2, 2, 6),
    "blue": (600, 4, 2, 6),
    "purple": (1500, 9, 1, 4),
    "orange": (4000, 20, 1, 3),
}

# ---------------------------------------------------------------- hero values
HERO_GROWTH = 1.042


def hero_attack(level):
    return round(30 * HERO_GROWTH ** (level - 1) + 4 * (level - 1))


def hero_hp(level):
    return round(300 * HERO_GROWTH ** (level - 1) + 40 * (level - 1))


def hero_armor(level):
    return round(20 * HERO_GROWTH ** (level - 1) + 2 * (level - 1))


def early(level):
    """Discount of the first ten levels, so that the first session moves fast."""
    return min(1.0, 0.25 + 0.075 * (level - 1))


def hero_gold_cost(level):
    return 1000 * 1.065 ** (level - 1) * early(level)


def hero_card_cost(level):
    return (2 + 0.5 * (level - 1) * 1.03 ** (level - 1)) * early(level)


def hero_level_cost(level):
    """(gold, experience cards) to go up from `level`."""
    return nice(hero_gold_cost(level)), max(1, round(hero_card_cost(level)))


# Evolve stages: the gate levels; passing a stage adds its bonus.
EVOLVE_LEVELS = tuple(range(10, 100, 10))
FIRST_EVOLVE_LEVEL = EVOLVE_LEVELS[0]


def evolve_bonus(gate):
    """(attack, hp) added once the hero has evolved past `gate`."""
    return round(0.10 * hero_attack(gate)), round(0.10 * hero_hp(gate))


def evolve_cost(gate):
    """(evolve cards, ember crystals) to evolve out of `gate`."""
    k = gate // 10
    return 3 * k + k * k, 1 + 2 * (k - 1)


# ---------------------------------------------------------------- the target curve
# The stage curve is set by two wishes: the team level that a stage asks for, and the day on
# which a once-a-day player should get there. Income is derived from both, so that a day of
# idle time pays for the day's share of levels.


def target_level(stage):
    """Team level (all five) that clears `stage` with the gear a player has by then."""
    return 0.55 * stage + 6 * (1 - 2.718281828 ** (-stage / 12))


def target_day(stage):
    return 0.0038 * stage * stage


def levels_per_day(stage):
    """Levels each of five heroes gains per day while the player stands on `stage`."""
    s = max(stage, 12)
    return 0.55 / (0.0076 * s)


def idle_share(stage):
    """Share of the daily need that idle time pays; drops and dungeons pay the rest. Generous at first."""
    return 0.4 + 0.6 * 2.718281828 ** (-stage / 30)


DROP_SHARE = 0.6  # a first victory pays this many levels of one hero


def daily_need(stage, cost):
    return 5 * levels_per_day(stage) * cost(max(1, round(target_level(stage))))


# ---------------------------------------------------------------- equipment
EQUIP_QUALITY_VALUE = {"green": 1.0, "blue": 1.4, "purple": 2.0, "orange": 2.8}
TOP_EQUIP_LEVEL = 60


def equip_level_bonus(level):
    """(attack, hp) of a piece at `level` before its quality factor."""
    return round(1 + 0.5 * (level - 1) * 1.03 ** level), round(10 + 5 * (level - 1) * 1.03 ** level)


def equip_level_cost(level):
    """Forge stones to go up from `level`."""
    return nice(10 + 6 * (level - 1) * 1.04 ** level)


TOP_EQUIP_STAR = 5
# Star bonus step per quality, as (attack, hp); slots 1 and 2 grow hit points, 3 and 4 attack.
EQUIP_STAR_STEP = {"green": (3, 30), "blue": (5, 50), "purple": (8, 80), "orange": (12, 120)}
EQUIP_STAR_COPIES = (1, 1, 2, 2, 3)  # spare copies paid for star 1..5
EQUIP_STAR_ATTR = {1: "hp", 2: "hp", 3: "attack", 4: "attack"}
EQUIP_MARKET = {"green": (3000, 30), "blue": (9000, 60), "purple": (30000, 150), "orange": (90000, 400)}

# Equipment drop groups: four entries each (the dungeon draws one of four alike).
EQUIP_DROP_GROUPS = {
    "1": ((1, 1), (1, 2), (1, 3), (1, 4)),
    "2": ((2, 1), (1, 2), (2, 3), (1, 4)),
    "3": ((2, 1), (2, 2), (2, 3), (2, 4)),
    "4": ((3, 1), (2, 2), (3, 3), (2, 4)),
    "5": ((3, 1), (3, 2), (3, 3), (3, 4)),
    "6": ((4, 1), (3, 2), (4, 3), (3, 4)),
    "7": ((4, 1), (4, 2), (4, 3), (4, 4)),
}

# ---------------------------------------------------------------- monsters
MONSTER_TOP_LEVEL = 200
MONSTER_HP = 1.15
MONSTER_ATTACK = 0.75


def monster_values(level):
    """(hp, armor, attack, speed) of an enemy of `level`: a hero of that level with its evolve bonus."""
    # the evolve bonus as a ramp, the mean of the heroes' staircase over the last ten levels
    span = range(level - 9, level + 1)
    hp = hero_hp(level) + sum(evolve_bonus(g)[1] for j in span for g in EVOLVE_LEVELS if g < j) / 10
    attack = hero_attack(level) + sum(evolve_bonus(g)[0] for j in span for g in EVOLVE_LEVELS if g < j) / 10
    soft = min(1.0, 0.5 + 0.05 * (level - 1))  # the first enemies are soft, so the first hero wins alone
    return (round(MONSTER_HP * soft * hp), round(0.9 * hero_armor(level)), round(MONSTER_ATTACK * soft * attack),
            90 + level // 4)


# ---------------------------------------------------------------- stages
STAGE_COUNT = 120
STAGES_PER_REGION = 10
# The enemies were drawn in bands of 20 stages before the regions were cut to ten; the bands
# stay, so the balance is the same.
ENEMY_BAND = 20


def stage_enemies(stage):
    """(number of enemies, enemy level) of a stage."""
    count = 1 if stage <= 2 else 2 if stage <= 5 else 3 if stage <= 9 else 4 if stage <= 14 else 5
    return count, max(1, round(target_level(stage)))


def raw_idle_rates(stage):
    gold = idle_share(stage) * daily_need(stage, hero_gold_cost) / 86400
    cards = max(0.0006, idle_share(stage) * daily_need(stage, hero_card_cost) / 86400)
    exp = 0.02 + 0.0025 * stage
    diamonds = 0.0012 + 0.000004 * stage
    return gold, exp, cards, diamonds


def stage_idle_rates(stage):
    """Per second: (gold, adventurer exp, experience cards, diamonds); never less than a stage before."""
    best = [max(r) for r in zip(*(raw_idle_rates(s) for s in range(1, stage + 1)))]
    return round(best[0], 4), round(best[1], 4), round(best[2], 5), round(best[3], 6)


def stage_drops(stage):
    """Five (item, count) granted on the first victory; the fifth item varies."""
    level = max(1, round(target_level(stage)))
    share = DROP_SHARE + 3.0 * max(0, 12 - stage) / 12  # the first stages pay the first session
    gold = nice(share * hero_gold_cost(level))
    exp = 20 + 6 * stage
    cards = max(2, round(share * hero_card_cost(level)))
    diamonds = 30 if stage % 10 == 0 else 10
    fifth = stage % 4
    if fifth == 0:
        extra = (EVOLVE_CARD, 2 + stage // 8)
    elif fifth == 1:
        extra = (FORGE_STONE, nice(2 * equip_level_cost(max(1, level // 2))))
    elif fifth == 2:
        extra = (EMBER_CRYSTAL, 1 + stage // 20)
    else:
        extra = None  # a hero's pieces or an equipment piece, chosen by the generator
    return (GOLD, gold), (PLAYER_EXP, exp), (EXP_CARD, cards), (DIAMOND, diamonds), extra


# ---------------------------------------------------------------- dungeons
DUNGEON_LEVELS = 150


def dungeon_stage(level):
    """The stage whose enemies a dungeon level matches: two levels a day keep pace with the stages."""
    day = (level - 1) / 2
    return max(1, round((day / 0.0038) ** 0.5))


def dungeon_enemy_level(kind, level):
    offset = {"resource": 0, "equip": 1, "experience": 0, "breach": 2}[kind]
    return max(1, round(target_level(dungeon_stage(level))) + offset)


def dungeon_awards(kind, level):
    """((item, count), (item or drop group, count))."""
    lv = max(1, round(target_level(dungeon_stage(level))))
    if kind == "resource":
        return (FORGE_STONE, nice(3 * equip_level_cost(max(1, lv // 2 + 1)))), (GOLD, nice(0.4 * hero_gold_cost(lv)))
    if kind == "experience":
        return (EXP_CARD, max(2, round(0.6 * hero_card_cost(lv)))), (PLAYER_EXP, 30 + 5 * level)
    if kind == "breach":
        cards, crystals = evolve_cost(max(10, lv // 10 * 10))
        return (EVOLVE_CARD, max(2, round(0.6 * cards))), (EMBER_CRYSTAL, max(1, round(0.6 * crystals)))
    # equipment
    group = "1" if level <= 15 else "2" if level <= 30 else "3" if level <= 50 else \
        "4" if level <= 70 else "5" if level <= 100 else "6" if level <= 130 else "7"
    return (GOLD, nice(0.25 * hero_gold_cost(lv))), (group, 1 + level // 50)


# ---------------------------------------------------------------- player levels
PLAYER_TOP_LEVEL = 60


def player_level_cost(level):
    if level == 1:
        return 0
    return round(40 * (level - 1) ** 1.6)


# ---------------------------------------------------------------- summons and constants
# Summon weights by quality (normal, advanced), shared by the heroes of a quality.
SUMMON_WEIGHTS = {"green": (300, 120), "blue": (140, 110), "purple": (30, 60), "orange": (6, 25)}

CONSTANT = {
    "dungeonFreeTimes": 2,
    "normalSummonFreeTime": 4 * 3600,
    "HighSummonFreeTime": 22 * 3600,
    "oneNormalSummonCost": 60,
    "tenNormalSummonCost": 540,
    "oneHighSummonCost": 200,
    "tenHighSummonCost": 1800,
    "herodecompose": HERO_DECOMPOSE,
    "firstEvolveLevel": FIRST_EVOLVE_LEVEL,
    "attackFightParm": 5,
    "hpFightParm": 1,
    "armorFightParm": 3,
    "MaxbenefitTime": 24,
    # Advanced draws in a row without an orange hero after which the next card is orange.
    "superSummonPity": 60,
}

DUNGEON_BUY_PRICE = 30
DUNGEON_BUY_ROWS = 5

# Diamond packs: (id, diamonds, price text).
SHOP_PACKS = (
    ("pack60", 60, "$0.99"),
    ("pack300", 300, "$4.99"),
    ("pack680", 680, "$9.99"),
    ("pack1280", 1280, "$19.99"),
    ("pack1980", 1980, "$29.99"),
    ("pack3280", 3280, "$49.99"),
    ("pack6480", 6480, "$99.99"),
    ("pack12960", 12960, "$199.99"),
)
SHOP_ID_PREFIX = "com.emberline.idle"


def nice(x):
    """Round a cost to two significant digits so that players read it at a glance."""
    x = float(x)
    if x < 100:
        return max(1, int(round(x)))
    digits = len(str(int(x))) - 2
    step = 10 ** digits
    return int(round(x / step) * step)

# ---------------------------------------------------------------- the progress check
# tools/play_bot.py plays the real game; its --check (the test suite's shortened run) fails when
# the once-a-day player has a day without a new stage or dungeon level, or a stage holds it
# longer than wall_days days, or when a player who looks in every hour has won fewer than
# first_day_stages stages after the first day.
# ---------------------------------------------------------------- daily tasks
# id: (kind, target, activity points, ((item, num), ...)); kinds are what DailyTasks counts.
DAILY_TASKS = {
    "1": ("collectIdle", 2, 20, ((GOLD, 1500), (EXP_CARD, 10))),
    "2": ("winStage", 3, 20, ((DIAMOND, 10), (GOLD, 1000))),
    "3": ("summon", 1, 15, ((GOLD, 1500),)),
    "4": ("levelUpHero", 3, 15, ((EXP_CARD, 15),)),
    "5": ("playDungeon", 1, 15, ((FORGE_STONE, 20),)),
    "6": ("buyMarket", 1, 15, ((DIAMOND, 10),)),
}
# threshold of activity points: rewards of its chest
DAILY_CHESTS = {
    30: ((DIAMOND, 20), (GOLD, 2000)),
    60: ((DIAMOND, 30), (EVOLVE_CARD, 2)),
    100: ((DIAMOND, 50), (EMBER_CRYSTAL, 2)),
}

PROGRESS_CHECK = {
    "check_days": 20,
    "wall_days": 2,
    "first_day_stages": 11,
}


# ---------------------------------------------------------------- achievements
# Lifetime milestones: (kind, target, rewards as (thing, number) pairs). Ids and the order shown
# follow this list; a kind's milestones go from near to far.
ACHIEVEMENTS = (
    ("stagesCleared", 3, ((DIAMOND, 30), (GOLD, 500))),
    ("stagesCleared", 10, ((DIAMOND, 60), (GOLD, 2000))),
    ("stagesCleared", 25, ((DIAMOND, 120), (EVOLVE_CARD, 3))),
    ("stagesCleared", 50, ((DIAMOND, 200), (EVOLVE_CARD, 6))),
    ("heroesOwned", 3, ((DIAMOND, 30), (EXP_CARD, 5))),
    ("heroesOwned", 8, ((DIAMOND, 80), (EXP_CARD, 15))),
    ("heroesOwned", 15, ((DIAMOND, 150), (EXP_CARD, 30))),
    ("topHeroOwned", 1, ((DIAMOND, 100),)),
    ("playerLevel", 5, ((DIAMOND, 40), (GOLD, 1000))),
    ("playerLevel", 15, ((DIAMOND, 100), (GOLD, 5000))),
    ("playerLevel", 30, ((DIAMOND, 200), (GOLD, 15000))),
    ("dungeonLevels", 5, ((DIAMOND, 50), (FORGE_STONE, 10))),
    ("dungeonLevels", 20, ((DIAMOND, 120), (FORGE_STONE, 30))),
    ("power", 2000, ((DIAMOND, 50), (GOLD, 2000))),
    ("power", 10000, ((DIAMOND, 120), (GOLD, 8000))),
    ("summons", 10, ((DIAMOND, 50),)),
    ("summons", 50, ((DIAMOND, 150),)),
    ("daysPlayed", 2, ((DIAMOND, 50),)),
    ("daysPlayed", 7, ((DIAMOND, 150), (EVOLVE_CARD, 3))),
)
