#include "game/rules/HeroUtils.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/EquipUtils.h"

namespace {

// 32-bit arithmetic that wraps like the figures' integers rather than overflowing.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::int32_t Power(std::int64_t attack, std::int64_t armor, std::int64_t hp) {
    const config::Constant& c = Config::inst().constant;
    // Three 32-bit by 32-bit products can pass 2^63 together: summed as unsigned 64-bit, which
    // wraps, and the low 32 bits are the same as those of the exact sum.
    const auto term = [](std::int64_t value, std::int32_t parm) {
        return static_cast<std::uint64_t>(value) * static_cast<std::uint64_t>(static_cast<std::int64_t>(parm));
    };
    return Wrap(static_cast<std::int64_t>(term(attack, c.attackFightParm) + term(armor, c.armorFightParm) +
                                          term(hp, c.hpFightParm)));
}

}  // namespace

std::int32_t HeroUtils::GetHeroGrowth(std::int32_t id, Growth growth) {
    const data::Hero* hero = Data::inst().heroes().Find(id);
    // -1 marks an unknown row id, so callers must test for it before they calculate with the
    // result.
    if (hero == nullptr) return -1;
    const Config& config = Config::inst();
    const bool hp = growth == Growth::Hp;

    const config::HeroLevel& level = config.heroLevelHash[std::to_string(hero->level)];
    std::int64_t value = hp ? level.hp : level.attack;
    // Every evolve step below the hero's own is a bonus it has earned.
    for (const auto& evolve : config.heroEvolveHash.Values()) {
        // The comparison is strict: a hero at evolve level 3 has the bonuses of the rows below 3,
        // and row 3 itself counts only once the hero moves past it.
        if (evolve.level < hero->evolveLevel) value += hp ? evolve.hp : evolve.attack;
    }
    // Each slot adds at most one piece, and an empty slot adds nothing. A new equipment slot must
    // be listed here, or its pieces won't count.
    for (const EQUIP_TYPE slot : {EQUIP_TYPE::ERLMET, EQUIP_TYPE::ARMOUR, EQUIP_TYPE::BELT, EQUIP_TYPE::SHOE}) {
        const data::EquipItem* piece = EquipUtils::GetEquipItem(id, slot);
        // The piece's own value, as its card shows it; the sum wraps as one 32-bit value.
        if (piece != nullptr) value += hp ? EquipUtils::GetEquipHp(*piece) : EquipUtils::GetEquipAttack(*piece);
    }
    return Wrap(value);
}

std::int32_t HeroUtils::GetHeroHp(std::int32_t id) { return GetHeroGrowth(id, Growth::Hp); }

std::int32_t HeroUtils::GetHeroAttack(std::int32_t id) { return GetHeroGrowth(id, Growth::Attack); }

std::int32_t HeroUtils::GetHeroArmor(std::int32_t id) {
    const data::Hero* hero = Data::inst().heroes().Find(id);
    if (hero == nullptr) return -1;
    return Config::inst().heroLevelHash[std::to_string(hero->level)].armor;
}

// Takes the hero's type id, not the row id used by the methods above, so heroes of one type are
// equally fast at every level.
std::int32_t HeroUtils::GetHeroSpeed(std::string_view heroId) { return Config::inst().heroHash[heroId].speed; }

std::int32_t HeroUtils::GetMonsterAttr(std::int32_t monsterLevel, AttrType type) {
    const config::Monster& monster = Config::inst().monsterHash[std::to_string(monsterLevel)];
    switch (type) {
        case AttrType::Attack: return monster.attack;
        case AttrType::Armor: return monster.armor;
        case AttrType::Hp: return monster.hp;
        case AttrType::Speed: return monster.speed;
    }
    // Reached only by a type outside the four cases.
    return 0;
}

std::int32_t HeroUtils::GetMonsterHp(std::int32_t monsterLevel) { return GetMonsterAttr(monsterLevel, AttrType::Hp); }

std::int32_t HeroUtils::GetMonsterAttack(std::int32_t monsterLevel) {
    return GetMonsterAttr(monsterLevel, AttrType::Attack);
}

std::int32_t HeroUtils::GetMonsterArmor(std::int32_t monsterLevel) {
    return GetMonsterAttr(monsterLevel, AttrType::Armor);
}

std::int32_t HeroUtils::GetMonsterSpeed(std::int32_t monsterLevel) {
    return GetMonsterAttr(monsterLevel, AttrType::Speed);
}

std::int32_t HeroUtils::GetHeroMaxLevel(std::string_view heroId) {
    std::int32_t max = 0;
    // Goes by the largest level, so the order of the rows doesn't matter.
    for (const auto& row : Config::inst().heroWakeUpHashList[heroId]) max = std::max(max, row.level);
    return max;
}

void HeroUtils::AddHero(std::string_view heroId) {
    // The account is chosen before the row takes its id from that account's sequence.
    auto& heroes = Data::inst().heroes();
    auto hero = std::make_shared<data::Hero>();
    hero->heroId = std::string(heroId);
    hero->star = 0;
    hero->level = 1;
    // Growth counts only rows below this level, so the row of the first evolve level gives a new
    // hero nothing yet.
    hero->evolveLevel = Config::inst().constant.firstEvolveLevel;
    hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
    heroes.Add(hero);
}

// The id must belong to an owned hero. For an unknown one all three values are -1, and the result
// is a weighted sum of those rather than a clear error value.
std::int32_t HeroUtils::GetHeroPower(std::int32_t id) {
    return Power(GetHeroAttack(id), GetHeroArmor(id), GetHeroHp(id));
}

std::int32_t HeroUtils::GetEnemyPower(std::string_view enemyLevel) {
    const config::Monster& monster = Config::inst().monsterHash[enemyLevel];
    return Power(monster.attack, monster.armor, monster.hp);
}

// Compares type ids, so it tells whether at least one hero of this type is owned, not which row it
// is.
bool HeroUtils::isExistHeroId(std::string_view heroId) {
    const auto& heroes = Data::inst().heroes();
    return std::any_of(heroes.begin(), heroes.end(), [&](const auto& hero) { return hero->heroId == heroId; });
}

float HeroUtils::Damage(float attack, std::int32_t armor, std::int32_t level) {
    // L * 150 is an integer product, 64-bit so that no 32-bit level overflows it (levels from
    // 14,316,558 up would in 32 bits); the rest is single precision, added as (A + L * 150) + 800.
    const std::int64_t levelPart = static_cast<std::int64_t>(level) * kArmorPerLevel;
    const float a = static_cast<float>(armor);
    const float damage = (1.0f - a / ((a + static_cast<float>(levelPart)) + kArmorBase)) * attack;
    return damage > 0.0f ? damage : 0.0f;  // also turns a NaN from broken tables into 0
}
