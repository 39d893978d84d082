/*
 * Puts equipment on and off heroes and raises its level and star. Wearing, levelling and starring
 * are each worked out first as a plan, which holds the piece and the price or carries the refusal;
 * the Can query and the action build the same plan, so they agree. Only a valid plan opens a
 * commit, within which costs are taken, pieces changed and saved, and the event published. Single
 * and one-key level-ups differ only in their plan and share the buying step.
 */
#include "game/rules/EquipActions.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/EquipItem.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"

namespace {

// The row for a level holds the price of leaving it: the row "3" pays for going from 3 to 4.
const config::EquipLevel& LevelRow(std::int32_t level) { return Config::inst().equipLevelHash[std::to_string(level)]; }

// Why `num` of a thing cannot be spent, as ExpendThingsItem would refuse it: a negative amount
// quietly, a shortage with its tip.
std::optional<Refusal> Unspendable(const std::string& thingId, std::int32_t num) {
    if (num < 0) return Refusal{};
    return GameUtils::Shortage(thingId, num);
}

struct WearPlan {
    std::shared_ptr<data::EquipItem> piece;
};

// What a level-up will buy: count levels for costNum of one thing, costNum being the total for all
// of them and not the price per level.
struct LevelUpPlan {
    std::shared_ptr<data::EquipItem> piece;
    std::int32_t count = 0;
    std::string costId;
    std::int32_t costNum = 0;
};

// The star row is held by value, so the plan keeps its own price while pieces are removed and the
// star changes.
struct StarUpPlan {
    std::shared_ptr<data::EquipItem> piece;
    config::EquipStar row;
};

// Checks that the piece exists, fits the slot, is unworn and that the hero is owned. All refusals
// are silent.
Outcome<WearPlan> PlanWear(std::int32_t heroId, EQUIP_TYPE slot, std::int32_t pieceId) {
    using O = Outcome<WearPlan>;
    auto piece = EquipUtils::GetEquipById(pieceId);
    if (!piece) return O::Refused();
    if (Config::inst().equipInfoHash[piece->equipId].equipType != static_cast<std::int32_t>(slot)) return O::Refused();
    // A heroId of 0 means nobody wears the piece. A worn one is refused even for the hero already
    // wearing it; it has to be taken off first.
    if (piece->heroId != 0) return O::Refused();
    if (!Data::inst().heroes().Find(heroId)) {
        LogUtils::E("EquipActions: no hero {0} to dress", {heroId});
        return O::Refused();
    }
    return O::Done({std::move(piece)});
}

// The piece, refused without one or at the top level.
Outcome<LevelUpPlan> PieceBelowTopLevel(std::int32_t pieceId) {
    using O = Outcome<LevelUpPlan>;
    auto piece = EquipUtils::GetEquipById(pieceId);
    if (!piece) return O::Refused();
    if (piece->level >= EquipUtils::GetEquipMaxLevel()) {
        LogUtils::D("EquipActions: piece {0} is at the top level", {piece->id});
        return O::Refused();
    }
    LevelUpPlan plan;
    plan.piece = std::move(piece);
    return O::Done(std::move(plan));
}

// Prices exactly one level from the row of the piece's present level, then checks that the price
// can be paid.
Outcome<LevelUpPlan> PlanLevelUp(std::int32_t pieceId) {
    Outcome<LevelUpPlan> plan = PieceBelowTopLevel(pieceId);
    if (!plan) return plan;
    LevelUpPlan& p = plan.change;
    const config::EquipLevel& row = LevelRow(p.piece->level);
    p.count = 1;
    p.costId = row.costID;
    p.costNum = row.num;
    if (auto why = Unspendable(p.costId, p.costNum)) return Outcome<LevelUpPlan>::Refused(std::move(*why));
    return plan;
}

// Takes count and price from OneKeyOffer. When not even one level is affordable the offer still
// names the next level's price, so the check below refuses with the shortage tip for that item.
Outcome<LevelUpPlan> PlanOneKeyLevelUp(std::int32_t pieceId) {
    Outcome<LevelUpPlan> plan = PieceBelowTopLevel(pieceId);
    if (!plan) return plan;
    LevelUpPlan& p = plan.change;
    EquipActions::Offer offer = EquipActions::OneKeyOffer(*p.piece);
    p.count = offer.count;
    p.costId = std::move(offer.costId);
    p.costNum = offer.costNum;
    if (auto why = Unspendable(p.costId, p.costNum)) return Outcome<LevelUpPlan>::Refused(std::move(*why));
    return plan;
}

// Carries out either kind of level-up plan; a refused plan passes its refusal on and changes
// nothing.
Outcome<EquipActions::LevelUpChange> BuyLevels(const Outcome<LevelUpPlan>& plan) {
    if (!plan) return Outcome<EquipActions::LevelUpChange>::Refused(plan.refusal);
    const LevelUpPlan& p = plan.change;
    data::EquipItem& piece = *p.piece;
    // Filled before the piece is raised, since it needs the old level: level 3 with a count of 2
    // reports 3 and 5.
    EquipActions::LevelUpChange change{piece.level, piece.level + p.count, p.costId, p.costNum};
    ActionCommit commit;
    {
        // The cost and the level are one commit.
        GameUtils::ExpendThingsItem(p.costId, p.costNum);
        piece.level += p.count;
        piece.Save();
    }
    ActionEvents::Publish({ActionKind::EquipLevelUp});
    return commit.Finish(Outcome<EquipActions::LevelUpChange>::Done(std::move(change)));
}

Outcome<StarUpPlan> PlanStarUp(std::int32_t pieceId) {
    using O = Outcome<StarUpPlan>;
    auto piece = EquipUtils::GetEquipById(pieceId);
    if (!piece) return O::Refused();
    if (piece->star >= EquipUtils::GetEquipMaxStar(piece->equipId)) {
        LogUtils::D("EquipActions: piece {0} is at the top star", {piece->id});
        return O::Refused();
    }
    // The present star is the position in the piece's list of star rows, so a piece at star 2 pays
    // by the row at index 2. The top-star test above comes first so that a finished piece is not
    // priced.
    StarUpPlan plan{piece, Config::inst().equipStarHashList[piece->equipId][piece->star]};
    if (EquipActions::Spares(*piece) < plan.row.num) return O::Refused(Config::inst().tips.equipShortage);
    return O::Done(std::move(plan));
}

}  // namespace

