/*
 * Checks the main frame: the experience bar, the line-up's power, the redraw after user changes,
 * tab switching and the click on the head icon. Most tests change the live user record, save it
 * and then compare what the widgets show. A save does not redraw an open frame by itself; the next
 * Update does, so tests that change data under an open frame call it before reading the widgets.
 * Tab changes are followed through the events BusRecorder collects.
 */
#include <algorithm>
#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GTextField.h"
#include "game/UI/main/MainView.h"
#include "game/base/LogUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"
#include "game/screens/main/PanelRoot.h"

namespace {

class MainFrame : public ScreenFixture {
protected:
    // Experience needed to reach `level` from nothing: the costs of every row up to it.
    static std::int32_t ExpOfLevel(std::int32_t level) {
        std::int32_t sum = 0;
        // Every row is looked at, so the order of the table does not matter. If levels 1 to 3 cost
        // 0, 10 and 20, level 3 needs 30.
        for (const auto& row : Config::inst().playLevelHash.Values())
            if (row.level <= level) sum += row.costExp;
        return sum;
    }
    // The cost of the step from the level below up to `level`; the table is keyed by the level as
    // text.
    static std::int32_t CostOf(std::int32_t level) {
        return Config::inst().playLevelHash[std::to_string(level)].costExp;
    }
    // Returns the new row's id by reading the last row, so it relies on heroes being appended at
    // the end of the list.
    static std::int32_t AddHero(const char* heroId) {
        HeroUtils::AddHero(heroId);
        return Data::inst().heroes()[Data::inst().heroes().count() - 1].id;
    }
};

TEST_F(MainFrame, ExperienceBarShowsTheShareOfTheNextLevelAndIsFullAtTheTop) {
    const std::int32_t top = GameUtils::GetMaxPlayLevel();
    // With at least four levels, the case halfway to level 3 and the case one point short of the
    // top lie in different levels.
    ASSERT_GT(top, 3);
    // Halves are cut to whole points on both sides: if level 3 costs 25, the user has 12 points
    // into it and the bar shows 12/25 = 0.48. Experience beyond the top level must not push the
    // bar past 1.
    const struct {
        std::int32_t exp;
        float fill;
    } cases[] = {
        {ExpOfLevel(1), 0.0f},
        {ExpOfLevel(2) + CostOf(3) / 2, static_cast<float>(CostOf(3) / 2) / static_cast<float>(CostOf(3))},
        {ExpOfLevel(top - 1) + CostOf(top) - 1, static_cast<float>(CostOf(top) - 1) / static_cast<float>(CostOf(top))},
        {ExpOfLevel(top), 1.0f},
        {ExpOfLevel(top) + 123456, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MainView::ExpFill(c.exp), c.fill) << "exp " << c.exp;

    // Half of level 3's cost is not enough to reach it, so the label must still say level 2.
    Data::inst().user().exp = ExpOfLevel(2) + CostOf(3) / 2;
    Data::inst().user().Save();
    PanelRoot<MainView> frame("MainView");
    EXPECT_FLOAT_EQ(frame->ui->expImage->FillAmount(), cases[1].fill);
    EXPECT_EQ(frame->ui->level->DisplayedText(), "Lv.2");
}

TEST_F(MainFrame, PowerIsTheStageLineUpsSumWithEmptyPlacesSkipped) {
    const std::int32_t a = AddHero("3101");
    const std::int32_t b = AddHero("3201");
    const std::int32_t other = AddHero("3102");
    auto& user = Data::inst().user();
    // -1 marks an empty place, so only a and b count.
    user.battleLineUp["CommonLesson"] = {{"1", a}, {"2", -1}, {"3", b}, {"4", -1}, {"5", -1}};
    // A hero in another line-up, whose power must stay out of the sum.
    user.battleLineUp["ResourceLesson"] = {{"1", other}};
    user.Save();
    PanelRoot<MainView> frame("MainView");
    const std::string expected = GameUtils::GetWithCount(HeroUtils::GetHeroPower(a) + HeroUtils::GetHeroPower(b));
    EXPECT_EQ(frame->GetPower(), expected);
    EXPECT_EQ(frame->ui->power->Text(), expected);

    // With the whole entry gone, not just its places empty, the frame must still show a number.
    user.battleLineUp.erase("CommonLesson");
    user.Save();
    frame->Update();
    EXPECT_EQ(frame->ui->power->Text(), "0") << "no stage line-up, no power";
}

TEST_F(MainFrame, RefreshesOnceAfterUserChangesInTheSameFrame) {
    PanelRoot<MainView> frame("MainView");
    auto& user = Data::inst().user();
    user.name = "Wren";
    user.Save();
    user.money = 12345;
    user.Save();
    // Read between the saves and Update, this shows that saving only marks the frame for a later
    // redraw.
    EXPECT_NE(frame->ui->username->Text(), "Wren") << "nothing redraws inside the saving code";
    frame->Update();
    EXPECT_EQ(frame->ui->username->Text(), "Wren");
    // 12345 is 12.345 thousand and is shown with one decimal.
    EXPECT_EQ(frame->ui->goldItem->_itemNum->Text(), "12.3K");
    EXPECT_EQ(frame->ui->headIcon->Icon(), "Icons/HeroHeads/long/" + user.headId);
}

TEST_F(MainFrame, LeavingTheAdventureTabHidesTheIdleSceneAndComingBackShowsIt) {
    // Made before the frame, because opening the frame already logs the adventure tab.
    BusRecorder bus;
    PanelRoot<MainView> frame("MainView");
    UIMain& ui = *frame->ui;
    EXPECT_EQ(ui.tab->SelectedPage(), "adventure");
    EXPECT_TRUE(bus.Logged("AdventureView/ShowSub"));
    EXPECT_FALSE(ui.comingSoon->Displayed());

    // Cleared so that the exact list below holds only what the next click sends.
    bus.Clear();
    ASSERT_TRUE(Click(ui.heroTab));
    EXPECT_EQ(ui.tab->SelectedPage(), "hero");
    EXPECT_EQ(bus.events, (std::vector<std::string>{"AdventureView/HideSub", "HideHangScene", "HeroView/ShowSub"}));
    EXPECT_FALSE(ui.adventure->Displayed());
    // The hero tab has a page of its own: no placeholder over it.
    EXPECT_FALSE(ui.comingSoon->Displayed());

    bus.Clear();
    ASSERT_TRUE(Click(ui.adventureTab));
    // The adventure tab reports first in both directions, so coming back shows it before the hero
    // tab is hidden. The order is not simply hide, then show.
    EXPECT_EQ(bus.events, (std::vector<std::string>{"AdventureView/ShowSub", "ShowHangScene", "HeroView/HideSub"}));
    EXPECT_FALSE(ui.comingSoon->Displayed());
}

TEST_F(MainFrame, HeadIconClickWritesItsDebugLineAndOpensTheHeadIconWindowOrSaysItIsComing) {
    std::vector<std::string> lines;
    // The listener writes into a local vector by reference, so it has to be removed before the
    // test ends.
    LogUtils::SetListener([&](LogUtils::Kind, std::string_view line) { lines.emplace_back(line); });
    PanelRoot<MainView> frame("MainView");
    ASSERT_TRUE(Click(frame->ui->headIcon));
    LogUtils::SetListener(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "点击了头像"), lines.end());
    // The expected window depends on whether the head icon view is registered; otherwise the tip
    // window must open.
    EXPECT_EQ(TopName(), UIManager::HasView("ChangeHeadIconView") ? "ChangeHeadIconView" : "CommonBayWindowTipsView");
}

}  // namespace
