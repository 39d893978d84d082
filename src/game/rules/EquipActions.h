#pragma once
// What a player does with an equipment piece: puts it on a hero or takes it off, levels it up
// one level or as many as the items pay for at once, and stars it up for spare copies. Each is
// one commit and answers with what it changed or the first check that refused it; the query
// beside each runs the same checks in the same order without acting.
//
// The top level is the highest EquipLevel id, the same for every piece; the row of a level
// names the cost of going on from it, so the top row's cost is never paid. The top star is the
// highest star of the piece's EquipStar rows; the row of a star names the spare pieces the next
// star takes, never the piece itself.
#include <cstdint>
#include <string>

#include "game/rules/ActionOutcome.h"
#include "game/rules/EQUIP_TYPE.h"

namespace data {
class EquipItem;
}

class EquipActions {
public:
    struct WearChange {
        std::int32_t pieceId = 0;
        std::int32_t heroId = 0;
        std::int32_t takenOffId = 0;  // the piece the slot held before, 0 for none
    };
    // Puts piece `pieceId` on hero row `heroId` in `slot`; the piece the hero wears there comes
    // off in the same commit (saved after the new one). Refused, all silently, in this order:
    // no such piece; the piece does not fit the slot; somebody wears it already (a list a frame
    // old must not take it from them); no such hero.
    static Outcome<WearChange> Wear(std::int32_t heroId, EQUIP_TYPE slot, std::int32_t pieceId);
    static ActionOutcome CanWear(std::int32_t heroId, EQUIP_TYPE slot, std::int32_t pieceId);

    struct TakeOffChange {
        std::int32_t pieceId = 0;
        std::int32_t heroId = 0;  // who wore it
    };
    // Takes piece `pieceId` off whoever wears it. Refused, silently, only without such a piece.
    static Outcome<TakeOffChange> TakeOff(std::int32_t pieceId);
    static ActionOutcome CanTakeOff(std::int32_t pieceId);

    struct LevelUpChange {
        std::int32_t levelBefore = 0;
        std::int32_t levelAfter = 0;
        std::string costId;
        std::int32_t costNum = 0;
    };
    // One level for the cost of the present level's row. Refused, in this order: no such piece
    // (silent); at the top level (silent); a negative cost (silent); short of the cost (the
    // shortage tip).
    static Outcome<LevelUpChange> LevelUp(std::int32_t pieceId);
    static ActionOutcome CanLevelUp(std::int32_t pieceId);

    // The one-key offer: walking the level table in its order from the piece's level to below
    // the top level, as many levels as the sum of their costs is affordable, all paid with one
    // item (a level paid with another ends the walk). Without a single level: the present
    // level's cost, and count 0.
    struct Offer {
        std::int32_t count = 0;
        std::string costId;
        std::int32_t costNum = 0;
    };
    static Offer OneKeyOffer(const data::EquipItem& piece);
    // The offer counted now (what the window showed may be stale), bought in one commit.
    // Refused, in this order: no such piece (silent); at the top level (silent); a negative
    // sum (silent); the offer's cost short (the shortage tip: without a single level, that of
    // the present level's cost).
    static Outcome<LevelUpChange> OneKeyLevelUp(std::int32_t pieceId);
    static ActionOutcome CanOneKeyLevelUp(std::int32_t pieceId);

    // The spare pieces the next star may use: the star row's material, never the piece itself.
    static std::int32_t Spares(const data::EquipItem& piece);
    struct StarUpChange {
        std::int32_t starBefore = 0;
        std::int32_t starAfter = 0;
        std::string spentId;  // the kind of the spare pieces removed
        std::int32_t spent = 0;
    };
    // One star for the spare pieces the present star's row names. Refused, in this order: no
    // such piece (silent); at the top star (silent); too few spares (Tips.equipShortage).
    static Outcome<StarUpChange> StarUp(std::int32_t pieceId);
    static ActionOutcome CanStarUp(std::int32_t pieceId);
};