// Returning the plan as its base type keeps done and the refusal and drops the planned piece,
// which a query does not need.
ActionOutcome EquipActions::CanWear(std::int32_t heroId, EQUIP_TYPE slot, std::int32_t pieceId) {
    return PlanWear(heroId, slot, pieceId);
}

Outcome<EquipActions::WearChange> EquipActions::Wear(std::int32_t heroId, EQUIP_TYPE slot, std::int32_t pieceId) {
    const Outcome<WearPlan> plan = PlanWear(heroId, slot, pieceId);
    if (!plan) return Outcome<WearChange>::Refused(plan.refusal);
    data::EquipItem& piece = *plan.change.piece;
    // Found before the new piece goes on, which would be found in its place.
    data::EquipItem* old = EquipUtils::GetEquipItem(heroId, slot);
    // The last value is the id of the piece being replaced, or 0 when the slot was empty.
    WearChange change{piece.id, heroId, old && old != &piece ? old->id : 0};
    ActionCommit commit;
    {
        // Both records in one commit: a crash never leaves two pieces in one slot.
        piece.heroId = heroId;
        piece.Save();
        if (old && old != &piece) {
            old->heroId = 0;
            old->Save();
        }
    }
    ActionEvents::Publish({ActionKind::EquipWorn});
    return commit.Finish(Outcome<WearChange>::Done(change));
}

ActionOutcome EquipActions::CanTakeOff(std::int32_t pieceId) {
    return EquipUtils::GetEquipById(pieceId) ? ActionOutcome::Done() : ActionOutcome::Refused();
}

