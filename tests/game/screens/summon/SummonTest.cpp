/*
 * Drives the summon screens through the real UI stack, player data and config tables, and checks
 * what the player sees against what is stored. Most tests set the diamonds and free-draw times
 * relative to one fixed moment, open a draw screen, call its button handlers, then compare the
 * labels, the player's record and the draw history. A paid draw stops at a question, so those
 * tests must agree to it before expecting a change. Animation tests step frames by hand, and
 * results depend on the seed the fixture sets before each test.
 */
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/base/LogUtils.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/main/MainView.h"
#include "game/UI/summon/NormalSummonView.h"
#include "game/UI/summon/SummonHistoryView.h"
#include "game/UI/summon/SummonOddsView.h"
#include "game/UI/summon/SummonTexts.h"
#include "game/UI/summon/SummonView.h"
#include "game/UI/summon/UIGaiLvXiang.h"
#include "game/UI/summon/UIGaoJiZhaoHuan.h"
#include "game/UI/summon/UIPuTongZhaoHuan.h"
#include "game/UI/summon/UIZhaoHuanJiLuXiang.h"
#include "game/UI/summon/UIZhaoMuYingXiong.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonActions.h"
#include "game/rules/SummonUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/PanelRoot.h"

namespace {

// Seconds since the Unix epoch for 2026-01-01 00:00:00 UTC, which the history tests expect in
// written form. It fits in 32 bits with about 380 million seconds to spare, so the small offsets
// used here survive the narrowing in SetUser.
constexpr std::int64_t kNow = 1767225600;

// Shared fixture for the draw tests. The helpers assume the screen in question is on top of the UI
// stack, so a test that opens something over it must close that before using them on the screen
// below.
class Summon : public ScreenFixture {
protected:
    // The clock is replaced before the base setup, so anything built there already reads kNow. The
    // seed comes last, which makes the test's own draws start from a known state whatever the
    // setup did with the generator.
    void SetUp() override {
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        ScreenFixture::SetUp();
        engine::MainRandom().Seed(7);
    }
    // The base teardown still runs under the virtual clock. The default clock goes back
    // afterwards, which also undoes any time zone a test has set.
    void TearDown() override {
        ScreenFixture::TearDown();
        engine::SetMainClock(engine::Clock());
    }
    static data::User& User() { return Data::inst().user(); }
    // Both times are offsets in seconds from kNow: 0 or less means the free single draw is ready,
    // 30 means it comes in half a minute. Saving notifies observers, so call this before creating
    // a SaveDepths, or the setup's own save lands in its list.
    static void SetUser(std::int32_t diamond, std::int64_t normalIn, std::int64_t superIn) {
        User().diamond = diamond;
        User().normalSummonTime = static_cast<std::int32_t>(kNow + normalIn);
        User().superSummonTime = static_cast<std::int32_t>(kNow + superIn);
        User().Save();
    }
    // The cast is unchecked, so the screen must really have opened. The reference is good only
    // while that screen stays open; take a new one after closing it.
    static NormalSummonView& Open(SummonType type) {
        auto params = std::make_shared<Params>();
        (*params)["summonType"] = type;
        UIManager::inst().OpenFull("NormalSummonView", params);
        return *static_cast<NormalSummonView*>(Top());
    }
    static std::string Shown(engine::ui::GObject* text) {
        auto* field = dynamic_cast<engine::ui::GTextField*>(text);
        return field ? field->DisplayedText() : "<none>";
    }
    // Gives the message of the confirm dialog on top, or an empty string when another screen is
    // there or the dialog has no tips field. A missing alert therefore fails the comparison
    // instead of crashing the test.
    static std::string AlertText() {
        if (TopName() != "ConfirmView") return "";
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top()->GetUI());
        return dialog && dialog->tips ? dialog->tips->Text() : "";
    }
    // Both the draw buttons and the close button must be visible. A false result does not tell
    // which of them is hidden, so false is not proof that both are.
    static bool ButtonsShown(const NormalSummonView& v) { return v.ui->btnGroup->Visible() && v.ui->closeBtn->Visible(); }
    // A paid draw asks first: OK on the question.
    void Agree() {
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        ASSERT_TRUE(dialog) << "no question on top but " << TopName();
        ASSERT_TRUE(Click(dialog->okBtn));
    }
};

