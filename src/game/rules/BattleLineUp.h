#pragma once
// The player's line-up for one kind of battle, as User.battleLineUp stores it: under the kind's
// name, places "1" to "5", each a hero row id or -1 for an empty place. The line-up screen and
// the battle scene read it here, so both see the same heroes in the same places.
#include <array>
#include <cstdint>
#include <memory>

#include "game/rules/ActionOutcome.h"
#include "game/rules/BattleType.h"

namespace data {
class Hero;
class User;
}  // namespace data

class BattleLineUp {
public:
    static constexpr int kPlaces = 5;
    using Heroes = std::array<std::shared_ptr<data::Hero>, kPlaces>;
    using RowIds = std::array<std::int32_t, kPlaces>;  // -1 for an empty place

    // The owned heroes by place index (place "1" is index 0). Read in the stored order:
    // a place that is not a whole number from 1 to 5, -1, and a row id no owned hero has stay
    // empty; a place or a hero met a second time keeps what it got first.
    static Heroes Read(const data::User& user, BattleType type);
    static Heroes Read(BattleType type);  // the current player's
    // Stores the five places for the kind (every place written) and saves the User record.
    static void Save(BattleType type, const RowIds& rowIds);

    // The line-up a battle starts with: refused with the setHeroPosition tip while every place
    // is empty, else stored as Save does, in one commit.
    static ActionOutcome CanField(const RowIds& rowIds);
    static ActionOutcome Field(BattleType type, const RowIds& rowIds);
};
