/*
 * Builds the shared icon, badge, cost and currency widgets from their packages, fills them through
 * their Init methods and checks what a player would see: texts, picture paths, visibility and
 * controller pages. Expected colours, qualities and names come from Config, so they follow the
 * game data, while shortened numbers and star rows are written out. Most widgets are checked
 * without a parent; the currency bar is put on the root, since its button has to take a real tap.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/view/BaseView.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CommonItemShow.h"
#include "game/UI/hashicons/IconHero.h"
#include "game/UI/hashicons/IconHeroQuality.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/screens/ScreenFixture.h"

namespace {

using engine::ui::GComponent;

class Widgets : public ScreenFixture {
protected:
    // Puts a widget on the root so that it can be tapped.
    template <typename T>
    T& OnStage(std::unique_ptr<T> w) {
        EXPECT_TRUE(w) << "the package did not build the widget";
        // Taken before the move, which empties `w`. The root owns the widget from then on, so the
        // reference holds as long as the widget stays there.
        T& ref = *w;
        root_->AddChild(std::move(w));
        return ref;
    }
    // A missing controller gives a readable text instead of a null access, so the failed
    // comparison names the controller.
    static std::string Page(const GComponent& c, const char* controller) {
        auto* ctrl = c.GetController(controller);
        return ctrl ? ctrl->SelectedPage() : "<no controller " + std::string(controller) + ">";
    }
};

// Stands in for the shop, which another package provides.
class ShopStandIn : public BaseView<GComponent> {
public:
    // Equal to the name the test registers, which is also what TopName() reports once the view is
    // open.
    const char* ClassName() const override { return "ShopView"; }

protected:
    // An empty component is enough, as the test looks at which view opens and not at its content.
    GComponent* InitUI() override { return static_cast<GComponent*>(Own(std::make_unique<GComponent>())); }
    void SetData() override {}
};

// Amounts of 0 and -1 hide the label, 7 is shown as it is and 12345 is shortened to 12.3K. A null
// `text` skips the comparison, since the text of a hidden label does not matter.
TEST_F(Widgets, ItemIconShowsTheAmountOnlyWhenThereIsOne) {
    struct Case {
        std::int32_t num;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{0, false, nullptr}, Case{-1, false, nullptr}, Case{7, true, "7"},
                          Case{12345, true, "12.3K"}}) {
        auto icon = IconThing::CreateInstance();
        ASSERT_TRUE(icon);
        icon->InitWithThingId("1004", "basis", c.num);
        auto* countLab = icon->GetChild("countLab");
        ASSERT_TRUE(countLab);
        EXPECT_EQ(countLab->Visible(), c.shown) << c.num;
        if (c.text) {
            EXPECT_EQ(countLab->Text(), c.text);
        }
    }
}

// The type picks the picture folder: a hero and a hero piece both use the short head picture, and
// the piece marker alone tells them apart.
TEST_F(Widgets, ItemIconTakesPictureFrameAndPieceMarkerFromTheItem) {
    struct Case {
        const char* id;
        const char* type;
        const char* icon;
        bool piece;
    };
    for (const Case& c : {Case{"1001", "basis", "Icons/Things/1001", false},
                          Case{"2041", "equip", "Icons/Equips/2041", false},
                          Case{"3401", "hero", "Icons/HeroHeads/short/3401", false},
                          Case{"3201", "heroPiece", "Icons/HeroHeads/short/3201", true}}) {
        auto icon = IconThing::CreateInstance();
        ASSERT_TRUE(icon);
        icon->InitWithThingId(c.id, c.type, 1);
        EXPECT_EQ(icon->Icon(), c.icon);
        // A correct path may still name a picture that does not exist, so the loader is asked as
        // well.
        EXPECT_TRUE(icon->IconLoader() && icon->IconLoader()->Loaded()) << c.icon << " is missing";
        EXPECT_EQ(icon->GetChild("pieceGroup")->Visible(), c.piece) << c.id;
        const std::string color = Config::inst().thingHash[c.id].color;
        // Stops at an id without an item row, where the page comparison below would say nothing
        // useful.
        ASSERT_FALSE(color.empty()) << c.id << " has no item row";
        EXPECT_EQ(Page(*icon, "colorControl"), color) << c.id;
    }
}

// Up to five stars light the row from the left: 3 gives three light and two dark. Above five the
// row starts again in red, so 7 gives 7 - 5 = 2 red and three dark.
TEST_F(Widgets, HeroIconStarRowFollowsWakeUpRowsAndLitStars) {
    struct Case {
        const char* heroId;
        std::int32_t stars;
        std::vector<std::string> pages;
    };
    // 9999 has no wake-up rows: a full row of five, all dark.
    const std::vector<Case> cases{
        {"9999", 0, {"dark", "dark", "dark", "dark", "dark"}},
        {"3101", 3, {"light", "light", "light", "dark", "dark"}},
        {"3101", 5, {"light", "light", "light", "light", "light"}},
        {"3101", 7, {"red", "red", "dark", "dark", "dark"}},
    };
    for (const Case& c : cases) {
        auto hero = IconHero::CreateInstance();
        ASSERT_TRUE(hero);
        hero->InitWithStar(c.heroId, c.stars, 12);
        EXPECT_EQ(Page(*hero, "showType"), "star");
        EXPECT_EQ(Page(*hero, "isPiece"), "no");
        auto* list = hero->GetChild<engine::ui::GList>("starList");
        ASSERT_TRUE(list);
        std::vector<std::string> pages;
        // Collects the page of each star in order; comparing whole vectors also checks the number
        // of stars.
        for (int i = 0; i < list->NumItems(); ++i) pages.push_back(Page(*static_cast<GComponent*>(list->GetItem(i)), "type"));
        EXPECT_EQ(pages, c.pages) << c.heroId << " with " << c.stars << " stars";
    }
}

// Fills one icon twice, first by name and then by stars, so that whatever the first call set and
// the second fails to undo shows up.
TEST_F(Widgets, HeroIconShowsItsHeroAndHidesALevelOfZero) {
    const config::Hero& cfg = Config::inst().heroHash["3301"];
    ASSERT_FALSE(cfg.name.empty());
    auto hero = IconHero::CreateInstance();
    ASSERT_TRUE(hero);
    hero->InitWithName("3301", 0, true, 14);
    EXPECT_EQ(hero->Icon(), "Icons/HeroHeads/long/3301");
    EXPECT_TRUE(hero->IconLoader()->Loaded());
    EXPECT_EQ(Page(*hero, "qualityControl"), cfg.quality);
    EXPECT_EQ(Page(*hero, "showType"), "name");
    EXPECT_EQ(Page(*hero, "isPiece"), "yes");
    EXPECT_EQ(hero->GetChild("typeLabel")->Text(), cfg.type);
    EXPECT_EQ(hero->GetChild("nameLabel")->Text(), cfg.name);
    EXPECT_FALSE(hero->GetChild("levelLabel")->Visible());
    // Looks for the number alone, so the wording around it may change.
    auto* pieces = hero->GetChild<engine::ui::GTextField>("pieceNumLab");
    EXPECT_NE(pieces->DisplayedText().find("14"), std::string::npos) << pieces->DisplayedText();

    // The same icon now has to show the level that 0 had hidden and leave the piece look.
    hero->InitWithStar("3301", 2, 40);
    auto* level = hero->GetChild<engine::ui::GTextField>("levelLabel");
    EXPECT_TRUE(level->Visible());
    EXPECT_EQ(level->DisplayedText(), "Lv.40");
    EXPECT_EQ(Page(*hero, "isPiece"), "no");
}

TEST_F(Widgets, QualityBadgeAndCostLabel) {
    auto badge = IconHeroQuality::CreateInstance();
    ASSERT_TRUE(badge);
    badge->InitWithHeroQuality("3401");
    EXPECT_EQ(Page(*badge, "qualityControl"), Config::inst().heroHash["3401"].quality);

    auto cost = CommonCostItem::CreateInstance();
    ASSERT_TRUE(cost);
    // 250000 is a whole number of thousands and is shown without a decimal, unlike the 12.3K of
    // 12345.
    cost->InitCostItem("1002", 250000);
    EXPECT_EQ(cost->Icon(), "Icons/Things/1002");
    EXPECT_EQ(cost->GetChild("itemNum")->Text(), "250K");
}

// Diamonds and money come from the user record, other items from the owned stacks: 1004 shows its
// 12, 1005 without a stack shows 0, and 1001 shows 25K in spite of a stack of 3.
TEST_F(Widgets, CurrencyBarShowsTheUserBalanceAndOnlyDiamondsOpenTheShop) {
    UIManager::RegisterView("ShopView", [] { return std::make_unique<ShopStandIn>(); });
    data::User& user = Data::inst().user();
    user.diamond = 25000;
    user.money = 640;
    user.Save();
    // A stray stack of diamonds is not the balance.
    for (auto [id, n] : {std::pair{"1001", 3}, std::pair{"1004", 12}}) {
        auto stack = std::make_shared<data::UserThingItem>();
        stack->thingId = id;
        stack->number = n;
        stack->thingType = "basis";
        Data::inst().userThingItems().Add(stack);
    }

    struct Case {
        std::int32_t id;
        const char* amount;
        bool addShown;
    };
    for (const Case& c : {Case{1001, "25K", true}, Case{1002, "640", false}, Case{1004, "12", false},
                          Case{1005, "0", false}}) {
        auto& bar = OnStage(CommonItemShow::CreateInstance());
        bar.InitWitnItemId(c.id, false);
        EXPECT_EQ(bar._itemNum->Text(), c.amount) << c.id;
        EXPECT_EQ(bar._itemIcon->URL(), "Icons/Things/" + std::to_string(c.id));
        EXPECT_EQ(bar._addBtn->Visible(), c.addShown) << c.id;
    }

    auto& bar = OnStage(CommonItemShow::CreateInstance());
    bar.InitWitnItemId(1001, false);
    // If the earlier wiring stayed, one tap could open the shop more than once; the stack size
    // below guards against that.
    bar.InitWitnItemId(1001, false);  // a second wiring replaces the first
    // Changed without Save(): the bar reads the user object in memory, so the next Init call shows
    // 26.
    user.diamond = 26;
    bar.InitWitnItemId(1001, true);
    EXPECT_EQ(bar._itemNum->Text(), "26");
    ASSERT_TRUE(Click(bar._addBtn));
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(TopName(), "ShopView");
    // The shop opens as a full screen and not as a window over the current one.
    EXPECT_FALSE(Top()->isWindow());
}

}  // namespace