Outcome<EquipActions::TakeOffChange> EquipActions::TakeOff(std::int32_t pieceId) {
    const auto piece = EquipUtils::GetEquipById(pieceId);
    if (!piece) return Outcome<TakeOffChange>::Refused();
    // The wearer is noted before heroId is cleared, or the change would report 0. A piece nobody
    // wears is accepted too and reports 0 as its hero.
    TakeOffChange change{piece->id, piece->heroId};
    ActionCommit commit;
    piece->heroId = 0;
    piece->Save();
    return commit.Finish(Outcome<TakeOffChange>::Done(change));
}

ActionOutcome EquipActions::CanLevelUp(std::int32_t pieceId) { return PlanLevelUp(pieceId); }

Outcome<EquipActions::LevelUpChange> EquipActions::LevelUp(std::int32_t pieceId) { return BuyLevels(PlanLevelUp(pieceId)); }

// Adds up levels from the piece's present one for as long as the running total can be paid. At
// level 3 with prices 100, 150 and 200 of one item and 300 owned, the totals 100 and 250 pass and
// 450 does not, so the offer is 2 levels for 250. The walk takes the rows in table order, so they
// need to stand in rising level order.
EquipActions::Offer EquipActions::OneKeyOffer(const data::EquipItem& piece) {
    Offer offer;
    const std::int32_t top = EquipUtils::GetEquipMaxLevel();
    for (const config::EquipLevel& row : Config::inst().equipLevelHash.Values()) {
        // The top level's row names what would lead past the top: never counted.
        if (row.id < piece.level || row.id >= top) continue;
        // One item is summed and spent: a level paid with another item ends the offer.
        if (offer.count > 0 && row.costID != offer.costId) break;
        offer.costId = row.costID;
        // Tests the whole sum so far plus this row, not the row alone, because everything is spent
        // in one go.
        if (!GameUtils::isEnoughThingItem(row.costID, offer.costNum + row.num, false)) break;
        ++offer.count;
        offer.costNum += row.num;
    }
    if (offer.count > 0) return offer;
    // Nothing was affordable: the offer keeps count 0 but shows the price of the next level, for
    // display and for the shortage tip.
    const config::EquipLevel& cur = LevelRow(piece.level);
    offer.costId = cur.costID;
    offer.costNum = cur.num;
    return offer;
}

ActionOutcome EquipActions::CanOneKeyLevelUp(std::int32_t pieceId) { return PlanOneKeyLevelUp(pieceId); }

Outcome<EquipActions::LevelUpChange> EquipActions::OneKeyLevelUp(std::int32_t pieceId) {
    return BuyLevels(PlanOneKeyLevelUp(pieceId));
}

// Counts the owned pieces that the next star would use up. The item comes from the star row's
// costID, and the piece's own id is passed along so that it is not counted as its own material.
std::int32_t EquipActions::Spares(const data::EquipItem& piece) {
    const config::EquipStar& row = Config::inst().equipStarHashList[piece.equipId][piece.star];
    return EquipUtils::GetEquipCount(row.costID, piece.id);
}

ActionOutcome EquipActions::CanStarUp(std::int32_t pieceId) { return PlanStarUp(pieceId); }

Outcome<EquipActions::StarUpChange> EquipActions::StarUp(std::int32_t pieceId) {
    const Outcome<StarUpPlan> plan = PlanStarUp(pieceId);
    if (!plan) return Outcome<StarUpChange>::Refused(plan.refusal);
    data::EquipItem& piece = *plan.change.piece;
    const config::EquipStar& row = plan.change.row;
    // Taken before the star is raised, so it holds the old and the new star. A negative number in
    // the row is reported as 0 copies used.
    StarUpChange change{piece.star, piece.star + 1, row.costID, std::max(0, row.num)};
    ActionCommit commit;
    {
        // The copies go and the star comes in one commit; the piece itself is never a copy.
        EquipUtils::RemoveEquipWitnEquipId(row.costID, row.num, piece.id);
        piece.star += 1;
        piece.Save();
    }
    ActionEvents::Publish({ActionKind::EquipStarUp});
    return commit.Finish(Outcome<StarUpChange>::Done(std::move(change)));
}