// Records the store's transaction depth at every save of a player record.
struct SaveDepths {
    explicit SaveDepths(engine::PrefStore& s) : store(s) {
        DataNotification::Inst().AddObservers({"User", "Hero", "UserThingItem"},
                                              DataChangeCallback(this, &SaveDepths::Saved));
    }
    // The callback built here must equal the registered one, same object and same method, for the
    // removal to find it. Left registered, it would point at a destroyed object.
    ~SaveDepths() { DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &SaveDepths::Saved)); }
    void Saved(const std::string&) { depths.push_back(store.Depth()); }
    engine::PrefStore& store;
    std::vector<int> depths;
};

TEST_F(Summon, TabButtonsAreFreeFromTheTimersOwnSecondOnAndCountDownBefore) {
    PanelRoot<MainView> frame("MainView");
    auto* tab = frame->ui->summon;
    ASSERT_TRUE(tab && tab->normalSummonBtn && tab->superSummonBtn);
    // The free state begins at the timer's exact second: offset 0 is free, 1 is not. 3725 seconds
    // is 1 hour, 2 minutes and 5 seconds; once hours are shown the seconds are dropped and the
    // minutes padded to two digits.
    const struct {
        std::int64_t in;
        const char* page;
        const char* time;  // "" when the label is not checked
    } cases[] = {{-60, "free", ""}, {0, "free", ""}, {1, "notFree", "1 秒 后免费"}, {3725, "notFree", "1 小时 02 分钟 后免费"}};
    for (const auto& c : cases) {
        // Each button reads its own timer: the other one is set the opposite way.
        SetUser(0, c.in, c.in > 0 ? 0 : 30);
        // Called directly to refresh the buttons from the new times without stepping any frames.
        frame->TimeProgress();
        EXPECT_EQ(tab->normalSummonBtn->isFree->SelectedPage(), c.page) << c.in;
        EXPECT_EQ(tab->superSummonBtn->isFree->SelectedPage(), c.in > 0 ? "free" : "notFree") << c.in;
        // The label is compared only in the waiting cases, where it holds a countdown.
        if (*c.time) {
            EXPECT_EQ(Shown(tab->normalSummonBtn->timeLab), c.time);
        }
        SetUser(0, c.in > 0 ? 0 : 30, c.in);
        frame->TimeProgress();
        EXPECT_EQ(tab->superSummonBtn->isFree->SelectedPage(), c.page) << c.in;
        if (*c.time) {
            EXPECT_EQ(Shown(tab->superSummonBtn->timeLab), c.time);
        }
    }
}

