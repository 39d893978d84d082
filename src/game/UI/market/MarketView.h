#pragma once
// The market tab of the main frame: eight goods, each sold once for gold or for diamonds, and a
// refresh that replaces all eight. Five refreshes are free; a used one comes back two hours
// after the running period began, one a second at most; with none left a refresh costs
// diamonds. Every draw comes from the engine's one seeded generator, so a seed replays a market.
//
// Each player action here is one commit of the store: a purchase (price, goods, sold mark) and
// a refresh (diamonds, MarketInfo, the eight new slots).
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/market/UIMarket.h"

namespace config {
class Thing;
}
namespace data {
class MarketItem;
}
namespace engine::ui {
class GObject;
}

class MarketView : public BaseView<UIMarket> {
public:
    static constexpr std::int32_t TOTAL_REFRESH_TIME = 5;
    static constexpr std::int32_t REFRESH_TIME_RECOVER = 7200;
    static constexpr std::int32_t REFRESH_DIAMOND = 30;
    static constexpr std::int32_t SLOT_COUNT = 8;

    // The items on offer by quality, green, blue, purple, orange, each in table order.
    using Groups = std::array<std::vector<const config::Thing*>, 4>;
    // Chance in percent of each group: 50, 30, 15, 5.
    static constexpr std::array<int, 4> QUALITY_WEIGHT{50, 30, 15, 5};

    const char* ClassName() const override { return "MarketView"; }
    std::vector<std::string> DataInterests() override { return {"MarketItem", "MarketInfo"}; }
    void TimeProgress() override;

    // The refresh button: free while a free refresh is left, else a confirmation for diamonds.
    void _refresh();
    // The buy button of slot `index`: checks the price, then asks to confirm.
    static void _buy(int index);
    // OK of the purchase confirmation for the slot record `recordId`.
    static void _okAction(std::int32_t recordId);
    // OK of the paid refresh confirmation.
    static void _paidRefresh();

    // Replaces the goods with eight new slots and counts a used free refresh (the very first
    // generation uses none).
    static void _refreshMarket();
    static Groups GetGroups();
    // A quality group by the 50/30/15/5 draw; a drawn group without items is drawn again from
    // the groups that have some (`redrawn` then set). -1 when every group is empty.
    static int DrawGroup(const Groups& groups, bool* redrawn = nullptr);
    // Fills `slot` with a lot of a random item of `group`, priced in gold or diamonds.
    static void _getRandomThing(const std::vector<const config::Thing*>& group, data::MarketItem& slot);
    // Gives one used free refresh back when its period is over at `now`; true when it did.
    static bool RecoverRefresh(std::int64_t now);

protected:
    UIMarket* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void MarketListItemRender(int index, engine::ui::GObject& item);
    // The second of the last free refresh given back: one a second at most.
    std::int64_t lastRecovery_ = std::numeric_limits<std::int64_t>::min();
};
