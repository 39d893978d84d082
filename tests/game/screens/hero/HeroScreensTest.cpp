/*
 * Drives the hero tab, the hero panel and its evolve and wake-up windows, by clicks and by direct
 * calls of their handlers, and compares what they show with the config tables and the saved
 * records. The Heroes fixture puts a hero into a chosen state and opens its panel; a test then
 * changes records, runs some frames so that the screen catches up, and reads the widgets. Screens,
 * rules and tests share the Data, Config and UIManager singletons. HeroCommits goes further: it
 * plays an action in a forked child and reads the store file afterwards.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/store/PrefStore.h"
#include "engine/store/TempFolder.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/equip/EquipDetailView.h"
#include "game/UI/hero/HeroEvolveView.h"
#include "game/UI/hero/HeroPanelView.h"
#include "game/UI/hero/HeroView.h"
#include "game/UI/hero/HeroWakeUpView.h"
#include "game/UI/hero/UISuiPianLieBiaoXiang.h"
#include "game/UI/hero/UIYingXiongLieBiaoXiang.h"
#include "game/UI/main/MainView.h"
#include "game/data/DataNotification.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"
#include "game/screens/main/PanelRoot.h"

namespace {

using data::HERO_UP_TYPE;

// The shipped tables for hero 3201: star caps 25 35 45 55 70 90 (top level 90), pieces 10 20 30
// 40 50 for stars 1 to 5; evolve stages every ten levels from 10 to 90.
class Heroes : public ScreenFixture {
protected:
    // The base set-up has to come first, so that the roots set here are the ones in force when a
    // test opens a screen.
    void SetUp() override {
        ScreenFixture::SetUp();
        // The figures and effects live in the second resource root, as the game sets it up.
        const std::filesystem::path res = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources";
        engine::MainResources().SetRoots({res, res / "Armatures"});
    }
    // Adds the hero through the game's own rule, then overwrites its progress. The new hero is
    // taken from the end of the list, so this relies on heroes being appended. The default gate of
    // 10 is the first evolve stage.
    static data::Hero& AddHero(const char* heroId, int level = 1, int evolveLevel = 10, int star = 0,
                               HERO_UP_TYPE type = HERO_UP_TYPE::TYPE_LEVEL) {
        HeroUtils::AddHero(heroId);
        data::Hero& hero = Data::inst().heroes()[Data::inst().heroes().count() - 1];
        Set(hero, level, evolveLevel, star, type);
        return hero;
    }
    // Writes the progress straight into the record, past costs and rules, so a test can start from
    // any mix of level, gate and star. Save is what lets an open panel notice the change in its
    // next frames.
    static void Set(data::Hero& hero, int level, int evolveLevel, int star, HERO_UP_TYPE type) {
        hero.level = level;
        hero.evolveLevel = evolveLevel;
        hero.star = star;
        hero.heroUpType = type;
        hero.Save();
    }
    // Zero and negative amounts do nothing, so a case that wants no items gets no stack either,
    // rather than a stack of 0.
    static void Give(const char* thingId, int num, const char* type = "basis") {
        if (num > 0) GameUtils::AddThingsItem(thingId, num, type);
    }
    // Gold is the exception among the things: 1002 is a number on the user record, while the
    // others are stacks in the backpack. A missing stack counts as 0, the same as one that has
    // been spent.
    static int Owned(const char* thingId) {
        const std::string id = thingId;
        if (id == "1002") return Data::inst().user().money;
        const data::UserThingItem* stack = GameUtils::GetUserThingItem(id);
        return stack ? stack->number : 0;
    }
    // The index is a place in the hero list and is turned into the row id the panel wants. EXPECT
    // is used because ASSERT compiles only in functions that return void. The frames at the end
    // let the panel fill itself before a test reads it.
    HeroPanelView& OpenPanel(int index) {
        UIManager::inst().OpenFull<HeroPanelView>(HeroPanelView::Args{.heroRowId = Data::inst().heroes()[index].id});
        auto* view = dynamic_cast<HeroPanelView*>(Top());
        EXPECT_TRUE(view) << "the top view is " << TopName();
        Frames(0.05f);
        return *view;
    }
    // The message of the dialog on top, variables filled in; empty when no dialog is on top.
    static std::string TopTips() {
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dialog ? dialog->tips->DisplayedText() : "";
    }
    // The shortage tip of an item with a record: its name in the template.
    static std::string Shortage(const char* thingId) {
        // Works on a copy, so the template in the config stays whole. The 10 is the length of
        // "{itemName}", braces included.
        std::string tip = Config::inst().tips.itemNameShortage;
        tip.replace(tip.find("{itemName}"), 10, Config::inst().thingHash[thingId].name);
        return tip;
    }
    static const config::Tips& Tips() { return Config::inst().tips; }
    static std::string Page(const HeroPanelView& v) { return v.ui->heroUpType->SelectedPage(); }
};

TEST_F(Heroes, TabHasASlotPerHeroKindFilledInTheOrderHeroesWereGained) {
    // Gained in an order that is not the order of their ids, so a tab that sorted by id would fail
    // the checks below.
    AddHero("3301", 7);
    AddHero("3101", 3);
    AddHero("3201", 12);
    // Set up before the first click, so that it can record the log entry of the empty slot further
    // down.
    BusRecorder bus;
    PanelRoot<MainView> frame("MainView");
    ASSERT_TRUE(Click(frame->ui->heroTab));
    UIHero& tab = *frame->ui->hero;
    const int kinds = static_cast<int>(Config::inst().heroHash.Values().size());
    ASSERT_EQ(kinds, 20);
    ASSERT_EQ(tab.heroList->NumItems(), kinds);
    const char* ids[] = {"3301", "3101", "3201"};
    const char* levels[] = {"Lv.7", "Lv.3", "Lv.12"};
    // Walks all 20 slots: 0 to 2 must hold the heroes gained above, and 3 to 19 must be blank.
    for (int i = 0; i < kinds; ++i) {
        auto* slot = dynamic_cast<UIYingXiongLieBiaoXiang*>(tab.heroList->GetItem(i));
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->blank->SelectedPage(), i < 3 ? "false" : "true") << i;
        if (i < 3) {
            EXPECT_EQ(slot->heroItem->_heroConfig.id, ids[i]);
            EXPECT_EQ(slot->levelLabel->DisplayedText(), levels[i]);
        }
    }
    EXPECT_EQ(tab.countLab->DisplayedText(), "已收集 3/20");

    // An empty slot is logged and opens nothing; an occupied one opens its hero's panel.
    ASSERT_TRUE(Click(tab.heroList->GetItem(3)));
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(bus.Logged("HeroView/_heroListItemClick"));
    ASSERT_TRUE(Click(tab.heroList->GetItem(2)));
    auto* panel = dynamic_cast<HeroPanelView*>(Top());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->args().heroRowId, Data::inst().heroes().list()[2]->id);
    EXPECT_EQ(panel->viewParams->GetInt("heroId"), Data::inst().heroes().list()[2]->id);
    // Compares addresses: the panel has to hold the very record in the list, not a copy, or later
    // changes to the hero would pass it by.
    EXPECT_EQ(panel->_heroData.get(), Data::inst().heroes().list()[2].get());
    EXPECT_EQ(panel->ui->heroName->Text(), Config::inst().heroHash["3201"].name);

    // A level gained on the panel shows on the tab once it is back on top.
    Give("1004", 100);
    Give("1002", 100000);
    panel->ClockLevelUpBtn();
    ASSERT_EQ(TopName(), "HeroPanelView");
    UIManager::inst().CloseCurrent();
    frame->Update();
    EXPECT_EQ(dynamic_cast<UIYingXiongLieBiaoXiang*>(tab.heroList->GetItem(2))->levelLabel->DisplayedText(), "Lv.13");
}

TEST_F(Heroes, PieceListShowsEveryStackOfPiecesEvenEmptyOnesAndTheTipOnlyWithoutAny) {
    AddHero("3201");
    PanelRoot<MainView> frame("MainView");
    ASSERT_TRUE(Click(frame->ui->heroTab));
    UIHero& tab = *frame->ui->hero;
    ASSERT_TRUE(Click(tab.fragmentTab));
    EXPECT_EQ(tab.fragmentList->NumItems(), 0);
    EXPECT_TRUE(tab.tipsLab->Displayed());

    // Of the three stacks given here, only the two of type heroPiece may appear in the list.
    Give("1004", 5);  // not a piece
    Give("3101", 3, "heroPiece");
    Give("3402", 12, "heroPiece");
    frame->Update();
    ASSERT_EQ(tab.fragmentList->NumItems(), 2);
    EXPECT_FALSE(tab.tipsLab->Displayed());
    auto* first = dynamic_cast<UISuiPianLieBiaoXiang*>(tab.fragmentList->GetItem(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->heroPieceItem->thingCfg.id, "3101");
    EXPECT_EQ(first->countLab->DisplayedText(), "×3");

    // Spends the whole stack of three. Its record stays in the backpack with a number of 0, and
    // the list goes by records, not by numbers.
    ASSERT_TRUE(GameUtils::ExpendThingsItem("3101", 3));
    frame->Update();
    ASSERT_EQ(tab.fragmentList->NumItems(), 2) << "a stack spent to nothing stays";
    EXPECT_EQ(first->countLab->DisplayedText(), "×0");
    // Item 1 is the stack of 3402, which still holds its 12 pieces.
    ASSERT_TRUE(Click(tab.fragmentList->GetItem(1)));
    EXPECT_EQ(TopName(), "ThingDetailView");
}

// However many stacks of pieces the backpack holds, the tab makes slots for the rows in view only.
TEST_F(Heroes, PieceListMakesSlotsOnlyForTheRowsInView) {
    AddHero("3201");
    {
        // The inner scope ends the transaction, so the 600 rows are written before the tab is
        // built.
        engine::StoreTransaction tx;
        for (int i = 0; i < 600; ++i) {
            // Rows are added directly because Give adds to the stack a thing already has, which
            // would leave two large stacks instead of 600. Even rows get 3201 and odd rows 3101.
            auto row = std::make_shared<data::UserThingItem>();
            row->thingId = i % 2 ? "3101" : "3201";
            row->thingType = "heroPiece";
            row->number = 1 + i;
            Data::inst().userThingItems().Add(row);
        }
    }
    PanelRoot<MainView> frame("MainView");
    ASSERT_TRUE(Click(frame->ui->heroTab));
    UIHero& tab = *frame->ui->hero;
    ASSERT_TRUE(Click(tab.fragmentTab));
    frame->Update();
    // NumItems counts the rows the list stands for, NumChildren the slots it has really made. The
    // limit of 60 is a loose one, a tenth of the rows, so it does not depend on the exact height
    // of the list.
    ASSERT_EQ(tab.fragmentList->NumItems(), 600);
    EXPECT_LT(tab.fragmentList->NumChildren(), 60);
}

TEST_F(Heroes, PanelShowsTheFigureValuesAndTheNextActionForEachStage) {
    // Level 12 at star 0 gives the label 12/25, and gate 20 is still ahead, so the next action is
    // a level-up.
    data::Hero& hero = AddHero("3201", 12, 20, 0);
    Give("1004", 1000);
    Give("1002", 1000000);
    HeroPanelView& panel = OpenPanel(0);
    UIHeroPanel& ui = *panel.ui;
    ASSERT_TRUE(panel._heroArmature);
    EXPECT_EQ(panel._heroArmature->CurrentAnimation(), "idle");
    // Run long enough for a single pass to end, so that a figure still playing afterwards must be
    // looping.
    Frames(5.0f);
    EXPECT_TRUE(panel._heroArmature->IsPlaying()) << "the idle plays for ever";
    EXPECT_TRUE(ui.heroPos->HasDrawable());
    EXPECT_EQ(ui.levelLab->DisplayedText(), "等级 [color=#ffe9a8][b]12/25[/b][/color]");
    EXPECT_EQ(ui.attackLab->Text(), std::to_string(HeroUtils::GetHeroAttack(hero.id)));
    EXPECT_EQ(ui.hpLab->Text(), std::to_string(HeroUtils::GetHeroHp(hero.id)));
    EXPECT_EQ(ui.defenceLab->Text(), std::to_string(HeroUtils::GetHeroArmor(hero.id)));
    EXPECT_EQ(ui.powerLab->Text(), GameUtils::GetWithCount(HeroUtils::GetHeroPower(hero.id)));
    EXPECT_EQ(Page(panel), "levelUp");
    // The cost table is keyed by the level the hero has now: row 12 is the price of going from 12
    // to 13.
    const config::HeroLevel& cost = Config::inst().heroLevelHash["12"];
    EXPECT_EQ(ui.costItem2->GetChild("itemNum")->Text(), GameUtils::GetWithCount(cost.num2));
    EXPECT_EQ(ui.costItem2->Icon(), "Icons/Things/" + cost.costID2);
    // The million of gold given above, in the short form for large numbers.
    EXPECT_EQ(ui.item3->_itemNum->Text(), "1M");

    // The same open panel is led through these states, so the checks also prove that it follows
    // the record without being opened again. The page depends on the action type, the star page on
    // whether star 5 is reached.
    const struct {
        int level, gate, star;
        HERO_UP_TYPE type;
        const char* page;
        const char* starPage;
    } cases[] = {
        {20, 20, 0, HERO_UP_TYPE::TYPE_EVOLVE, "evolve", "notFull"},
        {90, 90, 5, HERO_UP_TYPE::TYPE_FULL, "full", "full"},
        {35, 40, 1, HERO_UP_TYPE::TYPE_LEVEL, "levelUp", "notFull"},
    };
    for (const auto& c : cases) {
        Set(hero, c.level, c.gate, c.star, c.type);
        Frames(0.05f);
        EXPECT_EQ(Page(panel), c.page) << c.level;
        EXPECT_EQ(ui.heroStarController->SelectedPage(), c.starPage) << c.level;
        ASSERT_EQ(ui.heroStarList->NumItems(), 5);
        // The first c.star of the five are lit: star 1 gives one light and four dark, star 5 gives
        // five light.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dynamic_cast<engine::ui::GComponent*>(ui.heroStarList->GetItem(i))->GetController("type")->SelectedPage(),
                      i < c.star ? "light" : "dark");
    }
    // The last case left the hero at level 35, so the icon must come from row 35 of the cost table
    // and not from row 12.
    EXPECT_EQ(ui.costItem1->Icon(), "Icons/Things/1004") << "the level-up costs of level 35";

    // A hero kind without a skeleton stands without a figure.
    auto* bare = UIManager::inst().OpenFull<HeroPanelView>(HeroPanelView::Args{.heroRowId = AddHero("9999").id});
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->_heroArmature);
    EXPECT_FALSE(bare->ui->heroPos->HasDrawable());
}

// One hero and one open panel serve all cases, so each case must first set everything it depends
// on: progress, gold and cards.
TEST_F(Heroes, LevelUpRefusesInTheOrderGateTopLevelStarCapCostsThenGainsOneLevel) {
    data::Hero& hero = AddHero("3201");
    HeroPanelView& panel = OpenPanel(0);
    // The numbers are chosen so that one test decides each case. Level 25 with gate 25 is also at
    // the cap of star 0, yet it stays silent because the gate comes first; with gate 30 the same
    // level gets the star tip. Gate 95 keeps level 90 off the gate, so the top-level tip can show.
    const struct {
        int level, gate, star;
        int cards, gold;
        std::string tip;  // empty: no dialog
        int levelAfter;
        HERO_UP_TYPE typeAfter;
    } cases[] = {
        // At the evolve gate nothing happens, even at the star cap.
        {20, 20, 0, 99, 99999, "", 20, HERO_UP_TYPE::TYPE_LEVEL},
        {25, 25, 0, 99, 99999, "", 25, HERO_UP_TYPE::TYPE_LEVEL},
        // The top level is tested before the star cap, which it also is.
        {90, 95, 5, 99, 99999, Tips().heroLevelMax, 90, HERO_UP_TYPE::TYPE_LEVEL},
        {25, 30, 0, 99, 99999, Tips().starUpUpgrade, 25, HERO_UP_TYPE::TYPE_LEVEL},
        // Costs: the first missing one says so, and nothing is spent.
        {5, 10, 0, 0, 0, Shortage("1004"), 5, HERO_UP_TYPE::TYPE_LEVEL},
        {5, 10, 0, 99, 0, Tips().moneyShortage, 5, HERO_UP_TYPE::TYPE_LEVEL},
        // Reaching the gate asks for an evolve; reaching the top level is full, gate or not.
        {9, 10, 0, 99, 99999, "", 10, HERO_UP_TYPE::TYPE_EVOLVE},
        {89, 90, 5, 999, 9999999, "", 90, HERO_UP_TYPE::TYPE_FULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " gate " + std::to_string(c.gate) + " star " + std::to_string(c.star));
        // Cases start as TYPE_LEVEL, so another type afterwards was written by the tap itself.
        Set(hero, c.level, c.gate, c.star, HERO_UP_TYPE::TYPE_LEVEL);
        // Gold and cards are set outright rather than added, so what an earlier case spent or left
        // over does not count.
        Data::inst().user().money = c.gold;
        Data::inst().user().Save();
        // The first case finds no stack and has to create one; later cases reuse its record, also
        // to bring it down to 0.
        if (auto* cards = GameUtils::GetUserThingItem("1004")) {
            cards->number = c.cards;
            cards->Save();
        } else {
            Give("1004", c.cards);
        }
        Frames(0.05f);
        // Copied before the tap and looked up by the old level, since that is the price the tap
        // has to pay.
        const config::HeroLevel cost = Config::inst().heroLevelHash[std::to_string(c.level)];
        if (Page(panel) == "levelUp") {
            // Grey exactly when the tap is refused, and each cost that is short in red.
            EXPECT_EQ(panel.ui->levelUpBtn->ColorFilter().has_value(), c.levelAfter == c.level);
            EXPECT_EQ(panel.ui->costItem1->Short(), c.cards < cost.num1);
            EXPECT_EQ(panel.ui->costItem2->Short(), c.gold < cost.num2);
        }
        panel.ClockLevelUpBtn();
        EXPECT_EQ(TopTips(), c.tip);
        // The tip lies over the panel and has to go before the next case, and before the check
        // that the panel is on top again.
        if (!c.tip.empty()) UIManager::inst().CloseCurrent();
        EXPECT_EQ(TopName(), "HeroPanelView");
        EXPECT_EQ(hero.level, c.levelAfter);
        EXPECT_EQ(hero.heroUpType, c.typeAfter);
        const bool gained = c.levelAfter > c.level;
        // A refused tap leaves both stocks alone. With 99 cards and no gold the cards must still
        // be 99, so both costs have to be checked before either is spent.
        EXPECT_EQ(Owned("1004"), gained ? c.cards - cost.num1 : c.cards);
        EXPECT_EQ(Owned("1002"), gained ? c.gold - cost.num2 : c.gold);
        if (gained) {
            EXPECT_TRUE(panel.ui->levelUpEffect->Visible()) << "the level-up effect plays";
            // Reads the text in the store, not the record in memory, so a level that was raised
            // but not saved would fail. The key holds the user id 4711 and the row id of the hero.
            const std::string saved = store_->GetString("data4711:Hero:" + std::to_string(hero.id));
            // The quote in front keeps evolveLevel from matching, and the comma behind keeps 10
            // from matching a longer number such as 100.
            EXPECT_NE(saved.find("\"level\":" + std::to_string(c.levelAfter) + ","), std::string::npos) << saved;
            Frames(3.0f);
            EXPECT_FALSE(panel.ui->levelUpEffect->Visible()) << "and hides when it is done";
        }
    }
}

TEST_F(Heroes, GoldGainedWhileThePanelIsOpenBrightensTheLevelUpAndItsCost) {
    AddHero("3201", 5, 10);
    // Enough cards but no gold, so gold alone is what holds the level-up back.
    Give("1004", 99);
    HeroPanelView& panel = OpenPanel(0);
    EXPECT_TRUE(panel.ui->levelUpBtn->ColorFilter().has_value());
    EXPECT_TRUE(panel.ui->costItem2->Short());
    EXPECT_FALSE(panel.ui->costItem1->Short());
    // Only the User record is saved: the panel follows it.
    Data::inst().user().money = 99999;
    Data::inst().user().Save();
    Frames(0.05f);
    EXPECT_FALSE(panel.ui->levelUpBtn->ColorFilter().has_value());
    EXPECT_FALSE(panel.ui->costItem2->Short());
    // Cost 1 was covered from the start, so its colour serves as the normal one and the test need
    // not name a colour.
    EXPECT_EQ(panel.ui->costItem2->GetChild("itemNum")->GetColor(), panel.ui->costItem1->GetChild("itemNum")->GetColor());
}

// Takes the promise and the result from different places: the gain is read from the window before
// the tap, and measured from the hero's own values after it.
TEST_F(Heroes, EvolveMovesTheGateForThePresentStagesCostsAndShowsWhatItReallyAdds) {
    const struct {
        const char* heroId;
        int level, gate;
        int nextGate;
    } cases[] = {
        {"3201", 10, 10, 20},
        {"3201", 40, 40, 50},
        {"3301", 90, 90, 100},  // past the last stage the gate moves to the top level
    };
    // Star 5 sets the level cap of hero 3201 to 90, well above levels 10 and 40, so the star cap
    // does not switch the evolve button off.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heroId) + " gate " + std::to_string(c.gate));
        // The windows of the case before go first, because they still show the hero that is
        // cleared next.
        UIManager::inst().CloseAll();
        Data::inst().heroes().Clear();
        data::Hero& hero = AddHero(c.heroId, c.level, c.gate, 5, HERO_UP_TYPE::TYPE_EVOLVE);
        const config::HeroEvolve stage = Config::inst().heroEvolveHash[std::to_string(c.gate)];
        // What is owned before the gift. Exactly the price is added on top, so after the evolve
        // both counts must be back at these numbers.
        const int cards = Owned(stage.costID1.c_str()), crystals = Owned(stage.costID2.c_str());
        Give(stage.costID1.c_str(), stage.num1);
        Give(stage.costID2.c_str(), stage.num2);
        const int attackBefore = HeroUtils::GetHeroAttack(hero.id), hpBefore = HeroUtils::GetHeroHp(hero.id);

        HeroPanelView& panel = OpenPanel(0);
        EXPECT_EQ(Page(panel), "evolve");
        EXPECT_FALSE(panel.ui->evolveBtn->Grayed());
        ASSERT_TRUE(Click(panel.ui->evolveBtn));
        auto* window = dynamic_cast<HeroEvolveView*>(Top());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->_nextEvolveLevel, c.nextGate);
        EXPECT_EQ(window->ui->beforeAttackLab->Text(), std::to_string(attackBefore));
        EXPECT_EQ(window->ui->beforeHpLab->Text(), std::to_string(hpBefore));
        EXPECT_EQ(window->ui->costItem1->Icon(), "Icons/Things/" + stage.costID1);
        // Copied as strings now, because the window closes itself on the tap that follows.
        const std::string attackGain = window->ui->afterAttackLab->Text(), hpGain = window->ui->afterHpLab->Text();
        // Evolving out of a stage earns that stage's bonus.
        EXPECT_EQ(attackGain, "+" + std::to_string(stage.attack));
        EXPECT_EQ(hpGain, "+" + std::to_string(stage.hp));

        ASSERT_TRUE(Click(window->ui->evolveBtn));
        EXPECT_EQ(TopName(), "HeroPanelView") << "the window closes itself";
        EXPECT_EQ(hero.evolveLevel, c.nextGate);
        EXPECT_EQ(hero.heroUpType, HERO_UP_TYPE::TYPE_LEVEL);
        EXPECT_EQ(Owned(stage.costID1.c_str()), cards);
        EXPECT_EQ(Owned(stage.costID2.c_str()), crystals);
        // The real difference in attack, written the way the window wrote it, must equal the
        // promised text.
        EXPECT_EQ("+" + std::to_string(HeroUtils::GetHeroAttack(hero.id) - attackBefore), attackGain);
        EXPECT_EQ("+" + std::to_string(HeroUtils::GetHeroHp(hero.id) - hpBefore), hpGain);
        EXPECT_TRUE(panel.ui->wakeUpEffect->Visible());
        EXPECT_EQ(panel.ui->effectController->SelectedPage(), "evolve");
        Frames(0.05f);
        EXPECT_EQ(Page(panel), "levelUp");
        EXPECT_EQ(panel.ui->attackLab->Text(), std::to_string(HeroUtils::GetHeroAttack(hero.id)));
        // Long enough for the effect to finish; it has to hide itself without another tap.
        Frames(2.0f);
        EXPECT_FALSE(panel.ui->wakeUpEffect->Visible());
    }
}

TEST_F(Heroes, EvolveIsRefusedWholeForEitherCostAndWaitsForAStarAtTheStarCap) {
    // Level and gate are both 20 and star 0 allows 25, so nothing but the costs can stop this
    // evolve.
    data::Hero& hero = AddHero("3201", 20, 20, 0, HERO_UP_TYPE::TYPE_EVOLVE);
    Give("1005", 10);  // the cards of stage 20, but none of its 3 crystals
    HeroPanelView& panel = OpenPanel(0);
    ASSERT_TRUE(Click(panel.ui->evolveBtn));
    auto* window = dynamic_cast<HeroEvolveView*>(Top());
    ASSERT_TRUE(window);
    window->ClickEvolveBtn();
    EXPECT_EQ(TopTips(), Shortage("1007"));
    // Closes the tip only; the evolve window under it must still be there.
    UIManager::inst().CloseCurrent();
    EXPECT_EQ(TopName(), "HeroEvolveView") << "the window stays open";
    EXPECT_EQ(Owned("1005"), 10) << "the first cost is not spent either";
    EXPECT_EQ(hero.evolveLevel, 20);
    UIManager::inst().CloseCurrent();

    // A gate equal to the star cap: the button is off and its handler opens nothing.
    Set(hero, 25, 25, 0, HERO_UP_TYPE::TYPE_EVOLVE);
    Frames(0.05f);
    EXPECT_EQ(Page(panel), "evolve");
    EXPECT_TRUE(panel.ui->evolveBtn->Grayed());
    // Called directly, past the grey button, so that the handler itself is shown to refuse.
    panel.ClickEvolveBtn();
    EXPECT_EQ(TopName(), "HeroPanelView");
}

// Star 0 allows level 25 and star 1 level 35. The hero stands at 25 with its gate at 30, so it is
// the star that holds it back.
TEST_F(Heroes, WakeUpNeedsEveryPieceOfTheNextStarAndLiftsTheLevelCap) {
    data::Hero& hero = AddHero("3201", 25, 30, 0);
    HeroPanelView& panel = OpenPanel(0);
    const struct {
        int pieces;  // -1: no stack at all
        const char* shown;
        bool woken;
    } cases[] = {{-1, "0/10", false}, {4, "4/10", false}, {10, "10/10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Tops the stack up to the wanted number: 4 - 0 gives 4, then 10 - 4 gives 6. For -1
        // nothing is given, which leaves the hero without a stack of pieces.
        if (c.pieces >= 0) Give("3201", c.pieces - Owned("3201"), "heroPiece");
        ASSERT_TRUE(Click(panel.ui->trainUpBtn));
        auto* window = dynamic_cast<HeroWakeUpView*>(Top());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->ui->costNumLab->Text(), c.shown);
        EXPECT_EQ(window->ui->beforeLevel->DisplayedText(), "等级上限 25");
        EXPECT_EQ(window->ui->afterLevel->DisplayedText(), "等级上限 35");
        EXPECT_EQ(window->ui->costItem->thingCfg.id, "3201");
        ASSERT_TRUE(Click(window->ui->wakeUpBtn));
        if (!c.woken) {
            EXPECT_EQ(TopTips(), Shortage("3201"));
            UIManager::inst().CloseCurrent();
            EXPECT_EQ(TopName(), "HeroWakeUpView");
            EXPECT_EQ(hero.star, 0);
            // A refusal spends nothing. The max turns the -1 for no stack into the 0 that Owned
            // reports.
            EXPECT_EQ(Owned("3201"), std::max(c.pieces, 0));
            UIManager::inst().CloseCurrent();
            // The refused cases end here, with the window closed, so the next one opens it afresh
            // from the panel.
            continue;
        }
        EXPECT_EQ(TopName(), "HeroPanelView");
        EXPECT_EQ(hero.star, 1);
        EXPECT_EQ(Owned("3201"), 0);
        EXPECT_EQ(hero.heroUpType, HERO_UP_TYPE::TYPE_LEVEL) << "left as it was";
        EXPECT_TRUE(panel.ui->wakeUpEffect->Visible());
        EXPECT_EQ(panel.ui->effectController->SelectedPage(), "wakeUp");
        Frames(0.05f);
        // The level is still 25; the wake-up has raised only the cap, from 25 to 35.
        EXPECT_EQ(panel.ui->levelLab->DisplayedText(), "等级 [color=#ffe9a8][b]25/35[/b][/color]");
        auto* star0 = dynamic_cast<engine::ui::GComponent*>(panel.ui->heroStarList->GetItem(0));
        EXPECT_EQ(star0->GetController("type")->SelectedPage(), "light");
    }

    // No further star: the tip, and no window.
    Set(hero, 25, 30, 5, HERO_UP_TYPE::TYPE_LEVEL);
    Frames(0.05f);
    EXPECT_EQ(panel.ui->heroStarController->SelectedPage(), "full");
    ASSERT_TRUE(Click(panel.ui->trainUpBtn));
    EXPECT_EQ(TopTips(), Tips().heroStarMax);
}

// A tap pays the price of the hero as it is at the tap, read from the tables then, never what the
// screen showed at its last refresh: taps of one frame each pay their own level's or stage's price.
TEST_F(Heroes, EveryTapPaysThePriceOfTheHeroAsItIsAtTheTap) {
    const auto& levels = Config::inst().heroLevelHash;
    const config::HeroLevel at5 = levels["5"], at6 = levels["6"];
    // Both levels must ask for the same card, or their two prices could not be taken from one
    // stack below.
    ASSERT_EQ(at5.costID1, at6.costID1);
    ASSERT_NE(at5.num1 + at5.num2, at6.num1 + at6.num2) << "the test needs two different prices";
    data::Hero& hero = AddHero("3201", 5, 10);
    Give(at5.costID1.c_str(), 1000);
    Data::inst().user().money = 1'000'000;
    Data::inst().user().Save();
    HeroPanelView& panel = OpenPanel(0);
    const int cards = Owned(at5.costID1.c_str()), gold = Owned("1002");
    // Two taps in one frame: no refresh between them.
    panel.ClockLevelUpBtn();
    // The second tap finds the hero at level 6 and must pay row 6. A price kept from the last
    // refresh would charge row 5 twice and fail the two sums below.
    panel.ClockLevelUpBtn();
    EXPECT_EQ(hero.level, 7);
    EXPECT_EQ(Owned(at5.costID1.c_str()), cards - at5.num1 - at6.num1);
    EXPECT_EQ(Owned("1002"), gold - at5.num2 - at6.num2);

    // Wake-up: the window opened for the first star; a star gained meanwhile makes the tap the
    // second star's, for the second star's pieces.
    UIManager::inst().CloseAll();
    Data::inst().heroes().Clear();
    data::Hero& waking = AddHero("3201", 25, 30, 0);
    // Indexed by the star to be gained: entry 1 is the price of the first star and entry 2 that of
    // the second. For 3201 that is 10 and 20, so 30 pieces are given.
    const auto& stars = Config::inst().heroWakeUpHashList["3201"];
    Give("3201", stars[1].num + stars[2].num, "heroPiece");
    HeroPanelView& panel2 = OpenPanel(0);
    ASSERT_TRUE(Click(panel2.ui->trainUpBtn));
    auto* wake = dynamic_cast<HeroWakeUpView*>(Top());
    ASSERT_TRUE(wake);
    // Gains the first star through the rule, behind the back of the open window, and pays 10 of
    // the 30 pieces.
    ASSERT_TRUE(HeroActions::WakeUp(waking.id));
    wake->ClickWakeUpBtn();
    EXPECT_EQ(waking.star, 2);
    // The tap must have taken the remaining 20. Had it paid the price the window opened with, 10
    // pieces would be left.
    EXPECT_EQ(Owned("3201"), 0);

    // Evolve: the window opened at gate 10; the hero has moved on to gate 20 meanwhile, so the
    // tap pays stage 20's price.
    UIManager::inst().CloseAll();
    Data::inst().heroes().Clear();
    data::Hero& evolving = AddHero("3201", 10, 10, 5, HERO_UP_TYPE::TYPE_EVOLVE);
    const config::HeroEvolve g10 = Config::inst().heroEvolveHash["10"], g20 = Config::inst().heroEvolveHash["20"];
    ASSERT_NE(g10.num1, g20.num1);
    // The prices of both stages together: 4 and 10 cards, 1 and 3 crystals, so 14 and 4. Adding
    // them up relies on both stages asking for the same two things.
    Give(g10.costID1.c_str(), g10.num1 + g20.num1);
    Give(g10.costID2.c_str(), g10.num2 + g20.num2);
    HeroPanelView& panel3 = OpenPanel(0);
    ASSERT_TRUE(Click(panel3.ui->evolveBtn));
    auto* evolve = dynamic_cast<HeroEvolveView*>(Top());
    ASSERT_TRUE(evolve);
    const int cardsBefore = Owned(g10.costID1.c_str());
    ASSERT_TRUE(HeroActions::Evolve(evolving.id));
    // The evolve has moved the gate to 20 and left the hero at level 10 with TYPE_LEVEL. This
    // brings it to gate 20 and ready to evolve again, while the window still dates from gate 10.
    Set(evolving, 20, 20, 5, HERO_UP_TYPE::TYPE_EVOLVE);
    evolve->ClickEvolveBtn();
    EXPECT_EQ(evolving.evolveLevel, 30);
    EXPECT_EQ(Owned(g10.costID1.c_str()), cardsBefore - g10.num1 - g20.num1);
}

// A slot on the panel leads to one of two windows, depending on whether the hero wears a piece
// there.
TEST_F(Heroes, EquipmentSlotsOpenTheDetailOfAWornPieceAndTheChangeWindowForAnEmptySlot) {
    data::Hero& hero = AddHero("3201", 12);
    EquipUtils::AddEquip("2011");
    data::EquipItem& helmet = Data::inst().equipItems()[0];
    // The hero id on the piece is what makes it worn; the hero's own record is not touched.
    helmet.heroId = hero.id;
    helmet.level = 7;
    helmet.Save();
    HeroPanelView& panel = OpenPanel(0);
    UIHeroPanel& ui = *panel.ui;
    EXPECT_TRUE(ui.equipItem1->equipGroup->Visible());
    EXPECT_EQ(ui.equipItem1->equipLevelLab->DisplayedText(), "Lv.7");
    // The list has a place for every star this kind of piece can reach, not just for those it has.
    EXPECT_EQ(ui.equipItem1->starList->NumItems(), EquipUtils::GetEquipMaxStar("2011"));
    EXPECT_FALSE(ui.equipItem2->equipGroup->Visible());

    // A worn piece opens its detail, an empty slot the change window for that slot and hero.
    ASSERT_TRUE(Click(ui.equipItem1));
    auto* detail = dynamic_cast<EquipDetailView*>(Top());
    ASSERT_TRUE(detail) << TopName();
    EXPECT_EQ(detail->args().equipRowId, helmet.id);
    UIManager::inst().CloseCurrent();
    ASSERT_TRUE(Click(ui.equipItem4));
    auto* change = dynamic_cast<ChangeEquipView*>(Top());
    ASSERT_TRUE(change) << TopName();
    // The slot and the hero say where a new piece would go; the row id of -1 says that there is
    // none to replace.
    EXPECT_EQ(change->args().equipPos, 4);
    EXPECT_EQ(change->args().heroRowId, hero.id);
    EXPECT_EQ(change->args().equipRowId, -1);
}

// Each action is one commit: a crash at its first write leaves the store as it was, and a run
// without a crash keeps all of it.
class HeroCommits : public Heroes {
protected:
    // Observes the records and ends the process at the first change it is told of. _exit runs no
    // destructors, so a transaction still open at that moment is neither finished nor rolled back
    // by the code, as in a real crash.
    struct Crash {
        void OnWrite(const std::string&) { ::_exit(0); }
    };
    enum class Action { LevelUp, Evolve, WakeUp };

    // Prepares a store file with one hero and enough of everything, then plays `action` in a
    // child process that dies at the first record the action writes when `crash` is set.
    void Play(Action action, bool crash) {
        // Lets go of the fixture's store before its files are deleted, so each run starts from an
        // empty one. SQLite keeps recent commits in the -wal file, so removing the main file alone
        // would leave parts of the last run behind.
        store_.reset();
        engine::SetMainStore(nullptr);
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(folder_ / (std::string("prefs.sqlite") + suffix));
        std::string error;
        auto file = engine::PrefStore::Open(folder_ / "prefs.sqlite", &error);
        ASSERT_TRUE(file) << error;
        // The user has to be in the store before Data is reset and used again, so that the records
        // below are filed under user 4711.
        file->SetString("current_user_name", "Tester");
        file->SetString("user_name:Tester", "4711");
        engine::SetMainStore(file.get());
        Data::Reset();
        // Level 5 lies below gate 10 and can gain a level. The other two actions start at level 10
        // on the gate, where an evolve needs TYPE_EVOLVE and a wake-up just the pieces.
        AddHero("3201", action == Action::LevelUp ? 5 : 10, 10, 0,
                action == Action::Evolve ? HERO_UP_TYPE::TYPE_EVOLVE : HERO_UP_TYPE::TYPE_LEVEL);
        Give("1004", 50);
        Give("1002", 50000);
        Give("1005", 20);
        Give("1007", 20);
        Give("3201", 15, "heroPiece");
        // The parent drops its connection before the fork, since an open SQLite connection must
        // not be carried into a child process. Both sides open the file themselves later.
        engine::SetMainStore(nullptr);
        Data::Reset();
        file.reset();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test runner, so each way out is an _exit. Status 0
        // means killed at a write, or finished when no crash was wanted; 2 means the store did not
        // open, and 3 that a crash was wanted but no write came.
        if (child == 0) {
            auto store = engine::PrefStore::Open(folder_ / "prefs.sqlite", nullptr);
            if (!store) ::_exit(2);
            engine::SetMainStore(store.get());
            Data::Reset();
            Crash crasher;
            HeroPanelView& panel = OpenPanel(0);
            // Observed only once the panel is open, so that a write made while opening it cannot
            // end the child ahead of the action.
            if (crash)
                DataNotification::Inst().AddObservers({"User", "UserThingItem", "Hero"}, DataChangeCallback(&crasher, &Crash::OnWrite));
            if (action == Action::LevelUp) {
                panel.ClockLevelUpBtn();
            } else if (action == Action::Evolve) {
                panel.ClickEvolveBtn();
                if (auto* w = dynamic_cast<HeroEvolveView*>(Top())) w->ClickEvolveBtn();
            } else {
                panel.ClickTrainUpBtn();
                if (auto* w = dynamic_cast<HeroWakeUpView*>(Top())) w->ClickWakeUpBtn();
            }
            ::_exit(crash ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // False if a signal ended the child, so a real fault is not mistaken for the planned exit.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << (crash ? "the action wrote nothing" : "the child failed");

        // Opened again from the file and handed to the fixture, so what follows reads what reached
        // the disk and not what a process had in memory.
        store_ = engine::PrefStore::Open(folder_ / "prefs.sqlite", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
        Data::Reset();
    }
    // The order is that of the expected lists in the test below; a value added here has to be
    // added there too.
    static std::vector<int> Snapshot() {
        const data::Hero& h = Data::inst().heroes()[0];
        return {h.level, h.evolveLevel, h.star, Owned("1004"), Owned("1002"), Owned("1005"), Owned("1007"), Owned("3201")};
    }

    // Holds the store file that parent and child open in turn.
    enginetest::TempFolder folder_;
};

TEST_F(HeroCommits, LevelUpEvolveAndWakeUpEachCommitWholeOrNotAtAll) {
    const struct {
        Action action;
        const char* name;
        // Differences from the starting stock: a level-up from 5 costs 2 cards (50 to 48) and 710
        // gold, evolving from gate 10 costs 4 evolve cards and 1 crystal, and the first star costs
        // 10 of the 15 pieces.
        std::vector<int> after;  // level, gate, star, cards, gold, evolve cards, crystals, pieces
    } cases[] = {
        {Action::LevelUp, "level-up", {6, 10, 0, 48, 50000 - 710, 20, 20, 15}},
        {Action::Evolve, "evolve", {10, 20, 0, 50, 50000, 16, 19, 15}},
        {Action::WakeUp, "wake-up", {10, 10, 1, 50, 50000, 20, 20, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Play builds the store anew each time, so the crashed run leaves nothing for the full run
        // after it.
        Play(c.action, true);
        // The stock Play hands out, which a crash has to leave untouched. Only the level differs,
        // 5 for the level-up and 10 for the others.
        const std::vector<int> before{c.action == Action::LevelUp ? 5 : 10, 10, 0, 50, 50000, 20, 20, 15};
        EXPECT_EQ(Snapshot(), before) << "killed at the first write";
        Play(c.action, false);
        EXPECT_EQ(Snapshot(), c.after);
    }
}

}  // namespace
