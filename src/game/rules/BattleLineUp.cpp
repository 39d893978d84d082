/*
 * Translates between the line-up kept in the User record, where places are text keys and heroes
 * are row ids, and the fixed array of hero pointers that callers use. Reading resolves the ids
 * against the heroes owned at that moment, so the result is a snapshot and the stored map is left
 * alone. Starting a battle runs the check first, then saves and publishes the event between
 * opening and finishing one commit.
 */
#include "game/rules/BattleLineUp.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Text.h"
#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/Hero.h"
#include "game/data/User.h"
#include "game/rules/ActionCommit.h"

BattleLineUp::Heroes BattleLineUp::Read(const data::User& user, BattleType type) {
    Heroes heroes{};
    const auto lineUp = user.battleLineUp.find(std::string(BattleTypeName(type)));
    if (lineUp == user.battleLineUp.end()) return heroes;
    auto owned = [](std::int32_t rowId) -> std::shared_ptr<data::Hero> {
        for (const auto& hero : Data::inst().heroes())
            if (hero->id == rowId) return hero;
        return nullptr;
    };
    for (const auto& [place, rowId] : lineUp->second) {
        if (rowId == -1) continue;
        const auto slot = engine::text::ParseInt(place);
        if (!slot || *slot < 1 || *slot > kPlaces) continue;
        auto& cell = heroes[static_cast<size_t>(*slot - 1)];
        // An id nobody owns leaves the cell null, so a later key for the same place may still fill
        // it; only a hero actually found blocks the place.
        if (cell) continue;
        const std::int32_t id = rowId;  // a lambda may not capture a structured binding on clang 14
        const bool placed = std::any_of(heroes.begin(), heroes.end(), [id](const auto& h) { return h && h->id == id; });
        if (placed) continue;
        cell = owned(rowId);
    }
    return heroes;
}

BattleLineUp::Heroes BattleLineUp::Read(BattleType type) { return Read(Data::inst().user(), type); }

void BattleLineUp::Save(BattleType type, const RowIds& rowIds) {
    std::map<std::string, std::int32_t> places;
    // Keys count from 1 while the array counts from 0: {7, -1, ...} is stored as "1" = 7, "2" =
    // -1. The new map replaces the old one whole, so stray keys from earlier data go away.
    for (size_t i = 0; i < rowIds.size(); ++i) places[std::to_string(i + 1)] = rowIds[i];
    data::User& user = Data::inst().user();
    user.battleLineUp[std::string(BattleTypeName(type))] = std::move(places);
    user.Save();
}

ActionOutcome BattleLineUp::CanField(const RowIds& rowIds) {
    if (std::all_of(rowIds.begin(), rowIds.end(), [](std::int32_t id) { return id == -1; }))
        return ActionOutcome::Refused(Config::inst().tips.setHeroPosition);
    return ActionOutcome::Done();
}

ActionOutcome BattleLineUp::Field(BattleType type, const RowIds& rowIds) {
    if (ActionOutcome can = CanField(rowIds); !can) return can;
    // Opened only after the check has passed, so a refusal returns without starting a commit.
    ActionCommit commit;
    Save(type, rowIds);
    ActionEvents::Publish({ActionKind::BattleStarted, 1, std::to_string(static_cast<int>(type))});
    return commit.Finish(ActionOutcome::Done());
}
