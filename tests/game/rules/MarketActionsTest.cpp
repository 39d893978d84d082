/*
 * Runs market purchases and refreshes against a stocked market and checks both the refusals and
 * the successes. Each test first puts the wallet, a lot or the refresh count into a known, saved
 * state, then calls the query and the action on that same state. Refusals go to ExpectRefused with
 * the expected tip, while successes run inside Watch, which gives the commits and the kinds of row
 * written. Successes are then read back through Reload, so a change that stayed in memory would
 * fail.
 */
#include "game/rules/MarketActions.h"

#include <gtest/gtest.h>

#include "ActionTest.h"
#include "engine/core/Random.h"
#include "game/rules/GameUtils.h"

namespace {

class MarketActionsTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Seeded before Restock so that random choices repeat from run to run. The tests index
        // slots 0 to 2, hence the check for a full market.
        engine::MainRandom().Seed(11);
        ASSERT_TRUE(MarketActions::Restock());
        ASSERT_EQ(Lots().count(), MarketActions::SLOT_COUNT);
    }
    // Asks Data::inst() on each call, so it gives the current rows even after a Reload has
    // replaced them.
    static DataList<data::MarketItem>& Lots() { return Data::inst().marketItems(); }
    static void SetWallet(std::int32_t money, std::int32_t diamond) {
        data::User& user = Data::inst().user();
        user.money = money;
        user.diamond = diamond;
        user.Save();
    }
    static void SetLot(data::MarketItem& lot, const char* buyType, std::int32_t price, bool sold) {
        lot.buyType = buyType;
        lot.price = price;
        lot.sold = sold;
        lot.Save();
    }
    // n counts refreshes already used, not those left: TOTAL_REFRESH_TIME - 1 leaves one free.
    static void SetUsedRefreshes(std::int32_t n) {
        Data::inst().marketInfo().refreshNum = n;
        Data::inst().marketInfo().Save();
    }
    // Tables in which no item has a market lot.
    static void NoGoods() {
        // Call this after SetUp, whose Restock must still find goods to fill the slots.
        const auto fixtures = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules/fixtures";
        engine::MainResources().SetRoots({fixtures / "NoGoods", fixtures});
        // Drops the tables already loaded, which would otherwise hide the change of roots.
        Config::Reset();
    }
};

