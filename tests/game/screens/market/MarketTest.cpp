/*
 * Tests the market tab: how goods are drawn, how free refreshes are used up and come back, and how
 * paid refreshes and purchases are charged. Most tests build the main frame, whose creation also
 * draws the first eight goods, then change the shared records and drive the tab by method calls or
 * taps. Paid actions go through a confirmation dialog, and several tests change the balance or the
 * goods while it is open, because the conditions must be tested again at OK. The random generator
 * is seeded for each test, so draws and statistical bounds repeat from run to run.
 */
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/main/MainView.h"
#include "game/UI/market/MarketView.h"
#include "game/UI/market/UILieBiaoXiang.h"
#include "game/base/LogUtils.h"
#include "game/config/Thing.h"
#include "game/rules/GameUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"
#include "game/screens/main/PanelRoot.h"

namespace {

// Remembers the store's transaction depth at every save of a player record.
struct SaveDepths {
    // Listening starts at construction, so an object is created right before the tap under test.
    // Saves made while preparing the records happen outside a scope and would fail
    // ExpectOneCommit.
    SaveDepths() {
        DataNotification::Inst().AddObservers({"User", "MarketInfo", "MarketItem", "UserThingItem", "EquipItem"},
                                              DataChangeCallback(this, &SaveDepths::OnSave));
    }
    // The callback holds a pointer to this object, so it has to leave the notification list before
    // the object dies. Removal works by passing an equal callback, the same object and method as
    // at registration.
    ~SaveDepths() { DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &SaveDepths::OnSave)); }
    void OnSave(const std::string& type) { saves.emplace_back(type, engine::MainStore().Depth()); }
    // Every save happened inside a scope, and the scope is over.
    void ExpectOneCommit() const {
        // Without this check an action that saved nothing would pass, as the loop below would have
        // nothing to look at.
        EXPECT_FALSE(saves.empty());
        for (const auto& [type, depth] : saves) EXPECT_GT(depth, 0) << type << " saved outside the action's scope";
        EXPECT_EQ(engine::MainStore().Depth(), 0);
    }
    std::vector<std::pair<std::string, int>> saves;
};

class Market : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Seeding comes after the base setup, so the sequence a test sees starts here.
        engine::MainRandom().Seed(7);
    }

    // Finds the market among the frame's sub-views by its type, so the order of the tabs does not
    // matter. Returns null when there is none, which the callers assert on.
    static MarketView* Tab(PanelRoot<MainView>& frame) {
        for (const auto& sub : frame->subViews())
            if (auto* market = dynamic_cast<MarketView*>(sub.get())) return market;
        return nullptr;
    }
    static UILieBiaoXiang* Slot(MarketView& tab, int i) {
        return dynamic_cast<UILieBiaoXiang*>(tab.ui->marketList->GetItem(i));
    }
    static data::MarketInfo& Info() { return Data::inst().marketInfo(); }
    static DataList<data::MarketItem>& Items() { return Data::inst().marketItems(); }
    static std::string TopTips() {
        // Gives an empty text when the stack is empty or the top view has another kind of UI, so a
        // comparison with a real message fails instead of crashing.
        auto* dlg = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dlg && dlg->tips ? dlg->tips->DisplayedText() : "";
    }
    static engine::ui::GObject* TopOk() {
        auto* dlg = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dlg ? dlg->okBtn : nullptr;
    }
    // Makes slot `i` a gold or diamond good of the given price.
    static data::MarketItem& Price(int i, const char* buyType, std::int32_t price) {
        data::MarketItem& slot = Items()[i];
        slot.buyType = buyType;
        slot.price = price;
        slot.Save();
        return slot;
    }
};

