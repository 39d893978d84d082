/*
 * Opens the equipment windows on hero and piece records made for each test, taps their buttons,
 * and compares labels, marks and saved rows with worked figures. Windows receive record ids and
 * look the pieces up themselves. A save reaches an open window with the next frames, so tests run
 * frames before reading labels, or leave them out on purpose to tap while the window is stale.
 * Where an action writes several rows, a SaveWatch checks that they went into the store together.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/equip/EquipDetailView.h"
#include "game/UI/equip/EquipLevelUpView.h"
#include "game/UI/equip/EquipStarUpView.h"
#include "game/UI/equip/RefiningEquipmentView.h"
#include "game/UI/equip/UIZhuangBeiXiang.h"
#include "game/UI/equip/ZhuangBeiXiang.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/equip/EquipFixture.h"

namespace {

using equiptest::AddHero;
using equiptest::AddPiece;
using Piece = std::shared_ptr<data::EquipItem>;

// Holds the ways into each window and the readers that turn lists and labels into plain values to
// compare.
class EquipScreens : public ScreenFixture {
protected:
    // T must be the class that the named view creates, or the cast fails and the message names the
    // view found on top. The frames let the window fill before a test reads it.
    template <typename T>
    T& Open(const char* view, std::shared_ptr<Params> p) {
        UIManager::inst().OpenWindow(view, std::move(p));
        Frames(0.1f);
        auto* shown = dynamic_cast<T*>(Top());
        EXPECT_TRUE(shown) << "the top view is " << TopName();
        return *shown;
    }
    // An `id` of -1 says that the slot is empty; otherwise it is the record id of the piece worn
    // there now.
    ChangeEquipView& OpenChange(std::int32_t id, std::int32_t slot, std::int32_t heroId) {
        auto p = std::make_shared<Params>();
        (*p)["id"] = id;
        (*p)["equipPos"] = slot;
        (*p)["heroId"] = heroId;
        return Open<ChangeEquipView>("ChangeEquipView", p);
    }
    EquipDetailView& OpenDetail(const Piece& piece) {
        auto p = std::make_shared<Params>();
        (*p)["id"] = piece->id;
        return Open<EquipDetailView>("EquipDetailView", p);
    }
    RefiningEquipmentView& OpenRefining(const Piece& piece) {
        auto p = std::make_shared<Params>();
        (*p)["id"] = piece->id;
        return Open<RefiningEquipmentView>("RefiningEquipmentView", p);
    }
    // The refining window keeps its pages in tab order, level first and stars second. Both are
    // there from the start, so a test may use the star page without tapping its tab.
    static EquipLevelUpView& LevelPage(RefiningEquipmentView& w) {
        return *dynamic_cast<EquipLevelUpView*>(w.subViews().at(0).get());
    }
    static EquipStarUpView& StarPage(RefiningEquipmentView& w) {
        return *dynamic_cast<EquipStarUpView*>(w.subViews().at(1).get());
    }
    // The record ids of the candidates in the order the list shows them.
    static std::vector<std::int32_t> Listed(ChangeEquipView& view) {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < view.ui->equipList->NumItems(); ++i) {
            auto* row = dynamic_cast<UIZhuangBeiXiang*>(view.ui->equipList->GetItem(i));
            // A row's piece comes from the state attached to the row, not from its labels, so two
            // pieces that look alike can still be told apart. A row without a piece gives -1.
            const auto state = ZhuangBeiXiang::Of(*row);
            ids.push_back(state._equipItem ? state._equipItem->id : -1);
        }
        return ids;
    }
    // One letter for each row, so "S---" means that the first of four is selected, and a second
    // mark or a missing one shows at once.
    static std::string Selection(ChangeEquipView& view) {
        std::string pages;
        for (int i = 0; i < view.ui->equipList->NumItems(); ++i)
            pages += dynamic_cast<UIZhuangBeiXiang*>(view.ui->equipList->GetItem(i))->selectController->SelectedPage() == "select" ? "S" : "-";
        return pages;
    }
    static std::string TopTips() {
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dialog ? dialog->tips->DisplayedText() : "<no dialog on top: " + TopName() + ">";
    }
    // No stack at all counts as 0 stones, the same as an emptied one.
    static std::int32_t Stones() {
        const auto* stack = GameUtils::GetUserThingItem("1006");
        return stack ? stack->number : 0;
    }
    // Sets the total, whatever was there before. An existing stack is overwritten and saved; only
    // without one are the stones added as a new thing, which then holds exactly n.
    static void SetStones(std::int32_t n) {
        if (auto* stack = GameUtils::GetUserThingItem("1006")) {
            stack->number = n;
            stack->Save();
        } else {
            GameUtils::AddThingsItem("1006", n, "basis");
        }
    }
    static std::string Shown(engine::ui::GTextField* t) { return t ? t->DisplayedText() : "<none>"; }
};

TEST_F(EquipScreens, CandidatesAreTheSlotsUnwornPiecesBestFirstAndAnEmptySlotHasNoOldCard) {
    const auto hero = AddHero();
    const auto other = AddHero("3102");
    // Made out of order, so the list has to sort them. Quality outweighs level: orange at level 1
    // comes before purple at level 10, and purple before green at level 20 with 4 stars. Within
    // orange, level 5 comes before level 1.
    const Piece orange1 = AddPiece("2041", 1, 0);
    const Piece purple10 = AddPiece("2031", 10, 0);
    const Piece orange5 = AddPiece("2041", 5, 2);
    AddPiece("2042", 30, 3);            // another slot
    AddPiece("2041", 40, 5, other);     // worn by another hero: never a candidate
    const Piece green = AddPiece("2011", 20, 4);

    ChangeEquipView& view = OpenChange(-1, 1, hero);
    EXPECT_EQ(view.ui->haveOldEquip->SelectedPage(), "no");
    EXPECT_FALSE(view.ui->oldEquip->Displayed());
    EXPECT_TRUE(view.ui->noOldLab->Displayed());
    EXPECT_EQ(view.ui->haveEquip->SelectedPage(), "yes");
    EXPECT_EQ(Listed(view), (std::vector<std::int32_t>{orange5->id, orange1->id, purple10->id, green->id}));
    // Opening selects the best candidate without a tap, and the new card below shows that same
    // piece.
    EXPECT_EQ(Selection(view), "S---");
    EXPECT_TRUE(view.ui->newEquip->Visible());
    EXPECT_EQ(Shown(view.ui->newEquipItem->equipLevelLab), "Lv.5");
    auto* first = dynamic_cast<UIZhuangBeiXiang*>(view.ui->equipList->GetItem(0));
    EXPECT_EQ(Shown(first->equipLevelLab), "Lv.5");
    // The star list always has five items here and lights as many as the piece has stars. With 2
    // stars, items 0 and 1 are light and item 2 is the first dark one.
    EXPECT_EQ(first->starList->NumItems(), 5);
    EXPECT_EQ(static_cast<engine::ui::GComponent*>(first->starList->GetItem(1))->GetController("type")->SelectedPage(), "light");
    EXPECT_EQ(static_cast<engine::ui::GComponent*>(first->starList->GetItem(2))->GetController("type")->SelectedPage(), "dark");
}

TEST_F(EquipScreens, SelectingACandidateMovesTheMarkAndTheNewCardAtOnce) {
    const auto hero = AddHero();
    AddPiece("2041", 5, 2);
    AddPiece("2041", 1, 0);
    const Piece purple = AddPiece("2031", 10, 0);
    ChangeEquipView& view = OpenChange(-1, 1, hero);

    // The purple piece sorts behind both orange ones, so it is row 2. No frames run after the tap:
    // mark and card must change within the tap itself.
    ASSERT_TRUE(Click(view.ui->equipList->GetItem(2)));
    EXPECT_EQ(Selection(view), "--S");
    EXPECT_EQ(view._selectIndex, 2);
    EXPECT_EQ(Shown(view.ui->newEquipItem->equipLevelLab), "Lv.10");
    EXPECT_EQ(Shown(view.ui->newEquipItem->equipName), Config::inst().equipInfoHash["2031"].name);
    EXPECT_EQ(view.ui->newEquipItem->color->SelectedPage(), "purple");

    ASSERT_TRUE(Click(view.ui->wearBtn));
    EXPECT_EQ(purple->heroId, hero) << "the selected piece is the one put on";
}

TEST_F(EquipScreens, TheOpenListFollowsEverySaveOfAPiece) {
    const auto hero = AddHero();
    const Piece a = AddPiece("2041", 5, 2);
    const Piece b = AddPiece("2041", 3, 0);
    ChangeEquipView& view = OpenChange(-1, 1, hero);
    ASSERT_EQ(Listed(view), (std::vector<std::int32_t>{a->id, b->id}));
    // The second piece overtakes the first: both rows now show other pieces.
    b->level = 9;
    b->star = 1;
    // Changing the fields alone tells nobody; the save sends the notice that makes the open list
    // sort again.
    b->Save();
    Frames(0.1f);
    EXPECT_EQ(Listed(view), (std::vector<std::int32_t>{b->id, a->id}));
    auto row = [&](int i) { return dynamic_cast<UIZhuangBeiXiang*>(view.ui->equipList->GetItem(i)); };
    EXPECT_EQ(Shown(row(0)->equipLevelLab), "Lv.9");
    EXPECT_EQ(Shown(row(1)->equipLevelLab), "Lv.5");
    // The rows trade pieces, so their stars must be redrawn too: b has 1 star and its second is
    // dark, a has 2 and its second is light. A row that kept its old stars would show it here.
    EXPECT_EQ(static_cast<engine::ui::GComponent*>(row(0)->starList->GetItem(1))->GetController("type")->SelectedPage(), "dark");
    EXPECT_EQ(static_cast<engine::ui::GComponent*>(row(1)->starList->GetItem(1))->GetController("type")->SelectedPage(), "light");
    // Before the save this card showed a at Lv.5. It now shows the piece that has come first, not
    // the one that was selected.
    EXPECT_EQ(Shown(view.ui->newEquipItem->equipLevelLab), "Lv.9");
    // Put on elsewhere, a piece leaves the list.
    a->heroId = AddHero("3102");
    a->Save();
    Frames(0.1f);
    EXPECT_EQ(Listed(view), std::vector<std::int32_t>{b->id});
}

TEST_F(EquipScreens, ASlotWithoutCandidatesOffersNothingToPutOn) {
    const auto hero = AddHero();
    AddPiece("2042", 1, 0);  // fits another slot
    ChangeEquipView& view = OpenChange(-1, 1, hero);
    EXPECT_EQ(view.ui->haveEquip->SelectedPage(), "no");
    EXPECT_EQ(view.ui->equipList->NumItems(), 0);
    EXPECT_FALSE(view.ui->newEquip->Visible());
    EXPECT_FALSE(view.ui->wearBtn->Displayed());
    EXPECT_TRUE(view.ui->tipsLab->Displayed());
    // The button is hidden and cannot be tapped, so the handler is called directly. A change that
    // works closes the window, so its still being on top shows that nothing was done.
    view.ClickWearBtn();
    EXPECT_EQ(TopName(), "ChangeEquipView") << "nothing to put on, nothing done";
}

TEST_F(EquipScreens, ChangingPutsTheNewPieceOnAndTheOldOffInOneCommitAndTheOldIsACandidateAgain) {
    const auto hero = AddHero();
    const Piece old = AddPiece("2041", 1, 0, hero);
    const Piece better = AddPiece("2041", 7, 1);
    // Measured with the old piece on, so that the hero's own values cancel out in the differences
    // taken later.
    const std::int32_t attackBefore = HeroUtils::GetHeroAttack(hero);
    const std::int32_t hpBefore = HeroUtils::GetHeroHp(hero);

    ChangeEquipView& view = OpenChange(old->id, 1, hero);
    EXPECT_EQ(view.ui->haveOldEquip->SelectedPage(), "yes");
    EXPECT_TRUE(view.ui->oldEquip->Displayed());
    EXPECT_EQ(Shown(view.ui->oldEquipItem->equipLevelLab), "Lv.1");
    EXPECT_EQ(Listed(view), std::vector<std::int32_t>{better->id});
    {
        // The inner block ends the watch right after the tap, so later saves are not recorded by
        // it.
        equiptest::SaveWatch watch(*store_);
        ASSERT_TRUE(Click(view.ui->wearBtn));
        // Exactly two saves, one for the piece put on and one for the piece taken off, with no
        // extra write.
        EXPECT_EQ(watch.types, (std::vector<std::string>{"EquipItem", "EquipItem"}));
        EXPECT_TRUE(watch.OneCommit());
    }
    EXPECT_EQ(better->heroId, hero);
    EXPECT_EQ(old->heroId, 0);
    EXPECT_NE(TopName(), "ChangeEquipView");
    // The live record could be right without having been written, so the stored text is searched
    // for the new wearer as well.
    EXPECT_NE(store_->GetString("data4711:EquipItem:" + std::to_string(better->id)).find("\"heroId\":" + std::to_string(hero)),
              std::string::npos);
    EXPECT_EQ(EquipUtils::GetEquipItem(hero, 1), better.get());
    // The hero's values follow the piece worn.
    EXPECT_EQ(HeroUtils::GetHeroHp(hero) - hpBefore, EquipUtils::GetEquipHp(*better) - EquipUtils::GetEquipHp(*old));
    EXPECT_EQ(HeroUtils::GetHeroAttack(hero) - attackBefore, EquipUtils::GetEquipAttack(*better) - EquipUtils::GetEquipAttack(*old));
    // Taken off as it was made, the old piece is a spare again: a candidate and star-up material.
    EXPECT_EQ(EquipUtils::GetEquipCount("2041"), 1);

    ChangeEquipView& again = OpenChange(better->id, 1, hero);
    EXPECT_EQ(Listed(again), std::vector<std::int32_t>{old->id});
}

TEST_F(EquipScreens, TheCardShowsTheStarBonusPlusTheLevelBonusTimesQualityCutTowardZero) {
    const auto hero = AddHero();
    // Blue, factor 1.4; level 3 gives attack 2 and hp 21; star 1 gives hp 100.
    const Piece blue = AddPiece("2021", 3, 1, hero);
    // The star adds nothing to attack here; all of it is the level's 2 times 1.4.
    EXPECT_EQ(EquipUtils::GetEquipAttack(*blue), 2);   // 2.8 cut to 2
    EXPECT_EQ(EquipUtils::GetEquipHp(*blue), 129);     // 100 + 29.4 cut to 29
    EquipDetailView& view = OpenDetail(blue);
    auto* card = view.ui->equipInfo;
    EXPECT_EQ(Shown(card->attackLab), "攻击 2");
    EXPECT_EQ(Shown(card->hpLab), "生命 129");
    EXPECT_EQ(Shown(card->equipLevelLab), "Lv.3");
    EXPECT_EQ(card->color->SelectedPage(), "blue");
    EXPECT_EQ(card->starList->NumItems(), 5);
}

TEST_F(EquipScreens, DetailWindowTakesOffChangesOrRefinesAndClosesItself) {
    // Each button is tried on a new hero and a new piece. All three close the detail window, and
    // two of them put another window in its place.
    struct Case {
        const char* button;
        const char* opened;  // the view on top afterwards; empty: the hero panel's level
    } cases[] = {{"unfixBtn", ""}, {"changeBtn", "ChangeEquipView"}, {"refineBtn", "RefiningEquipmentView"}};
    for (const Case& c : cases) {
        const auto hero = AddHero();
        const Piece piece = AddPiece("2043", 1, 0, hero);
        EquipDetailView& view = OpenDetail(piece);
        EXPECT_EQ(view.ui->equipPanelController->SelectedPage(), "dressed");
        ASSERT_TRUE(Click(view.ui->GetChild(c.button))) << c.button;
        Frames(0.1f);
        EXPECT_EQ(TopName(), c.opened) << c.button;
        // Taking off leaves no view at all, the other buttons exactly one; a detail window still
        // open beneath the new one would make it two.
        EXPECT_EQ(Stack().size(), std::string(c.opened).empty() ? 0u : 1u) << "the detail window is gone";
        // Changing and refining only open the next window; until something is done there, the
        // piece stays on its hero.
        EXPECT_EQ(piece->heroId, std::string(c.button) == "unfixBtn" ? 0 : hero) << c.button;
        if (std::string(c.opened) == "ChangeEquipView") {
            auto& change = *dynamic_cast<ChangeEquipView*>(Top());
            // The window must hold the very record, not an equal copy, and receive hero and slot
            // with it, since it needs all three to make the change.
            EXPECT_EQ(change._curEquipData, piece);
            EXPECT_EQ(change._heroId, hero);
            EXPECT_EQ(change._equipPos, EQUIP_TYPE::BELT);
        }
        if (std::string(c.opened) == "RefiningEquipmentView") {
            EXPECT_EQ(LevelPage(*dynamic_cast<RefiningEquipmentView*>(Top()))._equipData, piece);
        }
        UIManager::inst().CloseAll();
    }
    // Taken off at level 1 without stars, a piece is a spare again.
    EXPECT_EQ(EquipUtils::GetEquipCount("2043"), 1);

    const Piece worn = AddPiece("2043", 1, 0, AddHero());
    OpenDetail(worn);
    TapOutside();
    EXPECT_TRUE(Stack().empty()) << "a tap outside closes the window without a close button";
}

// Drawn grey, as an action the player cannot afford, yet taking taps, so that a tap says why.
static bool DrawnGreyYetTapped(const engine::ui::GObject* button) {
    // The grey has to come from the colour filter while Grayed() is off. A null button gives
    // false, so a wrong child name fails the check.
    return button && !button->Grayed() && button->ColorFilter() == engine::ColorMatrix::Grayscale();
}

TEST_F(EquipScreens, OneKeyLevelUpBuysAsManyLevelsAsTheStonesPayFor) {
    // Levels 11, 12, 13, 14 cost 100, 120, 130 and 150 forge stones.
    const Piece piece = AddPiece("2041", 11, 0, AddHero());
    // 100 + 120 + 130 = 350 fits into 400, and the next 150 would make 500. The offer is therefore
    // 3 levels for 350, which leaves 50.
    SetStones(400);
    RefiningEquipmentView& window = OpenRefining(piece);
    EquipLevelUpView& page = LevelPage(window);
    UIEquipLevelUp& ui = *page.ui;
    EXPECT_EQ(ui.isFull->SelectedPage(), "notFull");
    EXPECT_EQ(Shown(ui.beforeLevelLab), "等级 11/60");
    EXPECT_EQ(Shown(ui.afterLevelLab), "等级 12/60");
    // What the piece gives at each level, as the hero's values count it; the level row's own
    // bonus is the base beneath.
    EXPECT_EQ(Shown(ui.beforeHpLab), "生命 341");
    EXPECT_EQ(Shown(ui.afterHpLab), "生命 366");
    EXPECT_EQ(Shown(ui.beforeBaseLab), "基础：攻击 8 · 生命 79");
    EXPECT_EQ(Shown(ui.afterBaseLab), "基础：攻击 9 · 生命 88");
    EXPECT_EQ(Shown(dynamic_cast<engine::ui::GTextField*>(ui.costItem->GetChild("itemNum"))), "100");
    EXPECT_EQ(page._canLevelUpCount, 3);
    EXPECT_EQ(page._canLevelUpCostId, "1006");
    EXPECT_EQ(Shown(dynamic_cast<engine::ui::GTextField*>(ui.oneKeyCostItem->GetChild("itemNum"))), "350");
    EXPECT_FALSE(DrawnGreyYetTapped(ui.oneKeyLevelUpBtn));
    {
        // The watch hears item saves as well as piece saves, so stones paid outside the
        // transaction would fail the check.
        equiptest::SaveWatch watch(*store_);
        ASSERT_TRUE(Click(ui.oneKeyLevelUpBtn));
        EXPECT_TRUE(watch.OneCommit()) << "stones and piece in one commit";
    }
    EXPECT_EQ(piece->level, 14);
    EXPECT_EQ(Stones(), 50);
    Frames(0.1f);
    EXPECT_EQ(Shown(ui.beforeLevelLab), "等级 14/60");
    EXPECT_TRUE(DrawnGreyYetTapped(ui.levelUpBtn)) << "50 stones do not pay the 150 of level 14";
    EXPECT_TRUE(DrawnGreyYetTapped(ui.oneKeyLevelUpBtn));
    EXPECT_TRUE(ui.costItem->Short());

    SetStones(150);
    // Called without a frame since the stones changed, so the handler has to count them itself
    // rather than go by the grey button. Having exactly the price is enough: 150 of 150 leaves 0.
    page.ClickLevelUpBtn();
    EXPECT_EQ(piece->level, 15);
    EXPECT_EQ(Stones(), 0);
}

TEST_F(EquipScreens, OneKeyBuysTheOfferCountedAtTheTapNotTheOneTheWindowShows) {
    // Levels 11 to 14 cost 100, 120, 130 and 150 forge stones; the window opens on 3 for 350.
    const struct {
        const char* what;
        // The first pair is what has changed by the time of the tap, the second what the purchase
        // must leave.
        std::int32_t stonesAtTap, levelAtTap;
        std::int32_t levelAfter, stonesAfter;
    } cases[] = {
        {"stones spent since: two levels for 220", 250, 11, 13, 30},
        {"a level gained since: three from 12 for 400", 400, 12, 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Piece piece = AddPiece("2041", 11, 0, AddHero());
        SetStones(400);
        EquipLevelUpView& page = LevelPage(OpenRefining(piece));
        ASSERT_EQ(page._canLevelUpCount, 3);
        // With 250 stones only 100 + 120 can be paid, leaving 30, although the window still offers
        // 350. From level 12 with 400 the three levels cost 120 + 130 + 150, which is everything,
        // instead of the 350 shown.
        SetStones(c.stonesAtTap);
        piece->level = c.levelAtTap;
        piece->Save();
        // No frame yet: the window still shows the old offer when the tap comes.
        ASSERT_EQ(page._canLevelUpCostNum, 350);
        ASSERT_TRUE(Click(page.ui->oneKeyLevelUpBtn));
        EXPECT_EQ(piece->level, c.levelAfter);
        EXPECT_EQ(Stones(), c.stonesAfter);
        // A shortage would put a dialog on top, so finding this window there shows that the
        // purchase went through quietly.
        EXPECT_EQ(TopName(), "RefiningEquipmentView") << "no shortage tip";
        UIManager::inst().CloseAll();
    }
}

TEST_F(EquipScreens, WithoutStonesForOneLevelNothingIsSpentAndTheShortageIsShown) {
    const Piece piece = AddPiece("2041", 1, 0, AddHero());
    SetStones(5);
    RefiningEquipmentView& window = OpenRefining(piece);
    EquipLevelUpView& page = LevelPage(window);
    EXPECT_TRUE(DrawnGreyYetTapped(page.ui->levelUpBtn));
    EXPECT_TRUE(DrawnGreyYetTapped(page.ui->oneKeyLevelUpBtn));
    // With no level within reach the one-key price falls back to the cost of a single level, 10,
    // instead of showing 0 for an offer of nothing.
    EXPECT_TRUE(page.ui->oneKeyCostItem->Short());
    EXPECT_EQ(Shown(dynamic_cast<engine::ui::GTextField*>(page.ui->oneKeyCostItem->GetChild("itemNum"))), "10")
        << "the present level's cost";
    // A finger's tap on the grey button, not a call: it is taken and says what is missing.
    ASSERT_TRUE(Click(page.ui->oneKeyLevelUpBtn));
    EXPECT_EQ(piece->level, 1);
    EXPECT_EQ(Stones(), 5);
    EXPECT_EQ(TopName(), "ConfirmView");
    EXPECT_NE(TopTips().find(Config::inst().thingHash["1006"].name), std::string::npos) << TopTips();
}

TEST_F(EquipScreens, NoTapOrScriptLevelsOrStarsAPiecePastItsTable) {
    // One step below the end of both tables, level 60 and star 5, with far more stones than
    // needed, so that nothing but the table can stop the purchase.
    const Piece nearTop = AddPiece("2041", 59, 4, AddHero());
    SetStones(1000000);
    RefiningEquipmentView& window = OpenRefining(nearTop);
    EquipLevelUpView& levels = LevelPage(window);
    EXPECT_EQ(levels._canLevelUpCount, 1) << "the offer ends below the top level";
    // Three calls without a frame between them: the window still shows level 59 each time, so each
    // handler has to look at the piece itself. The first buys level 60 for 3500; the other two
    // must spend nothing.
    levels.ClickOneKeyLevelUpBtn();
    levels.ClickOneKeyLevelUpBtn();  // a second tap in the same frame
    levels.ClickLevelUpBtn();
    EXPECT_EQ(nearTop->level, 60);
    EXPECT_EQ(Stones(), 1000000 - 3500);
    Frames(0.1f);
    EXPECT_EQ(levels.ui->isFull->SelectedPage(), "full");
    EXPECT_FALSE(levels.ui->levelUpBtn->Displayed());
    EXPECT_EQ(Shown(levels.ui->maxLevelLab), "等级 60/60");
    // 175 times 2.8 is exactly 490. For hp, 1748 times 2.8 is 4894.4, cut to 4894, and the 600 of
    // star 4 makes 5494.
    EXPECT_EQ(Shown(levels.ui->maxAttackLab), "攻击 490");
    EXPECT_EQ(Shown(levels.ui->maxHpLab), "生命 5494");
    EXPECT_EQ(Shown(levels.ui->maxBaseLab), "基础：攻击 175 · 生命 1748");

    EquipStarUpView& stars = StarPage(window);
    // Six copies would pay for two star-ups at 3 each, so the second tap is stopped by the top
    // star and not by a lack of material.
    for (int i = 0; i < 6; ++i) AddPiece("2041");
    Frames(0.1f);
    stars.ClickStarUpBtn();
    stars.ClickStarUpBtn();
    EXPECT_EQ(nearTop->star, 5);
    EXPECT_EQ(EquipUtils::GetEquipCount("2041"), 3) << "one star-up only, for 3 copies";
    Frames(0.1f);
    EXPECT_EQ(stars.ui->equipMaxStar->SelectedPage(), "full");
    EXPECT_FALSE(stars.ui->starUpBtn->Displayed());
    // The level's part stays 4894, and star 5 raises the star's part from 600 to 720: 5614.
    EXPECT_EQ(Shown(stars.ui->maxAttrLab), "5614");
    EXPECT_EQ(Shown(stars.ui->maxBaseLab), "基础 +720");
    // The button is hidden by now, and a direct call after the refresh must still use up no
    // copies.
    stars.ClickStarUpBtn();
    EXPECT_EQ(EquipUtils::GetEquipCount("2041"), 3);
}

TEST_F(EquipScreens, StarUpIsRefusedAtOneOfTwoSparesAndGrantedAtTwoOfTwo) {
    const auto hero = AddHero();
    const Piece piece = AddPiece("2041", 8, 2, hero);  // star 2 needs 2 spare copies
    // Never spares: worn, levelled, starred, or of another kind.
    const Piece worn = AddPiece("2041", 1, 0, AddHero("3102"));
    const Piece levelled = AddPiece("2041", 2, 0);
    const Piece starred = AddPiece("2041", 1, 1);
    AddPiece("2042");
    // The one piece that qualifies: unworn, level 1, no stars and of the same kind. Each of the
    // others above fails in exactly one of these points.
    const Piece spare1 = AddPiece("2041");

    RefiningEquipmentView& window = OpenRefining(piece);
    ASSERT_TRUE(Click(window.ui->starUpTab));
    EXPECT_EQ(window.ui->tab->SelectedPage(), "starUp");
    EXPECT_TRUE(window.ui->equipStarUp->Displayed());
    UIEquipStarUp& ui = *StarPage(window).ui;
    EXPECT_EQ(ui.equipMaxStar->SelectedPage(), "notFull");
    EXPECT_EQ(ui.attrName->SelectedPage(), "hp");
    // The level's part is 151 on both sides, since a star-up leaves the level alone: 151 + 360 =
    // 511 now and 151 + 480 = 631 afterwards.
    EXPECT_EQ(Shown(ui.beforeAttrLab), "511");
    EXPECT_EQ(Shown(ui.beforeBaseLab), "基础 +360");
    EXPECT_EQ(Shown(ui.afterAttrLab), "631");
    EXPECT_EQ(Shown(ui.afterBaseLab), "基础 +480");
    EXPECT_EQ(Shown(ui.costNumLab), "1/2");
    EXPECT_TRUE(DrawnGreyYetTapped(ui.starUpBtn));
    EXPECT_EQ(ui.costItem->thingCfg.id, "2041");

    ASSERT_TRUE(Click(ui.starUpBtn));
    EXPECT_EQ(TopTips(), Config::inst().tips.equipShortage);
    EXPECT_EQ(piece->star, 2);
    // The starred piece, its three unfit copies, the piece of another kind and the spare make six,
    // so the refused tap used up none of them.
    EXPECT_EQ(Data::inst().equipItems().count(), 6);
    UIManager::inst().CloseCurrent();

    const Piece spare2 = AddPiece("2041");
    Frames(0.1f);
    EXPECT_EQ(Shown(ui.costNumLab), "2/2");
    const std::int32_t hpBefore = HeroUtils::GetHeroHp(hero);
    {
        equiptest::SaveWatch watch(*store_);
        ASSERT_TRUE(Click(ui.starUpBtn));
        EXPECT_TRUE(watch.OneCommit()) << "the copies go and the star comes in one commit";
    }
    EXPECT_EQ(piece->star, 3);
    // Only the star's part changes, from 360 to 480, and the wearer gains exactly that.
    EXPECT_EQ(HeroUtils::GetHeroHp(hero) - hpBefore, 120);
    EXPECT_FALSE(Data::inst().equipItems().Find(spare1->id));
    EXPECT_FALSE(Data::inst().equipItems().Find(spare2->id));
    // The used copy has to leave the store as well as the loaded list, or it would be back after
    // the next load.
    EXPECT_FALSE(store_->HasKey("data4711:EquipItem:" + std::to_string(spare2->id)));
    for (const Piece& kept : {worn, levelled, starred}) EXPECT_TRUE(Data::inst().equipItems().Find(kept->id));
    Frames(0.1f);
    // The next star needs two copies again and none is left; the three unfit ones still do not
    // count.
    EXPECT_EQ(Shown(ui.costNumLab), "0/2");
}

TEST_F(EquipScreens, APieceIsNeverMaterialForItsOwnStar) {
    // An unworn piece as it was made is itself a spare of its kind.
    const Piece piece = AddPiece("2013");
    const Piece other = AddPiece("2013");
    RefiningEquipmentView& window = OpenRefining(piece);
    EquipStarUpView& page = StarPage(window);
    EXPECT_EQ(page.ui->attrName->SelectedPage(), "attack") << "belts give attack";
    // Two unworn pieces of this kind exist, yet the count says 1, because the piece being starred
    // is left out. Counting it would show 2/1 and could use it up for its own star.
    EXPECT_EQ(Shown(page.ui->costNumLab), "1/1");
    page.ClickStarUpBtn();
    EXPECT_EQ(piece->star, 1);
    EXPECT_TRUE(Data::inst().equipItems().Find(piece->id));
    EXPECT_FALSE(Data::inst().equipItems().Find(other->id));
}

}  // namespace