TEST_F(Summon, EachTabButtonOpensTheDrawScreenOfItsKindWithItsPageCostsAndTimer) {
    PanelRoot<MainView> frame("MainView");
    frame->ui->tab->SetSelectedPage("summon");
    SetUser(0, 1, 0);  // normal: one second left; advanced: ready this very second
    const struct {
        bool super;
        const char* page;
        const char* oneCost;
        const char* tenCost;
        bool free;
    } cases[] = {{false, "normalSummon", "60", "540", false}, {true, "superSummon", "200", "1800", true}};
    for (const auto& c : cases) {
        if (c.super) {
            ASSERT_TRUE(Click(frame->ui->summon->superSummonBtn));
        } else {
            ASSERT_TRUE(Click(frame->ui->summon->normalSummonBtn));
        }
        ASSERT_EQ(TopName(), "NormalSummonView");
        auto& view = *static_cast<NormalSummonView*>(Top());
        EXPECT_EQ(view.curSummonType, c.super ? SummonType::Super : SummonType::NorMal);
        EXPECT_EQ(view.ui->summonControl->SelectedPage(), c.page);
        // The cost text is checked even in the free case, where the item holding it is hidden: the
        // price must be filled in regardless. The ten-draw price sits in superSummonItem for both
        // kinds, despite the name.
        EXPECT_EQ(Shown(view.ui->normalCostItem->GetChild("itemNum")), c.oneCost);
        EXPECT_EQ(Shown(view.ui->superSummonItem->GetChild("itemNum")), c.tenCost);
        EXPECT_EQ(view.ui->freeLab->Visible(), c.free);
        EXPECT_EQ(view.ui->timeLab->Visible(), !c.free);
        EXPECT_EQ(view.ui->normalCostItem->Visible(), !c.free);
        if (!c.free) {
            EXPECT_EQ(Shown(view.ui->timeLab), "1 秒 后免费");
        }
        // Brings the tab back to the top so that the next case can click its button.
        UIManager::inst().CloseCurrent();
    }
    // Without its kind the screen is not opened: one line says what is missing.
    std::vector<std::string> errors;
    // The listener writes into the local errors list, so it is removed before the test ends.
    // Filtering on the error kind keeps ordinary log lines out of the exact comparison below.
    LogUtils::SetListener([&](LogUtils::Kind kind, std::string_view line) {
        if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(UIManager::inst().OpenFull("NormalSummonView"), nullptr);
    LogUtils::SetListener(nullptr);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(errors, std::vector<std::string>{"NormalSummonView: missing argument summonType"});
}

TEST_F(Summon, TheFreeSingleDrawTakesNoDiamondsAndMovesOnlyItsTimerInOneCommit) {
    SetUser(1000, 0, 0);
    NormalSummonView& view = Open(SummonType::NorMal);
    // Created after SetUser and Open, so the list holds the saves of the draw and not those of the
    // preparation.
    SaveDepths saves(*store_);
    view.ClickOneBtn();
    EXPECT_EQ(User().diamond, 1000);
    EXPECT_EQ(User().normalSummonTime, kNow + Config::inst().constant.normalSummonFreeTime);
    EXPECT_EQ(User().superSummonTime, kNow);
    EXPECT_EQ(Data::inst().heroes().count(), 1);
    // Without a minimum count the loop below would pass on an empty list. Two saves are the least
    // that the timer and the new hero can produce.
    ASSERT_GE(saves.depths.size(), 2u) << "the timer and the hero";
    for (int depth : saves.depths) EXPECT_GT(depth, 0) << "every save of the draw joins one transaction";
    EXPECT_EQ(store_->Depth(), 0) << "and it is committed";
    const auto history = SummonUtils::LoadHistory();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].diamond, 0);
    EXPECT_EQ(history[0].times, 1);
    // Lets the open screen refresh itself, as its labels are not read until some frames have
    // passed.
    Frames(0.1f);
    EXPECT_FALSE(view.ui->freeLab->Visible());
    EXPECT_TRUE(view.ui->normalCostItem->Visible());
    EXPECT_EQ(Shown(view.ui->timeLab), "4 小时 00 分钟 后免费");
}