TEST_F(Market, AHundredThousandSeededSlotsKeepTheOddsAndLotsStayInTheirRange) {
    const MarketView::Groups groups = MarketView::GetGroups();
    // The odds below hold only while each quality has something to offer. An empty group would
    // hand its share to the others.
    for (const auto& g : groups) ASSERT_FALSE(g.empty()) << "the shipped table offers every quality";
    const char* colors[] = {"green", "blue", "purple", "orange"};
    constexpr int kSlots = 100000;
    std::array<int, 4> drawn{};
    // One record is filled again for each draw, so a field left over from the previous item would
    // show up in the checks.
    data::MarketItem slot{BaseListData::Unnumbered{}};
    std::map<std::string, int> buyTypes;
    for (int i = 0; i < kSlots; ++i) {
        const int g = MarketView::DrawGroup(groups);
        ASSERT_GE(g, 0);
        ++drawn[static_cast<size_t>(g)];
        MarketView::_getRandomThing(groups[static_cast<size_t>(g)], slot);
        const config::Thing& thing = Config::inst().thingHash[slot.thingId];
        ASSERT_EQ(thing.color, colors[g]);
        ASSERT_GT(thing.max, 0);
        // A lot is drawn from a half-open range: min 10 and max 20 give 10 to 19. Equal bounds
        // would make that range empty, so they mean exactly that number.
        const bool single = thing.min == thing.max;
        ASSERT_TRUE(single ? slot.number == thing.min : (slot.number >= thing.min && slot.number < thing.max))
            << slot.thingId << " lot " << slot.number << " outside [" << thing.min << ", " << thing.max << ")";
        const float unit = slot.buyType == "money" ? thing.money : thing.diamond;
        // The price is the unit price times the lot, cut toward zero: 0.5 times 7 is 3.5 and costs
        // 3. The product is formed in float here, so that rounding near a whole number matches.
        ASSERT_EQ(slot.price, static_cast<std::int32_t>(std::trunc(unit * static_cast<float>(slot.number))));
        ASSERT_EQ(slot.thingType, thing.thingsType);
        ASSERT_FALSE(slot.sold);
        ++buyTypes[slot.buyType];
    }
    for (size_t g = 0; g < 4; ++g) {
        const double p = MarketView::QUALITY_WEIGHT[g] / 100.0;
        // Standard deviation of a binomial count. For a weight of 50 it is sqrt(100000 * 0.5 *
        // 0.5), about 158, so the count may be some 632 away from 50000. Four deviations leave
        // room for chance yet catch a wrong weight.
        const double sd = std::sqrt(kSlots * p * (1 - p));
        EXPECT_NEAR(drawn[g], kSlots * p, 4 * sd) << colors[g];
    }
    const double half = std::sqrt(kSlots * 0.25);
    EXPECT_NEAR(buyTypes["money"], kSlots / 2.0, 4 * half);
    // The two counts add up to the number of slots, so no slot was given a third currency.
    EXPECT_EQ(buyTypes["money"] + buyTypes["diamond"], kSlots);
}

TEST_F(Market, AnEmptyQualityIsDrawnAgainAmongTheOthersAtTheirOdds) {
    config::Thing green, purple;
    green.color = "green";
    purple.color = "purple";
    // The groups hold pointers to the two local items, which must outlive them.
    MarketView::Groups groups;
    groups[0] = {&green};
    groups[2] = {&purple};  // no blue, no orange
    std::array<int, 4> drawn{};
    // Reports through the optional second argument that a draw met an empty quality. It has to
    // start false for the check after the loop to mean something.
    bool redrawn = false;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++drawn[static_cast<size_t>(MarketView::DrawGroup(groups, &redrawn))];
    EXPECT_TRUE(redrawn);
    EXPECT_EQ(drawn[1] + drawn[3], 0);
    // Green and purple keep their 50 to 15.
    const double p = 50.0 / 65.0;
    // 20000 * 50 / 65 is about 15385 greens, with a deviation near 60, so the tolerance is about
    // 238. Falling back to an even split would give 10000 and fail clearly.
    EXPECT_NEAR(drawn[0], kDraws * p, 4 * std::sqrt(kDraws * p * (1 - p)));
    // With nothing in any group there is no quality to draw again, and -1 says so. A caller must
    // test for it before using the result as an index.
    EXPECT_EQ(MarketView::DrawGroup(MarketView::Groups{}), -1);
}

