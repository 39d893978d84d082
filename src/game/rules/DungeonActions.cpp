/*
 * Sells one extra dungeon challenge for diamonds. The purchase repeats the query's checks, then
 * raises the remaining count in the User record and spends the price, relying on the spending call
 * to save both. The event is published before the commit is finished.
 */
#include "game/rules/DungeonActions.h"
#include "game/rules/ActionEvents.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonDungeon.h"

namespace {
const std::string kDiamond = std::to_string(GameUtils::DIAMOND);
}  // namespace

ActionOutcome DungeonActions::CanBuyAttempts(BattleType type) {
    if (!LessonDungeon::IsDungeon(type)) return ActionOutcome::Refused();
    if (auto shortage = GameUtils::Shortage(kDiamond, LessonDungeon::kChallengePrice))
        return ActionOutcome::Refused(*shortage);
    return ActionOutcome::Done();
}

Outcome<DungeonActions::Bought> DungeonActions::BuyAttempts(BattleType type) {
    if (ActionOutcome can = CanBuyAttempts(type); !can) return Outcome<Bought>::Refused(can.refusal);
    ActionCommit commit;
    data::User& user = Data::inst().user();
    // Dereferenced without a test because CanBuyAttempts has already refused kinds that are not
    // dungeons.
    std::int32_t& surplus = *LessonDungeon::SurplusNum(user, type);
    // Must come before the spending below: that call does the saving, and a count raised after it
    // would not be in the saved record.
    ++surplus;
    GameUtils::ExpendThingsItem(kDiamond, LessonDungeon::kChallengePrice);  // saves the record
    ActionEvents::Publish({ActionKind::DungeonAttemptsBought, 1, std::to_string(static_cast<int>(type))});
    return commit.Finish(Outcome<Bought>::Done({surplus}));
}
