/*
 * Fills the backpack through the same add and spend calls the game uses, then opens its window and
 * checks the rows, the detail popup and the empty notice. Stacks are added before the window
 * opens, and a row's logic object, reached through BeiBaoXiang::Of, is compared with both the
 * stored stack and the icon drawn for it.
 */
#include <memory>
#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/BeiBaoXiang.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/UI/main/UIBackPack.h"
#include "game/UI/main/UIBeiBaoXiang.h"
#include "game/UI/main/UIThingDetail.h"
#include "game/rules/GameUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"

namespace {

class BackPack : public ScreenFixture {
protected:
    static UIBackPack& Open() {
        UIManager::inst().OpenWindow("BackPackView");
        return *dynamic_cast<UIBackPack*>(Top()->GetUI());
    }
    static UIBeiBaoXiang& Item(UIBackPack& pack, int i) { return *dynamic_cast<UIBeiBaoXiang*>(pack.packList->GetItem(i)); }
};

TEST_F(BackPack, ListsEveryStackInStoredOrderAZeroStackWithoutItsCount) {
    GameUtils::AddThingsItem("1005", 3, "basis");
    GameUtils::AddThingsItem("3201", 12, "heroPiece");
    GameUtils::AddThingsItem("1006", 4, "basis");
    // Spending all 4 brings the stack to zero without removing it, so it keeps its place as the
    // third row.
    GameUtils::ExpendThingsItem("1006", 4);
    GameUtils::AddThingsItem("1001", 50, "basis");  // diamonds are no stack
    UIBackPack& pack = Open();
    ASSERT_EQ(pack.packList->NumItems(), 3);
    EXPECT_FALSE(pack.emptyTip->Displayed());
    const struct {
        const char* id;
        const char* type;
        const char* count;
        // An empty count means the label must be hidden, not that it shows an empty text; piece
        // tells whether the hero piece mark is displayed.
        bool piece;
    } cases[] = {{"1005", "basis", "3", false}, {"3201", "heroPiece", "12", true}, {"1006", "basis", "", false}};
    for (int i = 0; i < 3; ++i) {
        UIBeiBaoXiang& item = Item(pack, i);
        EXPECT_EQ(BeiBaoXiang::Of(item)._thingId, cases[i].id);
        EXPECT_EQ(BeiBaoXiang::Of(item)._thingType, cases[i].type);
        EXPECT_EQ(item.thingItem->thingCfg.id, cases[i].id);
        const auto* count = item.thingItem->GetChild("countLab");
        EXPECT_EQ(count->Displayed(), *cases[i].count != '\0') << cases[i].id;
        if (*cases[i].count) {
            EXPECT_EQ(count->Text(), cases[i].count);
        }
        EXPECT_EQ(item.thingItem->GetChild("pieceGroup")->Displayed(), cases[i].piece);
    }
}

TEST_F(BackPack, ClickingAStackOpensItsDetail) {
    GameUtils::AddThingsItem("1005", 3, "basis");
    GameUtils::AddThingsItem("3201", 12, "heroPiece");
    BusRecorder bus;
    UIBackPack& pack = Open();
    // Going from the second row to the first shows that the detail follows the clicked row and not
    // the list order.
    for (int i : {1, 0}) {
        ASSERT_TRUE(Click(&Item(pack, i)));
        EXPECT_TRUE(bus.Logged("BackPackView/clickPackItem"));
        ASSERT_EQ(TopName(), "ThingDetailView");
        auto& detail = *dynamic_cast<UIThingDetail*>(Top()->GetUI());
        // The id is read from the row itself, and the expected name, description and colour then
        // come from the config table.
        const std::string id = BeiBaoXiang::Of(Item(pack, i))._thingId;
        const config::Thing& thing = Config::inst().thingHash[id];
        EXPECT_EQ(detail.name->Text(), thing.name);
        EXPECT_EQ(detail.description->Text(), thing.description);
        EXPECT_EQ(detail.colorControl->SelectedPage(), thing.color);
        EXPECT_EQ(detail.thingItem->thingCfg.id, id);
        EXPECT_FALSE(detail.thingItem->GetChild("countLab")->Displayed()) << "the detail shows no count";
        // The popup has to close alone, since the next pass clicks another row of the same open
        // window.
        TapOutside();
        ASSERT_EQ(TopName(), "BackPackView") << "a tap outside closes the detail only";
    }
    ASSERT_TRUE(Click(pack.closeBtn));
    // The backpack was the only window left, so its close button must leave the stack empty.
    EXPECT_TRUE(Stack().empty());
}

// Nothing is added here, so the notice that stays hidden when there are rows has to appear.
TEST_F(BackPack, AnEmptyBackpackSaysSo) {
    UIBackPack& pack = Open();
    EXPECT_EQ(pack.packList->NumItems(), 0);
    EXPECT_TRUE(pack.emptyTip->Displayed());
}

}  // namespace