TEST_F(Market, ContentWithAnEmptyQualityStillGivesEightSlotsAndOneLogLine) {
    // A table whose blue item is never offered and that has no orange item at all.
    const auto fixture = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/screens/market/fixtures";
    // The fixture folder is named first so that its tables win over the shipped ones, while files
    // it lacks are still found in the resources. The Config reset makes the next access read from
    // these roots.
    engine::MainResources().SetRoots({fixture, std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
    Config::Reset();
    std::vector<std::string> errors;
    // The listener captures the local vector by reference, so it is removed right after the
    // refresh, before the vector can go out of scope.
    LogUtils::SetListener([&](LogUtils::Kind kind, std::string_view line) {
        if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
    });
    MarketView::_refreshMarket();
    LogUtils::SetListener(nullptr);
    ASSERT_EQ(Items().count(), 8);
    for (const auto& slot : Items()) {
        EXPECT_TRUE(slot->thingId == "1004" || slot->thingId == "3301") << slot->thingId;
        EXPECT_GT(slot->number, 0);
    }
    // Eight slots were drawn and the gaps may have been met many times, yet a refresh reports them
    // in a single error line.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Market, ANewGameShowsEightGoodsAndFiveFreeRefreshesWithoutTheClock) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab && tab->ui);
    EXPECT_EQ(Items().count(), 8);
    EXPECT_EQ(Info().refreshNum, 0) << "the first goods use no refresh";
    EXPECT_EQ(tab->ui->marketList->NumItems(), 8);
    // refreshNum counts refreshes used, not left: 0 used reads as 5/5 and shows "free", while 5
    // used turns the button to "diamond".
    EXPECT_EQ(tab->ui->refreshBtn->status->SelectedPage(), "free");
    EXPECT_EQ(tab->ui->refreshBtn->btnTitle->DisplayedText(), "免费 5/5[br]之后每次 30 钻石");
    // With the free stock full nothing is being recovered, so there is no countdown to show.
    EXPECT_FALSE(tab->ui->restTimeLabel->Displayed());

    // Each slot shows its record.
    for (int i = 0; i < 8; ++i) {
        const data::MarketItem& record = Items()[i];
        UILieBiaoXiang* slot = Slot(*tab, i);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->buyType->SelectedPage(), record.buyType);
        EXPECT_EQ(slot->currency->URL(), record.buyType == "diamond" ? "Icons/Things/1001" : "Icons/Things/1002");
        EXPECT_EQ(slot->price->Text(), std::to_string(record.price));
        EXPECT_EQ(slot->num->Text(), std::to_string(record.number));
        EXPECT_EQ(slot->complete->SelectedPage(), "false");
        EXPECT_EQ(slot->thingItem->GetController("colorControl")->SelectedPage(),
                  Config::inst().thingHash[record.thingId].color);
    }
}

TEST_F(Market, TheTabLogsWhenItIsShownAndHidden) {
    // The recorder is created before the frame, so it would also catch a record sent while the
    // frame is being built. None is expected until the tab is tapped.
    BusRecorder bus;
    PanelRoot<MainView> frame("MainView");
    EXPECT_FALSE(bus.Logged("MarketView/ShowSub"));
    ASSERT_TRUE(Click(frame->ui->marketTab));
    EXPECT_TRUE(bus.Logged("MarketView/ShowSub"));
    EXPECT_FALSE(frame->ui->comingSoon->Displayed());
    ASSERT_TRUE(Click(frame->ui->lessonTab));
    EXPECT_TRUE(bus.Logged("MarketView/HideSub"));
}

TEST_F(Market, RefreshesCountTheFreeStockAndStartItsClockOnlyFromFull) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    const std::int32_t start = GameUtils::NowUtc();
    engine::SetMainClock(engine::Clock::Virtual(start + 100, 0));
    tab->_refresh();
    EXPECT_EQ(Info().refreshNum, 1);
    // The first refresh takes the count from 0 to 1 and starts the recovery period at the current
    // time.
    EXPECT_EQ(Info().refreshTime, start + 100);
    engine::SetMainClock(engine::Clock::Virtual(start + 200, 0));
    // Four more refreshes 100 seconds later use up the stock. Had they restarted the period, each
    // refresh would push the next recovery further away.
    for (int i = 0; i < 4; ++i) tab->_refresh();
    EXPECT_EQ(Info().refreshNum, 5);
    EXPECT_EQ(Info().refreshTime, start + 100) << "the running period keeps its start";
    EXPECT_EQ(Items().count(), 8);
    frame->Update();
    EXPECT_EQ(tab->ui->refreshBtn->status->SelectedPage(), "diamond");
    // The period started 100 seconds ago, so 7200 - 100 = 7100 seconds remain: 1 hour, 58 minutes
    // and 20 seconds, of which the label leaves out the seconds.
    EXPECT_EQ(tab->ui->restTimeLabel->DisplayedText(), "1 小时 58 分钟 后恢复一次");

    // The sixth: no diamonds, refused; with diamonds, confirmed and paid; the stock stays at 5.
    tab->_refresh();
    EXPECT_EQ(TopTips(), Config::inst().tips.diamondShortage);
    ASSERT_TRUE(Click(TopOk()));
    Data::inst().user().diamond = 30;
    Data::inst().user().Save();
    // The ids of the first three slots joined together serve as a fingerprint of the goods. As the
    // draws are seeded, the later inequality does not depend on luck.
    const std::string before = Items()[0].thingId + Items()[1].thingId + Items()[2].thingId;
    tab->_refresh();
    EXPECT_EQ(TopTips(), "花费30钻石刷新商品？");
    // Created after the diamonds were saved and the dialog opened, so it sees only the saves made
    // by OK.
    SaveDepths depths;
    ASSERT_TRUE(Click(TopOk()));
    depths.ExpectOneCommit();
    EXPECT_EQ(Data::inst().user().diamond, 0);
    EXPECT_EQ(Info().refreshNum, 5);
    EXPECT_EQ(Items().count(), 8);
    EXPECT_NE(Items()[0].thingId + Items()[1].thingId + Items()[2].thingId, before);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(Market, APaidRefreshIsTestedAgainAtOk) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    Info().refreshNum = 5;
    Info().refreshTime = GameUtils::NowUtc();
    Info().Save();
    Data::inst().user().diamond = 30;
    Data::inst().user().Save();

    // Spent elsewhere while the dialog was open: refused, nothing taken.
    tab->_refresh();
    // Changed in memory without a save: the test at OK reads the live record and not a balance
    // remembered when the dialog opened.
    Data::inst().user().diamond = 29;
    ASSERT_TRUE(Click(TopOk()));
    EXPECT_EQ(TopTips(), Config::inst().tips.diamondShortage);
    EXPECT_EQ(Data::inst().user().diamond, 29);
    ASSERT_TRUE(Click(TopOk()));

    // A free refresh came back meanwhile: it is used, the diamonds are not.
    Data::inst().user().diamond = 30;
    tab->_refresh();
    // Going from 5 used to 4 stands for a recovery that happened while the question was on screen.
    // OK then uses it, which brings the count back to 5.
    Info().refreshNum = 4;
    ASSERT_TRUE(Click(TopOk()));
    EXPECT_EQ(Data::inst().user().diamond, 30);
    EXPECT_EQ(Info().refreshNum, 5);
}