TEST_F(Summon, PaidDrawsAreChargedInFullAndLeaveTheTimersAlone) {
    const auto& c = Config::inst().constant;
    // Free single draws must not leak into paid ones. The ten-draw cases use timers of -5 and 0,
    // where a single draw would be free, yet cost the full price and leave that free draw unused.
    // The last case has one second left and still pays.
    const struct {
        SummonType type;
        int times;
        std::int64_t timerIn;  // 0 or less: the free single draw is ready
        std::int32_t cost;
    } cases[] = {{SummonType::NorMal, 1, 100, c.oneNormalSummonCost},
                 {SummonType::NorMal, 10, -5, c.tenNormalSummonCost},
                 {SummonType::Super, 10, 0, c.tenHighSummonCost},
                 {SummonType::Super, 1, 1, c.oneHighSummonCost}};
    for (const auto& k : cases) {
        SetUser(5000, k.timerIn, k.timerIn);
        NormalSummonView& view = Open(k.type);
        SaveDepths saves(*store_);
        // History carries over from one case to the next, so the test compares with the count
        // before the click and not with zero.
        const std::size_t drawsBefore = SummonUtils::LoadHistory().size();
        if (k.times == 10) {
            view.ClickTenBtn();
        } else {
            view.ClickOneBtn();
        }
        EXPECT_EQ(User().diamond, 5000) << "nothing is taken before the player agrees";
        EXPECT_EQ(SummonUtils::LoadHistory().size(), drawsBefore) << "and nothing drawn";
        Agree();
        EXPECT_EQ(User().diamond, 5000 - k.cost) << k.times;
        EXPECT_EQ(User().normalSummonTime, kNow + k.timerIn);
        EXPECT_EQ(User().superSummonTime, kNow + k.timerIn);
        for (int depth : saves.depths) EXPECT_GT(depth, 0);
        // The newest draw is the last entry of the stored history; the history window shows the
        // reverse order. Taking a copy keeps the record usable after the loaded list is gone.
        const SummonRecord last = SummonUtils::LoadHistory().back();
        EXPECT_EQ(last.diamond, k.cost);
        EXPECT_EQ(last.times, k.times);
        EXPECT_EQ(last.summonType, k.type);
        EXPECT_EQ(static_cast<int>(last.things.size()), k.times);
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(Summon, TooFewDiamondsShowsTheShortageTipAndChangesNothing) {
    const auto& c = Config::inst().constant;
    for (int times : {1, 10}) {
        // One diamond below the price is the tightest shortage: a charge check that is off by one
        // would let this draw through.
        const std::int32_t diamond = (times == 1 ? c.oneNormalSummonCost : c.tenNormalSummonCost) - 1;
        // The normal timer is 100 seconds ahead, so the single draw has to be paid for. With a
        // ready timer it would be free and no shortage could arise.
        SetUser(diamond, 100, 0);
        NormalSummonView& view = Open(SummonType::NorMal);
        if (times == 1) {
            view.ClickOneBtn();
        } else {
            view.ClickTenBtn();
        }
        EXPECT_EQ(AlertText(), Config::inst().tips.diamondShortage);
        EXPECT_EQ(User().diamond, diamond);
        EXPECT_EQ(User().normalSummonTime, kNow + 100);
        EXPECT_EQ(Data::inst().heroes().count(), 0);
        EXPECT_TRUE(SummonUtils::LoadHistory().empty());
        EXPECT_TRUE(ButtonsShown(view));
        // Closes the tip and the draw screen under it, so the next round starts from an empty
        // stack.
        UIManager::inst().CloseAll();
    }
}

TEST_F(Summon, AGroupThatCanGiveNothingIsRefusedBeforeTheFreeDrawOrTheDiamondsAreSpent) {
    SetUser(5000, 0, 0);
    NormalSummonView& view = Open(SummonType::NorMal);
    // Both weights and their total are 0, so no pick is possible. The free draw is ready and 5000
    // diamonds cover ten draws, which leaves the empty group as the sole reason to refuse.
    view.groupItem = RandGroupItem{0, {{3101, 1, 0}, {3102, 1, 0}}};
    view.ClickOneBtn();
    EXPECT_EQ(AlertText(), SummonActions::EmptyPoolTip());
    // Closes the first tip, so the text read after the ten-draw click belongs to a new one. Agree
    // is not called, because the refusal comes in place of the question.
    UIManager::inst().CloseCurrent();
    view.ClickTenBtn();
    EXPECT_EQ(AlertText(), SummonActions::EmptyPoolTip());
    EXPECT_EQ(User().diamond, 5000);
    EXPECT_EQ(User().normalSummonTime, kNow) << "the free draw is still there";
    EXPECT_TRUE(SummonUtils::LoadHistory().empty());
    EXPECT_TRUE(ButtonsShown(view));
}

TEST_F(Summon, AHeroDrawnTwiceInOneTenFoldDrawIsAHeroCardThenPiecesCards) {
    SetUser(5000, 100, 100);
    NormalSummonView& view = Open(SummonType::NorMal);
    // A single hero with weight 1 out of 1 makes all ten picks the same. The player starts without
    // heroes, so the first pick grants the hero and the other nine turn into pieces, herodecompose
    // for each.
    view.groupItem = RandGroupItem{1, {{3101, 1, 1}}};
    view.ClickTenBtn();
    Agree();
    const std::int32_t pieces = Config::inst().constant.herodecompose;
    std::vector<GetThingItem> expected = {{"3101", 1, "hero"}};
    for (int i = 1; i < 10; ++i) expected.push_back({"3101", pieces, "heroPiece"});
    EXPECT_EQ(SummonUtils::LoadHistory().back().things, expected);
    EXPECT_EQ(view._tenHeroItem[0]->kind->SelectedPage(), "hero");
    EXPECT_EQ(view._tenHeroItem[0]->heroItem->GetController("isPiece")->SelectedPage(), "no");
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(view._tenHeroItem[i]->kind->SelectedPage(), "piece") << i;
        EXPECT_EQ(view._tenHeroItem[i]->heroItem->GetController("isPiece")->SelectedPage(), "yes") << i;
    }
}

// A card is turning while its turn or, for a purple or orange one, its flash plays; the next card
// waits for both, so a rare card's flash is seen whole.
TEST_F(Summon, TenCardsTurnOneAfterAnotherAndTheButtonsComeBackOnlyAfterTheTenth) {
    SetUser(5000, 100, 100);
    NormalSummonView& view = Open(SummonType::Super);
    view.ClickTenBtn();
    Agree();
    EXPECT_EQ(view.ui->summonState->SelectedPage(), "tenSuccess");
    EXPECT_FALSE(ButtonsShown(view));
    // In this test isPlaying marks a card whose turn is over, not one in motion. Motion is read
    // from the two transitions, and rareFlash is tested for null before use.
    auto turning = [](UIZhaoMuYingXiong& card) {
        return card.rollingCard->Playing() || (card.rareFlash && card.rareFlash->Playing());
    };
    // Frame number at which each card was first seen finished, with -1 for one still to come. The
    // differences between neighbours give the time each card took.
    std::vector<int> turnedAt(10, -1);
    std::vector<bool> flashed(10, false);
    int frame = 0;
    // Ends when the tenth card has finished. The limit of 1200 frames, 20 seconds at 60 frames a
    // second, stops a stuck sequence from running forever, and the assertion after the loop
    // reports it.
    for (; frame < 1200 && turnedAt[9] < 0; ++frame) {
        Frames(1.0f / 60, 1.0f / 60);
        for (int i = 0; i < 10; ++i) {
            UIZhaoMuYingXiong& card = *view._tenHeroItem[i];
            if (turnedAt[i] < 0 && card.isPlaying) turnedAt[i] = frame;
            if (card.GetChild("rareFlash")->Visible()) flashed[i] = true;
            // The next card starts in the frame after this one has turned.
            if (i < 9 && turnedAt[i] >= 0 && turnedAt[i] < frame) {
                EXPECT_TRUE(view._tenHeroItem[i + 1]->isPlaying || turning(*view._tenHeroItem[i + 1]))
                    << "card " << i + 2 << " at frame " << frame;
            }
            if (turnedAt[i] < 0 && !turning(card)) {
                EXPECT_TRUE(card.backIcon->Visible()) << "face down until its turn";
            }
        }
        // Skips the frame in which the tenth card finishes; that frame gets its own check after
        // the loop.
        if (turnedAt[9] < 0) {
            EXPECT_FALSE(ButtonsShown(view)) << frame;
        }
    }
    ASSERT_GE(turnedAt[9], 0) << "every card turned";
    int rare = 0;
    for (int i = 0; i < 10; ++i) {
        UIZhaoMuYingXiong& card = *view._tenHeroItem[i];
        EXPECT_EQ(flashed[i], card.IsRare()) << "card " << i + 1 << ": a flash only for purple and orange";
        rare += card.IsRare() ? 1 : 0;
        // The first card has no predecessor to measure from, so its duration is not checked.
        if (i == 0) continue;
        EXPECT_GT(turnedAt[i], turnedAt[i - 1]) << i;
        // A flash holds the card about three quarters of a second, a plain turn under half.
        const int took = turnedAt[i] - turnedAt[i - 1];
        // At 60 frames a second, 44 frames are about 0.73 seconds and 30 are half a second. The
        // gap between the limits keeps the two kinds of card apart.
        if (card.IsRare()) {
            EXPECT_GE(took, 44) << "card " << i + 1;
        } else {
            EXPECT_LE(took, 30) << "card " << i + 1;
        }
    }
    // Both kinds must occur, or one of the duration branches above would go untested. This depends
    // on the fixture's seed: a change to the pool or to how many random numbers a draw uses may
    // call for another seed.
    EXPECT_GT(rare, 0) << "the seeded advanced draw holds a rare card";
    EXPECT_LT(rare, 10) << "and a common one";
    EXPECT_FALSE(ButtonsShown(view)) << "still hidden in the frame the tenth finished";
    Frames(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(ButtonsShown(view));
    for (auto* card : view._tenHeroItem) EXPECT_FALSE(card->backIcon->Visible());
}

TEST_F(Summon, TheSingleResultIsDealtTurnedAndOnlyThenGivesTheButtonsBack) {
    // The normal timer is ready, so the draw is free and starts without a question to agree to.
    SetUser(5000, 0, 0);
    NormalSummonView& view = Open(SummonType::NorMal);
    view.ClickOneBtn();
    EXPECT_EQ(view.ui->summonState->SelectedPage(), "oneSuccess");
    EXPECT_TRUE(view.ui->summonOne->backIcon->Visible());
    EXPECT_FALSE(ButtonsShown(view));
    // After 0.2 seconds the card is still being dealt or turned. By 1.7 seconds in total it must
    // lie face up with the buttons back.
    Frames(0.2f);
    EXPECT_FALSE(ButtonsShown(view));
    Frames(1.5f);
    EXPECT_TRUE(view.ui->summonOne->isPlaying);
    EXPECT_FALSE(view.ui->summonOne->backIcon->Visible());
    EXPECT_TRUE(ButtonsShown(view));
}

// Takes a percentage, not a share of 1, and rounds to two places: 100.0 * 1 / 3 becomes "33.33%".
// Formatting here rather than through the window's own function keeps the expected text
// independent of the code under test.
std::string TwoDecimals(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

TEST_F(Summon, TheOddsWindowPublishesWeightOverTotalForEveryHeroOfTheShippedPool) {
    for (SummonType type : {SummonType::NorMal, SummonType::Super}) {
        // The figures straight from the table, weights cut toward zero.
        std::map<std::string, std::int64_t> weights, qualityWeights;
        std::int64_t total = 0;
        for (const auto& row : Config::inst().summonPoolHash.Values()) {
            // The cast drops the fraction: a weight of 2.9 counts as 2, and 0.5 as 0, which takes
            // the hero out of the list altogether.
            const auto w = static_cast<std::int64_t>(type == SummonType::Super ? row.randomHigh : row.randomNormal);
            // Relies on one table row per hero. A second row would replace the weight here but
            // still add to the quality sum and the total.
            weights[row.heroID] = w;
            qualityWeights[Config::inst().heroHash[row.heroID].quality] += w;
            total += w;
        }
        ASSERT_GT(total, 0);
        auto params = std::make_shared<Params>();
        (*params)["summonType"] = type;
        UIManager::inst().OpenWindow("SummonOddsView", params);
        auto& window = *static_cast<SummonOddsView*>(Top());
        auto& list = *window.ui->oddsList;
        std::map<std::string, int> seen;
        std::string quality;
        for (int i = 0; i < list.NumItems(); ++i) {
            auto* row = dynamic_cast<UIGaiLvXiang*>(list.GetItem(i));
            ASSERT_TRUE(row) << i;
            // The window's _rows run parallel to the list items, so the same index reaches the
            // data behind a visible row.
            const SummonOddsView::Row& r = window._rows[static_cast<size_t>(i)];
            // A quality row opens a section and is remembered, so the hero rows after it can be
            // checked against it. Its total is the sum of the weights in that quality; multiplying
            // by 100.0 first keeps the division out of integers.
            if (r.isQuality) {
                quality = r.quality;
                EXPECT_EQ(row->rowType->SelectedPage(), "quality");
                EXPECT_EQ(Shown(row->totalLab), TwoDecimals(100.0 * qualityWeights[quality] / total)) << quality;
                continue;
            }
            EXPECT_EQ(Config::inst().heroHash[r.heroId].quality, quality) << "heroes sit under their quality";
            EXPECT_EQ(Shown(row->chanceLab), TwoDecimals(100.0 * weights[r.heroId] / total)) << r.heroId;
            ++seen[r.heroId];
        }
        // A hero with weight must appear exactly once and one without weight not at all. Looking
        // up an unseen id yields 0, which is what the second case expects.
        for (const auto& [id, w] : weights) EXPECT_EQ(seen[id], w > 0 ? 1 : 0) << id;
        EXPECT_EQ(window._rows.front().quality, "orange") << "the rarest first";
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(Summon, TheOddsWindowOfTheDrawScreenShowsTheGroupThatScreenDrawsFrom) {
    NormalSummonView& view = Open(SummonType::Super);
    // The weights 1, 3 and 0 add up to the total of 4, giving 1/4 = 25% and 3/4 = 75%. The hero
    // with weight 0 gets no row, so two headings and two heroes make four rows, with the heroes at
    // 1 and 3. These odds differ from the shipped pool's, so a window that rebuilt its own group
    // would fail.
    view.groupItem = RandGroupItem{4, {{3401, 1, 1}, {3101, 1, 3}, {3102, 1, 0}}};
    view.ClickOddsBtn();
    ASSERT_EQ(TopName(), "SummonOddsView");
    const auto& rows = static_cast<SummonOddsView*>(Top())->_rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(SummonOddsView::Percent(rows[1].chance), "25.00%");
    EXPECT_EQ(rows[3].heroId, "3101");
    EXPECT_EQ(SummonOddsView::Percent(rows[3].chance), "75.00%");
}

TEST_F(Summon, ManySeededPicksOfTheAdvancedPoolLandWithinFourDeviationsOfThePublishedOdds) {
    const RandGroupItem group = SummonUtils::BuildGroup(SummonType::Super);
    std::map<std::string, std::string> qualityOf;
    for (const RandItem& item : group.items)
        qualityOf[std::to_string(item.itemId)] = Config::inst().heroHash[std::to_string(item.itemId)].quality;
    constexpr int kPicks = 100000;
    // The fixed seed makes the same 100000 picks on each run, so the statistical check below gives
    // a repeatable result.
    engine::MainRandom().Seed(20261225);
    std::map<std::string, int> counts;
    for (int i = 0; i < kPicks; ++i) {
        const auto pick = SummonUtils::GetRandDrop(group);
        // A pick can come back empty, so it is checked before it is dereferenced.
        ASSERT_TRUE(pick);
        ++counts[qualityOf[std::to_string(pick->itemId)]];
    }
    const auto odds = SummonUtils::Odds(group);
    ASSERT_EQ(odds.size(), 4u);
    for (const auto& q : odds) {
        const double expected = kPicks * q.chance;
        // Standard deviation of a binomial count. With a chance of 0.1, 10000 hits are expected
        // and the deviation is about 95, so up to roughly 379 either way passes. A chance of
        // exactly 0 or 1 gives a deviation of 0, which the strict comparison can't satisfy.
        const double sd = std::sqrt(kPicks * q.chance * (1 - q.chance));
        EXPECT_LT(std::abs(counts[q.quality] - expected), 4 * sd) << q.quality << ": " << counts[q.quality];
    }
}

TEST_F(Summon, TheHistoryWindowListsTheDrawsNewestFirst) {
    // The normal draw is free and runs at once; the advanced ten-draw has to be paid for, hence
    // the single Agree below.
    SetUser(5000, 0, 100);
    Open(SummonType::NorMal).ClickOneBtn();
    UIManager::inst().CloseCurrent();
    Open(SummonType::Super).ClickTenBtn();
    Agree();
    UIManager::inst().OpenWindow("SummonHistoryView");
    auto& window = *static_cast<SummonHistoryView*>(Top());
    ASSERT_EQ(window.ui->historyList->NumItems(), 2);
    EXPECT_FALSE(window.ui->emptyLab->Visible());
    const struct {
        const char* kind;
        const char* cost;
        int results;
    } rows[] = {{"高级召唤 · 十连", "1800", 10}, {"普通召唤 · 单次", "免费", 1}};
    for (int i = 0; i < 2; ++i) {
        auto& row = *dynamic_cast<UIZhaoHuanJiLuXiang*>(window.ui->historyList->GetItem(i));
        EXPECT_EQ(Shown(row.kindLab), rows[i].kind);
        EXPECT_EQ(Shown(row.costLab), rows[i].cost);
        EXPECT_EQ(row.costIcon->Visible(), i == 0);
        EXPECT_EQ(row.resultList->NumItems(), rows[i].results);
        // Both draws show the same minute, so the order of the rows can't be read from this label;
        // the kind and cost above prove it.
        EXPECT_EQ(Shown(row.timeLab), "2026-01-01 00:00");
    }
}

TEST_F(Summon, HistoryTimesAreShownOnThePlayersClock) {
    const struct {
        std::int64_t utc;
        double tzHours;
        const char* shown;
    } cases[] = {{kNow, 0, "2026-01-01 00:00"}, {kNow + 59, 8, "2026-01-01 08:00"}, {kNow + 90, -1, "2025-12-31 23:01"}};
    for (const auto& c : cases) {
        engine::SetMainClock(engine::Clock::Virtual(kNow, c.tzHours));
        EXPECT_EQ(SummonHistoryView::FormatTime(c.utc), c.shown) << c.tzHours;
    }
}

}  // namespace
