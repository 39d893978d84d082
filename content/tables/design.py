"""The few numbers the game's tables are made from.

Change a number here, run generate.py, and run balance.py to see what it does to the
progress of a player who plays a few minutes a day (BALANCE.md tells the reasoning).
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
STAR_LEVEL_CAPS = {
    "green": (30, 40, 50, 60, 70, 80),
    "blue": (30, 40, 50, 60, 75, 90),
    "purple": (40, 50, 60, 70, 85, 100),
    "orange": (40, 55, 70, 80, 90, 100),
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


def hero_level_cost(level):
    """(gold, experience cards) to go up from `level`."""
    gold = 60 * 1.075 ** (level - 1) + 20 * (level - 1)
    cards = 2 + 1.06 ** (level - 1) * (level - 1) * 0.6
    return nice(gold), max(1, round(cards))


# Evolve stages: the gate levels; passing a stage adds its bonus.
EVOLVE_LEVELS = tuple(range(10, 100, 10))
FIRST_EVOLVE_LEVEL = EVOLVE_LEVELS[0]


def evolve_bonus(gate):
    """(attack, hp) added once the hero has evolved past `gate`."""
    return round(0.10 * hero_attack(gate)), round(0.10 * hero_hp(gate))


def evolve_cost(gate):
    """(evolve cards, ember crystals) to evolve out of `gate`."""
    k = gate // 10
    return 4 * k + k * k, 2 * k


# ---------------------------------------------------------------- equipment
EQUIP_QUALITY_VALUE = {"green": 1.0, "blue": 1.4, "purple": 2.0, "orange": 2.8}
TOP_EQUIP_LEVEL = 60


def equip_level_bonus(level):
    """(attack, hp) of a piece at `level` before its quality factor."""
    return round(2 + 1.6 * (level - 1) * 1.02 ** level), round(20 + 16 * (level - 1) * 1.02 ** level)


def equip_level_cost(level):
    """Forge stones to go up from `level`."""
    return nice(10 + 4 * (level - 1) * 1.03 ** level)


TOP_EQUIP_STAR = 5
# Star bonus at star 0..5 per quality, as (attack, hp) for attack slots and hp slots alike.
EQUIP_STAR_STEP = {"green": (6, 60), "blue": (10, 100), "purple": (16, 160), "orange": (24, 240)}
EQUIP_STAR_COPIES = (1, 1, 2, 2, 3)  # spare copies paid for star 1..5
# Slots 1 and 2 grow hit points with stars, 3 and 4 attack.
EQUIP_STAR_ATTR = {1: "hp", 2: "hp", 3: "attack", 4: "attack"}
EQUIP_MARKET = {"green": (800, 8), "blue": (2000, 18), "purple": (6000, 45), "orange": (18000, 120)}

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


def monster_values(level):
    """(hp, armor, attack, speed) of an enemy of `level`."""
    hp = round(0.8 * hero_hp(level) * (1 + 0.004 * level))
    attack = round(0.55 * hero_attack(level) * (1 + 0.004 * level))
    armor = round(0.9 * hero_armor(level))
    return hp, armor, attack, 90 + level // 4


# ---------------------------------------------------------------- stages
STAGE_COUNT = 120
STAGES_PER_REGION = 20


def stage_enemies(stage):
    """(number of enemies, enemy level) of a stage."""
    count = min(5, 1 + (stage - 1) // 2)
    level = max(1, round(1 + (stage - 1) * 0.72))
    return count, level


def stage_idle_rates(stage):
    """Per second: (gold, adventurer exp, experience cards, diamonds)."""
    gold = 0.5 * 1.045 ** (stage - 1) + 0.02 * stage
    exp = 0.02 + 0.0025 * stage
    cards = 0.004 + 0.0008 * stage * 1.02 ** stage
    diamonds = 0.0012 + 0.000004 * stage
    return round(gold, 4), round(exp, 4), round(cards, 5), round(diamonds, 6)


def stage_drops(stage):
    """Five (item, count) granted on the first victory; the fifth item varies."""
    gold = nice(200 * 1.045 ** (stage - 1))
    exp = 20 + 6 * stage
    cards = 5 + stage // 2
    diamonds = 30 if stage % 10 == 0 else 10
    fifth = stage % 4
    if fifth == 0:
        extra = (EVOLVE_CARD, 2 + stage // 10)
    elif fifth == 1:
        extra = (FORGE_STONE, 20 + 3 * stage)
    elif fifth == 2:
        extra = (EMBER_CRYSTAL, 1 + stage // 15)
    else:
        extra = None  # a hero's pieces or an equipment piece, chosen by the generator
    return (GOLD, gold), (PLAYER_EXP, exp), (EXP_CARD, cards), (DIAMOND, diamonds), extra


# ---------------------------------------------------------------- dungeons
DUNGEON_LEVELS = 150


def dungeon_enemy_level(kind, level):
    offset = {"resource": 0, "equip": 2, "experience": 0, "breach": 4}[kind]
    return max(1, round(2 + offset + (level - 1) * 0.85))


def dungeon_awards(kind, level):
    """((item, count), (item or drop group, count))."""
    if kind == "resource":
        return (FORGE_STONE, 40 + 12 * level), (GOLD, nice(400 * 1.04 ** level))
    if kind == "experience":
        return (EXP_CARD, 10 + 4 * level), (PLAYER_EXP, 30 + 5 * level)
    if kind == "breach":
        return (EVOLVE_CARD, 3 + level // 3), (EMBER_CRYSTAL, 1 + level // 5)
    # equipment
    group = "1" if level <= 15 else "2" if level <= 30 else "3" if level <= 50 else \
        "4" if level <= 70 else "5" if level <= 100 else "6" if level <= 130 else "7"
    return (GOLD, nice(300 * 1.04 ** level)), (group, 1 + level // 50)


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