TEST_F(Market, AUsedFreeRefreshComesBackAfterTwoHoursOneASecond) {
    const std::int32_t t0 = 1767225600;
    const struct {
        std::int32_t num;
        std::int64_t elapsed;
        bool back;
    } cases[] = {{0, 100000, false}, {1, 7199, false}, {1, 7200, true}, {5, 7200, true}, {3, 50000, true}};
    // A call gives back at most one refresh. With 3 used and 50000 seconds gone, almost seven
    // periods have passed, yet the count only drops to 2. The start moves on by 7200 and not to
    // the present, so time already waited still counts toward the next one.
    for (const auto& c : cases) {
        Info().refreshNum = c.num;
        Info().refreshTime = t0;
        EXPECT_EQ(MarketView::RecoverRefresh(t0 + c.elapsed), c.back) << c.num << " used, " << c.elapsed << " s";
        EXPECT_EQ(Info().refreshNum, c.back ? c.num - 1 : c.num);
        EXPECT_EQ(Info().refreshTime, c.back ? t0 + 7200 : t0);
    }

    // Long away: the tab's tick gives back one a second however often it runs.
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    // Set after the frame is built, so nothing done during its creation can alter these values.
    // The clock then jumps 36000 seconds ahead, which is five full periods.
    Info().refreshNum = 5;
    Info().refreshTime = t0;
    Info().Save();
    engine::SetMainClock(engine::Clock::Virtual(t0 + 36000, 0));
    for (int i = 0; i < 5; ++i) {
        frame->Update();
        tab->TimeProgress();
    }
    EXPECT_EQ(Info().refreshNum, 4);
    // After one recovery the period starts at t0 + 7200 and ended at t0 + 14400, long before the
    // clock's t0 + 36000. The remainder would be negative and is shown as 0.
    EXPECT_EQ(tab->ui->restTimeLabel->DisplayedText(), "0 秒 后恢复一次") << "never a negative time";
    engine::SetMainClock(engine::Clock::Virtual(t0 + 36001, 0));
    tab->TimeProgress();
    EXPECT_EQ(Info().refreshNum, 3);
}

