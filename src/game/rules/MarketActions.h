#pragma once
// The market: eight lots, each sold once for gold or for diamonds, and a refresh that replaces
// all eight. Five refreshes are free; a used one comes back two hours after the running period
// began, one a second at most; with none left a refresh costs diamonds. Every draw comes from
// the engine's one seeded generator, so a seed replays a market.
//
// A purchase (price, goods, sold mark) and a refresh (diamonds, MarketInfo, the eight new lots)
// are each one commit of the store.
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/ActionOutcome.h"
#include "game/rules/GetThingItem.h"

namespace config {
class Thing;
}
namespace data {
class MarketItem;
}

class MarketActions {
public:
    static constexpr std::int32_t TOTAL_REFRESH_TIME = 5;
    static constexpr std::int32_t REFRESH_TIME_RECOVER = 7200;
    static constexpr std::int32_t REFRESH_DIAMOND = 30;
    static constexpr std::int32_t SLOT_COUNT = 8;

    // The items on offer by quality, green, blue, purple, orange, each in table order.
    using Groups = std::array<std::vector<const config::Thing*>, 4>;
    // Chance in percent of each group: 50, 30, 15, 5.
    static constexpr std::array<int, 4> QUALITY_WEIGHT{50, 30, 15, 5};

    static Groups GetGroups();
    // A quality group by the 50/30/15/5 draw; a drawn group without items is drawn again from
    // the groups that have some (`redrawn` then set). -1 when every group is empty.
    static int DrawGroup(const Groups& groups, bool* redrawn = nullptr);
    // Fills `slot` with a lot of a random item of `group`, priced in gold or diamonds.
    static void RandomLot(const std::vector<const config::Thing*>& group, data::MarketItem& slot);

    // Replaces the goods with eight new lots and counts a used free refresh (the very first
    // stock uses none). Refused silently, the goods left as they are, when no item of the four
    // qualities has a market lot.
    static ActionOutcome Restock();
    // Gives one used free refresh back when its period is over at `now`; true when it did.
    static bool RecoverRefresh(std::int64_t now);
    // A free refresh is left: the next refresh costs nothing.
    static bool FreeRefreshLeft();

    struct Bought {
        std::int32_t rowId = 0;
        std::vector<GetThingItem> things;  // for the reward window
    };
    // Refused, in this order: no lot of that row (silently); the lot is sold (silently); the
    // player cannot pay its price (the gold or diamond shortage tip).
    static ActionOutcome CanBuy(std::int32_t rowId);
    static Outcome<Bought> Buy(std::int32_t rowId);

    struct Refreshed {
        bool paid = false;         // diamonds were spent: no free refresh was left
        std::int32_t refreshNum = 0;  // free refreshes used after it
    };
    // A free refresh while one is left, else one for REFRESH_DIAMOND diamonds. Refused, in this
    // order: too few diamonds for a paid one (the shortage tip); no goods to draw (silently, and
    // no diamonds are taken).
    static ActionOutcome CanRefresh();
    static Outcome<Refreshed> Refresh();
};
