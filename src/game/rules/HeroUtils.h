#pragma once
// Fighting values of owned heroes (level, evolve level and worn equipment) and of monsters (by
// level), their power, and new heroes for the roster.
#include <cstdint>
#include <string_view>

#include "game/rules/AttrType.h"

class HeroUtils {
public:
    // Values of the owned hero with row id `id`; -1 when there is no such hero.
    static std::int32_t GetHeroHp(std::int32_t id);
    static std::int32_t GetHeroAttack(std::int32_t id);
    static std::int32_t GetHeroArmor(std::int32_t id);
    static std::int32_t GetHeroSpeed(std::string_view heroId);

    static std::int32_t GetMonsterHp(std::int32_t monsterLevel);
    static std::int32_t GetMonsterAttack(std::int32_t monsterLevel);
    static std::int32_t GetMonsterArmor(std::int32_t monsterLevel);
    static std::int32_t GetMonsterSpeed(std::int32_t monsterLevel);

    // The level cap of a hero type: the highest level of its wake-up rows, 0 without any.
    static std::int32_t GetHeroMaxLevel(std::string_view heroId);
    // Adds a new hero (star 0, level 1, the first evolve level); owning one already is not checked.
    static void AddHero(std::string_view heroId);

    // The damage of one blow of strength `attack` on a defender of armour `armor` and level
    // `level`: attack * (1 - A / (A + L * kArmorPerLevel + kArmorBase)), never below 0. Armour
    // never blocks a blow fully; an armour of L * 150 + 800 halves it. The balance script
    // (content/tables/balance.py) reads these two constants from here.
    static constexpr std::int32_t kArmorPerLevel = 150;
    static constexpr float kArmorBase = 800.0f;
    static float Damage(float attack, std::int32_t armor, std::int32_t level);

    static std::int32_t GetHeroPower(std::int32_t id);
    static std::int32_t GetEnemyPower(std::string_view enemyLevel);
    static bool isExistHeroId(std::string_view heroId);

private:
    enum class Growth { Hp, Attack };
    static std::int32_t GetHeroGrowth(std::int32_t id, Growth growth);
    static std::int32_t GetMonsterAttr(std::int32_t monsterLevel, AttrType type);
};
