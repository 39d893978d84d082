#pragma once
// The market tab of the main frame: the eight lots of MarketActions, their buy buttons and
// the refresh button. The confirmations stay here; what follows their OK is the rule's.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/market/UIMarket.h"
#include "game/rules/MarketActions.h"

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
    static constexpr std::int32_t TOTAL_REFRESH_TIME = MarketActions::TOTAL_REFRESH_TIME;
    static constexpr std::int32_t REFRESH_TIME_RECOVER = MarketActions::REFRESH_TIME_RECOVER;
    static constexpr std::int32_t REFRESH_DIAMOND = MarketActions::REFRESH_DIAMOND;
    static constexpr std::int32_t SLOT_COUNT = MarketActions::SLOT_COUNT;
    using Groups = MarketActions::Groups;
    static constexpr std::array<int, 4> QUALITY_WEIGHT = MarketActions::QUALITY_WEIGHT;

    const char* ClassName() const override { return "MarketView"; }
    // The User record too: gold and diamonds decide which prices are red.
    std::vector<std::string> DataInterests() override { return {"MarketItem", "MarketInfo", "User"}; }
    void TimeProgress() override;

    // The refresh button: free while a free refresh is left, else a confirmation for diamonds.
    void _refresh();
    // The buy button of slot `index`: checks the price, then asks to confirm.
    static void _buy(int index);
    // OK of the purchase confirmation for the slot record `recordId`.
    static void _okAction(std::int32_t recordId);
    // OK of the paid refresh confirmation.
    static void _paidRefresh();

    // The market's own draws, as MarketActions makes them.
    static void _refreshMarket() { MarketActions::Restock(); }
    static Groups GetGroups() { return MarketActions::GetGroups(); }
    static int DrawGroup(const Groups& groups, bool* redrawn = nullptr) { return MarketActions::DrawGroup(groups, redrawn); }
    static void _getRandomThing(const std::vector<const config::Thing*>& group, data::MarketItem& slot) {
        MarketActions::RandomLot(group, slot);
    }
    static bool RecoverRefresh(std::int64_t now) { return MarketActions::RecoverRefresh(now); }

protected:
    UIMarket* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void MarketListItemRender(int index, engine::ui::GObject& item);
    // The second of the last free refresh given back: one a second at most.
    std::int64_t lastRecovery_ = std::numeric_limits<std::int64_t>::min();
};