TEST_F(Market, BuyingWithExactlyThePriceLeavesZeroInOneCommitAndMarksTheSlotSold) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    frame->ui->tab->SetSelectedPage("market");
    for (const char* buyType : {"money", "diamond"}) {
        // Gold uses slot 0 and diamonds slot 1, so the second round does not meet the slot already
        // sold in the first.
        const int i = buyType[0] == 'm' ? 0 : 1;
        data::MarketItem& slot = Price(i, buyType, 600);
        // Replaces the drawn item with a known one in a lot of 40, so the two purchases must add
        // up to 80 at the end.
        slot.thingId = "1006";
        slot.thingType = "basis";
        slot.number = 40;
        slot.Save();
        data::User& user = Data::inst().user();
        (buyType[0] == 'm' ? user.money : user.diamond) = 600;
        user.Save();
        // Lets the list show the changed record and balance before the tap on the slot's button.
        frame->Update();

        ASSERT_TRUE(Click(Slot(*tab, i)->buyBtn));
        EXPECT_EQ(TopName(), "ConfirmView");
        // A diamond good says its price, as every spend of diamonds asks.
        EXPECT_EQ(TopTips(), buyType[0] == 'm' ? Config::inst().tips.exchange : "花费 600 钻石购买这件商品？");
        SaveDepths depths;
        ASSERT_TRUE(Click(TopOk()));
        depths.ExpectOneCommit();
        EXPECT_EQ(buyType[0] == 'm' ? user.money : user.diamond, 0) << buyType;
        EXPECT_TRUE(Items()[i].sold);
        EXPECT_EQ(TopName(), "GetThingView");
        // The reward window covers the market and has to go before the next round can tap a slot.
        UIManager::inst().CloseCurrent();
        frame->Update();
        UILieBiaoXiang* shown = Slot(*tab, i);
        EXPECT_EQ(shown->complete->SelectedPage(), "true");
        EXPECT_FALSE(shown->buyBtn->Displayed());
        EXPECT_EQ(shown->thingItem->GetController("colorControl")->SelectedPage(), "white");
    }
    ASSERT_TRUE(GameUtils::GetUserThingItem("1006"));
    EXPECT_EQ(GameUtils::GetUserThingItem("1006")->number, 80);
}

TEST_F(Market, ASoldSlotOrAnUnpaidPriceIsRefusedAlsoAtOk) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    data::User& user = Data::inst().user();

    // Short of gold: the tip, no confirmation.
    Price(0, "money", 500);
    user.money = 499;
    user.Save();
    // Called directly instead of through the button, so the checks inside the method are tested
    // whatever state the slot's widgets are in.
    MarketView::_buy(0);
    EXPECT_EQ(TopTips(), Config::inst().tips.moneyShortage);
    UIManager::inst().CloseCurrent();

    // Enough when the dialog opens, spent before OK: refused at OK, the balance never below zero.
    user.money = 500;
    MarketView::_buy(0);
    ASSERT_EQ(TopName(), "ConfirmView");
    user.money = 100;
    ASSERT_TRUE(Click(TopOk()));
    EXPECT_EQ(TopTips(), Config::inst().tips.moneyShortage);
    UIManager::inst().CloseCurrent();
    EXPECT_EQ(user.money, 100);
    EXPECT_FALSE(Items()[0].sold);

    // Two confirmations of one slot: the second OK buys nothing.
    user.money = 1000;
    MarketView::_buy(0);
    MarketView::_buy(0);
    ASSERT_TRUE(Click(TopOk()));
    UIManager::inst().CloseCurrent();  // the reward window
    ASSERT_EQ(TopName(), "ConfirmView");
    ASSERT_TRUE(Click(TopOk()));
    EXPECT_EQ(user.money, 500);
    // The second OK opened neither a reward window nor a tip.
    EXPECT_TRUE(Stack().empty());

    // A sold slot opens nothing, whatever calls it.
    MarketView::_buy(0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(user.money, 500);
}

