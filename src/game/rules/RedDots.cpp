/*
 * Decides which hero cards, tabs and buttons carry a red dot, by asking the action queries, timers
 * and counters as they stand at the call. The hero answers share one Spares snapshot: ReadSpares
 * walks the owned pieces once, HeroTab hands the result to Hero for each hero, and Hero hands it
 * on to EquipSlot for each slot. The snapshot holds row ids and ranks, so it must be read again
 * once equipment has changed.
 */
#include "game/rules/RedDots.h"

#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/DailyTasks.h"
#include "game/rules/Achievements.h"
#include "game/rules/EquipActions.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/rules/IdleRewards.h"
#include "game/rules/LessonDungeon.h"
#include "game/rules/MarketActions.h"
#include "game/rules/SummonActions.h"

namespace {

constexpr BattleType kDungeons[] = {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                                    BattleType::BreachLesson};

// Tuples compare from the left, so quality outweighs level and level outweighs star: {3, 1, 0}
// ranks above {2, 50, 5}. This relies on the numeric order of the quality enum.
RedDots::Spares::Rank RankOf(const data::EquipItem& piece) {
    return {static_cast<std::int32_t>(EquipUtils::EquipQualityStringSwitchEnum(piece.equipId)), piece.level, piece.star};
}

}  // namespace

RedDots::Spares RedDots::ReadSpares() {
    Spares spares;
    const auto& infos = Config::inst().equipInfoHash;
    for (const auto& piece : Data::inst().equipItems()) {
        if (piece->heroId != 0) continue;
        const std::int32_t slot = infos[piece->equipId].equipType;
        // The slot indexes arrays of five whose index 0 stays unused, so any other type must be
        // dropped before the writes below.
        if (slot < 1 || slot > 4) continue;
        const Spares::Rank rank = RankOf(*piece);
        // The test for 0 takes the first piece of a slot whatever its rank. After that only a
        // strictly better one replaces it, so of two equals the earlier in the list stays.
        if (spares.best[slot] == 0 || rank > spares.rank[slot]) {
            spares.best[slot] = piece->id;
            spares.rank[slot] = rank;
        }
    }
    return spares;
}

bool RedDots::LevelUp(std::int32_t heroRowId) { return HeroActions::CanLevelUp(heroRowId).done; }
bool RedDots::Evolve(std::int32_t heroRowId) { return HeroActions::CanEvolve(heroRowId).done; }
bool RedDots::WakeUp(std::int32_t heroRowId) { return HeroActions::CanWakeUp(heroRowId).done; }

bool RedDots::EquipSlot(std::int32_t heroRowId, EQUIP_TYPE slot, const Spares& spares) {
    const auto n = static_cast<std::size_t>(slot);
    // A negative slot becomes a huge unsigned number in the cast, so the upper bound catches it
    // too.
    if (n < 1 || n > 4 || spares.best[n] == 0) return false;
    // An equal spare gives no dot: against a worn {3, 10, 1}, a spare {3, 10, 1} is passed over
    // and {3, 11, 0} goes on to CanWear.
    if (const data::EquipItem* worn = EquipUtils::GetEquipItem(heroRowId, slot); worn && !(spares.rank[n] > RankOf(*worn)))
        return false;
    return EquipActions::CanWear(heroRowId, slot, spares.best[n]).done;
}

bool RedDots::Hero(std::int32_t heroRowId, const Spares& spares) {
    if (LevelUp(heroRowId) || Evolve(heroRowId) || WakeUp(heroRowId)) return true;
    for (EQUIP_TYPE slot : {EQUIP_TYPE::ERLMET, EQUIP_TYPE::ARMOUR, EQUIP_TYPE::BELT, EQUIP_TYPE::SHOE})
        if (EquipSlot(heroRowId, slot, spares)) return true;
    return false;
}

bool RedDots::Dungeon(BattleType type) {
    data::User& user = Data::inst().user();
    // While a refill is due the stored count is out of date, so it is not looked at.
    if (LessonDungeon::RefillDue(user)) return true;
    const std::int32_t* left = LessonDungeon::SurplusNum(user, type);
    // A type without a counter comes back as null and shows no dot.
    return left && *left > 0;
}

bool RedDots::FreeRefresh() { return MarketActions::FreeRefreshLeft() && MarketActions::CanRefresh().done; }

bool RedDots::IdleReady() {
    const std::int32_t idle = IdleRewards::IdleTime(GameUtils::NowUtc(), Data::inst().user().onHookReceiveTime,
                                                    Config::inst().constant.MaxbenefitTime);
    return idle >= IdleRewards::kSecondsPerHour;
}

bool RedDots::HeroTab() {
    // Read once for the whole loop, so the piece list is not walked again for every hero and slot.
    const Spares spares = ReadSpares();
    for (const auto& hero : Data::inst().heroes())
        if (Hero(hero->id, spares)) return true;
    return false;
}

bool RedDots::LessonTab() {
    for (BattleType type : kDungeons)
        if (Dungeon(type)) return true;
    return false;
}

bool RedDots::SummonTab() { return SummonActions::FreeNow(SummonType::NorMal) || SummonActions::FreeNow(SummonType::Super); }

RedDots::Tabs RedDots::ReadTabs() {
    // Designated initializers must follow the order in which Tabs declares its fields.
    return Tabs{.adventure = IdleReady(), .hero = HeroTab(), .market = FreeRefresh(), .lesson = LessonTab(), .summon = SummonTab()};
}

bool RedDots::Tasks() { return DailyTasks::AnyToClaim(); }
// The leading :: reaches the global class; without it the name would mean this function.
bool RedDots::Achievements() { return ::Achievements::AnyClaimable(); }