// An empty tip marks a refusal that tells the player nothing. The sold lot is also unaffordable,
// yet expects no tip, which pins the sold check ahead of the wallet check.
TEST_F(MarketActionsTest, APurchaseIsRefusedInOrderAndTheQueryAgrees) {
    data::MarketItem& lot = Lots()[0];
    const struct {
        const char* name;
        std::int32_t rowId;  // 0: the lot's own
        const char* buyType;
        std::int32_t price;
        bool sold;
        std::string tip;
    } cases[] = {
        {"no lot of the row", 999999, "money", 500, false, ""},
        {"sold, and short", 0, "money", 500, true, ""},
        {"short of gold", 0, "money", 500, false, "Not enough gold"},
        {"short of diamonds", 0, "diamond", 500, false, "Not enough diamonds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One short of the price of 500 in both currencies, so a lot that gets as far as the
        // wallet check fails there by the smallest margin.
        SetWallet(499, 499);
        SetLot(lot, c.buyType, c.price, c.sold);
        const std::int32_t row = c.rowId ? c.rowId : lot.id;
        ExpectRefused([&] { return MarketActions::CanBuy(row); }, [&] { return MarketActions::Buy(row); }, c.tip);
    }
}

TEST_F(MarketActionsTest, APurchasePaysGrantsAndMarksTheLotSoldInOneCommit) {
    for (const char* buyType : {"money", "diamond"}) {
        SCOPED_TRACE(buyType);
        data::MarketItem& lot = Lots()[buyType[0] == 'm' ? 1 : 2];
        // The balances differ so that charging the wrong currency shows: 500 of money leaves 0 and
        // 700, 500 of diamonds leaves 500 and 200.
        SetWallet(500, 700);
        SetLot(lot, buyType, 500, false);
        // Copied before the purchase, because the checks after Reload need the lot's goods without
        // going through the old row.
        const GetThingItem thing{lot.thingId, lot.number, lot.thingType};
        // A player without a row for the thing owns 0; the purchase has to add to this number, not
        // replace it.
        const std::int32_t owned = GameUtils::GetUserThingItem(lot.thingId) ? GameUtils::GetUserThingItem(lot.thingId)->number : 0;
        EXPECT_TRUE(MarketActions::CanBuy(lot.id));
        Outcome<MarketActions::Bought> bought;
        const Written w = Watch([&] { bought = MarketActions::Buy(lot.id); });
        ASSERT_TRUE(bought);
        EXPECT_EQ(w.commits, 1);
        // The set is compared whole, so a missing write and an extra one both fail.
        EXPECT_EQ(w.kinds, (std::set<std::string>{"User", "UserThingItem", "MarketItem"}));
        EXPECT_EQ(bought.change.rowId, lot.id);
        EXPECT_EQ(bought.change.things, std::vector<GetThingItem>{thing});
        Data& d = Reload();
        EXPECT_EQ(d.user().money, buyType[0] == 'm' ? 0 : 500);
        EXPECT_EQ(d.user().diamond, buyType[0] == 'm' ? 700 : 200);
        EXPECT_TRUE(d.marketItems().Find(bought.change.rowId)->sold);
        EXPECT_EQ(GameUtils::GetUserThingItem(thing.thingId)->number, owned + thing.thingNum);
    }
}

// The price of a paid refresh lies between the first two cases: 29 diamonds are too few, 30 get
// past the wallet check and meet the lack of goods. With a free refresh left, 0 diamonds bring no
// shortage tip.
TEST_F(MarketActionsTest, ARefreshIsRefusedInOrderAndNeverChargesForNoGoods) {
    const struct {
        const char* name;
        std::int32_t used;
        std::int32_t diamond;
        std::string tip;
    } cases[] = {
        // All with tables that offer nothing: the shortage speaks first.
        {"no free one left, too few diamonds", MarketActions::TOTAL_REFRESH_TIME, 29, "Not enough diamonds"},
        {"no free one left, diamonds enough", MarketActions::TOTAL_REFRESH_TIME, 30, ""},
        {"a free one left", MarketActions::TOTAL_REFRESH_TIME - 1, 0, ""},
    };
    NoGoods();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUsedRefreshes(c.used);
        SetWallet(0, c.diamond);
        ExpectRefused([] { return MarketActions::CanRefresh(); }, [] { return MarketActions::Refresh(); }, c.tip);
    }
}

// Free refreshes raise the count and leave the diamonds alone, as in 4 to 5 for the last one. The
// paid one takes 30 diamonds and keeps the count at 5, so User is written in place of MarketInfo.
TEST_F(MarketActionsTest, ARefreshIsFreeWhileOneIsLeftThenCostsDiamondsAndIsOneCommit) {
    const struct {
        std::int32_t used, diamond;
        bool paid;
        std::int32_t usedAfter, diamondAfter;
        std::set<std::string> kinds;
    } cases[] = {
        {0, 30, false, 1, 30, {"MarketInfo", "MarketItem"}},
        {4, 0, false, 5, 0, {"MarketInfo", "MarketItem"}},
        {5, 30, true, 5, 0, {"User", "MarketItem"}},  // all five stay used
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        SetUsedRefreshes(c.used);
        SetWallet(0, c.diamond);
        EXPECT_TRUE(MarketActions::CanRefresh());
        Outcome<MarketActions::Refreshed> refreshed;
        const Written w = Watch([&] { refreshed = MarketActions::Refresh(); });
        ASSERT_TRUE(refreshed);
        EXPECT_EQ(w.commits, 1);
        EXPECT_EQ(w.kinds, c.kinds);
        EXPECT_EQ(refreshed.change.paid, c.paid);
        EXPECT_EQ(refreshed.change.refreshNum, c.usedAfter);
        Data& d = Reload();
        EXPECT_EQ(d.marketInfo().refreshNum, c.usedAfter);
        EXPECT_EQ(d.user().diamond, c.diamondAfter);
        // New lots replace the old ones; if they were appended, the count would grow with each
        // case.
        EXPECT_EQ(d.marketItems().count(), MarketActions::SLOT_COUNT);
    }
}

}  // namespace