TEST_F(Market, APaidRefreshWhenNoItemHasALotAsksNothingAndTakesNoDiamonds) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    Info().refreshNum = MarketView::TOTAL_REFRESH_TIME;
    Info().Save();
    data::User& user = Data::inst().user();
    user.diamond = 100;
    user.Save();
    std::vector<std::string> before;
    // The whole record is kept as JSON, so a change in any stored field of a slot shows up in the
    // comparison.
    for (const auto& slot : Items()) before.push_back(slot->ToJson().dump());
    const auto tables = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/screens/market/nogoods";
    // The tables are swapped after the frame has drawn its goods, so there are eight slots that a
    // refresh without offers must leave alone.
    engine::MainResources().SetRoots({tables, std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
    Config::Reset();

    tab->_refresh();
    EXPECT_TRUE(Stack().empty()) << "no price is asked for nothing";
    // Calling the paid step directly skips the question. It has to find out for itself that
    // nothing can be drawn, before it takes diamonds.
    MarketView::_paidRefresh();  // an OK given before the goods were gone
    EXPECT_EQ(user.diamond, 100);
    std::vector<std::string> after;
    for (const auto& slot : Items()) after.push_back(slot->ToJson().dump());
    EXPECT_EQ(after, before);
}

TEST_F(Market, GoodsAndStockSurviveAReload) {
    { PanelRoot<MainView> frame("MainView"); }
    Info().refreshNum = 2;
    Info().Save();
    // A sold slot is among the saved ones, so the comparison also covers that flag.
    Items()[3].sold = true;
    Items()[3].Save();
    std::vector<std::string> before;
    for (const auto& slot : Items()) before.push_back(slot->ToJson().dump());
    // The first frame is already disposed. After the reset the second frame has to take its goods
    // from the store, and eight saved records must keep it from drawing a new set.
    Data::Reset();
    PanelRoot<MainView> frame("MainView");
    std::vector<std::string> after;
    for (const auto& slot : Items()) after.push_back(slot->ToJson().dump());
    EXPECT_EQ(after, before) << "a restart draws nothing";
    EXPECT_EQ(Info().refreshNum, 2);
}

}  // namespace

TEST_F(Market, APriceTheBalanceCannotPayIsRedAndGoesBackToItsCurrencysColour) {
    PanelRoot<MainView> frame("MainView");
    MarketView* tab = Tab(frame);
    ASSERT_TRUE(tab);
    frame->ui->tab->SetSelectedPage("market");
    data::User& user = Data::inst().user();
    const engine::Color red = GameUtils::GetColor(CostCue::kShortOnParchment);
    // The package's own colours, read from a slot drawn while the player can pay everything.
    user.money = user.diamond = 1000;
    user.Save();
    Price(0, "money", 500);
    Price(1, "diamond", 500);
    frame->Update();
    engine::Color gold = Slot(*tab, 0)->price->GetColor();
    engine::Color diamond = Slot(*tab, 1)->price->GetColor();
    // If these colours were equal, the comparisons after a change of currency would prove nothing.
    ASSERT_NE(gold, diamond);
    ASSERT_NE(gold, red);

    // A balance below each price, then above it again: the same slots follow the User record,
    // and a slot that changes currency takes that currency's colour, not the last one shown.
    for (int round = 0; round < 2; ++round) {
        // 499 is one short of the price and 500 pays it exactly, so red must end at equality and
        // not one above it.
        user.money = user.diamond = 499;
        user.Save();
        frame->Update();
        EXPECT_EQ(Slot(*tab, 0)->price->GetColor(), red);
        EXPECT_EQ(Slot(*tab, 1)->price->GetColor(), red);
        EXPECT_EQ(Slot(*tab, 0)->buyBtn->ColorFilter(), engine::ColorMatrix::Grayscale());
        user.money = user.diamond = 500;
        user.Save();
        frame->Update();
        EXPECT_EQ(Slot(*tab, 0)->price->GetColor(), gold) << round;
        EXPECT_EQ(Slot(*tab, 1)->price->GetColor(), diamond) << round;
        EXPECT_FALSE(Slot(*tab, 0)->buyBtn->ColorFilter().has_value());
        // The slots trade currencies while both prices are payable. A slot that kept its former
        // normal colour would now show the wrong one.
        Price(0, "diamond", 500);
        Price(1, "money", 500);
        frame->Update();
        // Swapping the expected colours keeps the checks in slot order: `gold` now holds what slot
        // 0 should show as a diamond good. The second swap restores the names.
        std::swap(gold, diamond);
        EXPECT_EQ(Slot(*tab, 0)->price->GetColor(), gold) << round;
        EXPECT_EQ(Slot(*tab, 1)->price->GetColor(), diamond) << round;
        std::swap(gold, diamond);
        // Puts the currencies back for the second round, which repeats the steps on slots that
        // have already shown red and both normal colours.
        Price(0, "money", 500);
        Price(1, "diamond", 500);
        frame->Update();
    }
}
