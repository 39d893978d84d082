/*
 * Opens the confirmation, alert, reward and tip windows through UIManager and checks how they fill
 * themselves, animate and close. A test passes a window its contents in a Params map, then reaches
 * the component through the top view's GetUI and reads its texts, controller pages and geometry.
 * Clicks and taps outside drive the closing, and Frames moves time on for what is animated. The
 * view stack is the shared state: most checks ask what is left on it, and a component reference is
 * good only as long as its window is open, so it is fetched again after a change.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "game/base/ParamKeys.h"
#include "game/UI/common/CommonBayWindowTipsView.h"
#include "game/UI/common/ConfirmView.h"
#include "game/UI/common/GetThingView.h"
#include "game/UI/common/UIHuoDeDaoJuLieBiaoXiang.h"
#include "game/rules/GetThingItem.h"
#include "game/screens/ScreenFixture.h"

namespace {

class Dialogs : public ScreenFixture {
protected:
    // Gives the component of the top view as a confirmation; alerts use the same component. The
    // cast is checked, so another window on top is reported by its name. The reference belongs to
    // that window, so call this again once it has closed.
    static UITongYongTiShi& TopDialog() {
        auto* ui = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        EXPECT_TRUE(ui) << "the top view is " << TopName();
        return *ui;
    }
};

// The alert is opened over a confirmation so that closing too much would show: the stack has to go
// from 2 to 1, with the first dialog and its action untouched.
TEST_F(Dialogs, AlertIsDismissedOnlyByOkWhichClosesOnlyTheAlert) {
    int ran = 0;
    UIManager::inst().Confirm("first", [&] { ++ran; });
    UIManager::inst().Alert("second");
    ASSERT_EQ(Stack().size(), 2u);
    UITongYongTiShi& alert = TopDialog();
    // The page of this controller decides whether the close button is displayed; Click returns
    // false for a button that is not.
    EXPECT_EQ(alert.hideClose->SelectedPage(), "true");
    EXPECT_FALSE(alert.closeBtn->Displayed());
    EXPECT_FALSE(Click(alert.closeBtn));

    TapOutside();
    ASSERT_EQ(Stack().size(), 2u) << "a tap outside an alert does nothing";

    ASSERT_TRUE(Click(alert.okBtn));
    ASSERT_EQ(Stack().size(), 1u);
    // The alert is gone, so this is a new lookup that finds the dialog underneath.
    UITongYongTiShi& confirm = TopDialog();
    EXPECT_EQ(confirm.tips->Text(), "first");
    EXPECT_EQ(confirm.hideClose->SelectedPage(), "false");
    EXPECT_EQ(ran, 0);

    // The close button of a confirmation closes it without the action.
    ASSERT_TRUE(Click(confirm.closeBtn));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(root_->ModalShown());
}

// The action records the stack it sees. Run before the close, it would record the confirmation and
// open the reward window over a dialog still standing.
TEST_F(Dialogs, ConfirmationActionRunsAfterTheDialogIsGone) {
    std::vector<std::string> stackSeenByAction;
    UIManager::inst().Confirm("buy?", [&] {
        for (const auto& v : Stack()) stackSeenByAction.push_back(v->ClassName());
        auto p = std::make_shared<Params>();
        (*p)["thingItemList"] = std::vector<GetThingItem>{{"1001", 120, "basis"}, {"3201", 5, "heroPiece"}};
        UIManager::inst().OpenWindow("GetThingView", p);
    });
    ASSERT_TRUE(Click(TopDialog().okBtn));
    // An empty record alone would also fit an action that did not run; the reward window on the
    // stack below proves that it did.
    EXPECT_TRUE(stackSeenByAction.empty());
    ASSERT_EQ(Stack().size(), 1u);
    ASSERT_EQ(TopName(), "GetThingView");

    auto* list = static_cast<UIHuoDeDaoJu*>(Top()->GetUI())->thingList;
    ASSERT_EQ(list->NumItems(), 2);
    // Index 1 is the second reward, the five pieces of 3201. The row shows the count in its own
    // label, so the one inside the icon has to be hidden.
    auto* piece = dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(list->GetItem(1));
    ASSERT_TRUE(piece && piece->thingItem);
    EXPECT_EQ(piece->thingNum->Text(), "5");
    EXPECT_EQ(piece->thingItem->Icon(), "Icons/HeroHeads/short/3201");
    EXPECT_FALSE(piece->thingItem->GetChild("countLab")->Visible());

    TapOutside();  // the reward list has no close button
    EXPECT_TRUE(Stack().empty());
}

// Rewards land in the middle of the window, one after another: a lone reward centred, a short
// row centred as a whole, a wrapped last row centred on its own; each icon pops past its size
// and settles, starting a short beat after the one before, and none shows before its turn.
TEST_F(Dialogs, RewardsLandCentredOneAfterAnother) {
    // Closes the previous window first, so the list returned is the new window's and one from an
    // earlier call must no longer be used. The counts differ by row: 3 rewards carry 100, 101 and
    // 102.
    auto open = [](int count) -> engine::ui::GList& {
        UIManager::inst().CloseAll();
        std::vector<GetThingItem> things;
        for (int i = 0; i < count; ++i) things.push_back({"1002", 100 + i, "basis"});
        auto p = std::make_shared<Params>();
        (*p)[std::string(ParamKey::thingItemList)] = things;
        UIManager::inst().OpenWindow("GetThingView", p);
        return *static_cast<UIHuoDeDaoJu*>(Top()->GetUI())->thingList;
    };
    auto centre = [](const engine::ui::GObject& o) {
        const engine::Rect r = o.GlobalRect();
        return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    // Takes the items from first up to but not including end, and gives the middle between the
    // left edge of the first and the right edge of the last.
    auto rowCentreX = [&](engine::ui::GList& list, int first, int end) {
        const float left = list.GetItem(first)->GlobalRect().x;
        const engine::Rect last = list.GetItem(end - 1)->GlobalRect();
        return (left + last.x + last.w) / 2;
    };
    // One lone reward, one short row, and 7 for a full row of five with two wrapped below. The
    // second of waiting lets the landing finish before positions are measured.
    for (int count : {1, 3, 7}) {
        engine::ui::GList& list = open(count);
        Frames(1.0f);
        const engine::Vec2 middle = centre(list);
        // 5 × 104 + 4 × 10 = 560, so a sixth item no longer fits.
        const int perRow = 5;  // 560 wide: five 104-wide rows with gaps of 10
        // With 7 rewards the rows are 0 to 5 and 5 to 7; min cuts the last one at the count.
        for (int first = 0; first < count; first += perRow) {
            EXPECT_NEAR(rowCentreX(list, first, std::min(count, first + perRow)), middle.x, 1.0f) << count << " rewards, row from " << first;
        }
        // Only a single row lies on the vertical middle, and there its first item speaks for the
        // others. With 7 rewards the two rows lie around it.
        if (count < perRow) {
            EXPECT_NEAR(centre(*list.GetItem(0)).y, middle.y, 1.0f) << count << " rewards";
        }
    }

    // Opened anew, because the window above has already played its landing.
    engine::ui::GList& list = open(3);
    auto icon = [&](int i) { return static_cast<engine::ui::GObject*>(dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(list.GetItem(i))->thingItem); };
    // -1 means not seen yet, so that 0 can stand for a reward visible at the very start.
    float shown[3] = {-1, -1, -1}, peak[3] = {0, 0, 0};
    constexpr float dt = 1.0f / 60;
    // Samples are taken before the step, so frame 0 is the state at opening and the last one is at
    // 1 s.
    for (int frame = 0; frame <= 60; ++frame) {
        for (int i = 0; i < 3; ++i) {
            if (shown[i] < 0 && icon(i)->Alpha() > 0) shown[i] = frame * dt;
            peak[i] = std::max(peak[i], icon(i)->Scale().x);
        }
        Frames(dt, dt);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(peak[i], 1.1f) << "reward " << i << " pops past its size";
        EXPECT_FLOAT_EQ(icon(i)->Scale().x, 1.0f) << "and settles";
        EXPECT_FLOAT_EQ(icon(i)->Alpha(), 1.0f);
        if (i > 0) {
            // The times are whole frames, hence the half frame of slack on both sides. Gaps of 4
            // or 5 frames (0.067 or 0.083 s) pass; 3 (0.05 s) and 6 (0.1 s) fail.
            EXPECT_GE(shown[i] - shown[i - 1], 0.06f - dt / 2) << "reward " << i;
            EXPECT_LE(shown[i] - shown[i - 1], 0.09f + dt / 2) << "reward " << i;
        }
    }
    EXPECT_LE(shown[0], dt) << "the first lands at once";
}

// The cases cover a message with variables, where a number is written out and an unused entry is
// ignored; a placeholder with no varDict, which stays as it is; and an item, which switches the
// dialog to its "thing" page.
TEST_F(Dialogs, ConfirmationFillsItsMessageAndItsItem) {
    struct Case {
        Params params;
        const char* tips;
        const char* type;
    };
    auto vars = std::make_shared<Params>();
    (*vars)["itemName"] = std::string("金币");
    (*vars)["num"] = 3;
    (*vars)["unused"] = 1;
    const std::vector<Case> cases{
        {Params{{"tips", "缺少{itemName}×{num}"}, {"varDict", vars}}, "缺少金币×3", "normal"},
        {Params{{"tips", "{name}"}}, "{name}", "normal"},
        {Params{{"tips", "买吗？"}, {"thingId", "1005"}, {"thingType", "basis"}, {"thingNum", 30}}, "买吗？", "thing"},
    };
    for (const Case& c : cases) {
        // The parameters are copied into a new map for the window, so the table of cases stays as
        // written.
        UIManager::inst().OpenWindow("ConfirmView", std::make_shared<Params>(c.params));
        UITongYongTiShi& dlg = TopDialog();
        EXPECT_EQ(dlg.tips->DisplayedText(), c.tips);
        EXPECT_EQ(dlg.type->SelectedPage(), c.type);
        if (std::string(c.type) == "thing") {
            EXPECT_TRUE(dlg.thingItem->Displayed());
            EXPECT_EQ(dlg.thingItem->Icon(), "Icons/Things/1005");
            EXPECT_FALSE(dlg.thingItem->GetChild("countLab")->Visible());
            EXPECT_EQ(dlg.thingNum->Text(), "30");
        } else {
            EXPECT_FALSE(dlg.thingItem->Displayed());
        }
        ASSERT_TRUE(Click(dlg.okBtn));  // no action: closes and does nothing else
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(Dialogs, FloatingTipClosesItselfAtItsLabel) {
    auto p = std::make_shared<Params>();
    (*p)["tips"] = std::string("头像已更换");
    UIManager::inst().OpenWindow("CommonBayWindowTipsView", p);
    ASSERT_EQ(TopName(), "CommonBayWindowTipsView");
    auto* ui = static_cast<UITongYongPiaoChuangTiShi*>(Top()->GetUI());
    EXPECT_EQ(ui->tipsLab->Text(), "头像已更换");
    // The closing time is read from the transition, so the test follows a change of the animation.
    // It looks 0.2 s before the label and 0.2 s after it; the lower limit of 0.5 keeps the first
    // wait above 0.3 s.
    const float at = ui->t0->LabelTime("closeWindow");
    ASSERT_GT(at, 0.5f);
    Frames(at - 0.2f);
    EXPECT_EQ(Stack().size(), 1u);
    Frames(0.4f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(root_->ModalShown());
}

// The reward window is given an empty list, which must still open and close like the others.
TEST_F(Dialogs, ViewsWithoutCloseButtonCloseOnATapOutside) {
    const std::pair<const char*, Params> views[] = {
        {"CommonBayWindowTipsView", Params{{std::string(ParamKey::tips), std::string("!")}}},
        {"GetThingView", Params{{std::string(ParamKey::thingItemList), std::vector<GetThingItem>{}}}},
        {"LoadingPanel", Params{}}};
    for (const auto& [name, params] : views) {
        UIManager::inst().OpenWindow(name, std::make_shared<Params>(params));
        ASSERT_EQ(TopName(), name);
        EXPECT_FALSE(Top()->closable());
        TapOutside();
        EXPECT_TRUE(Stack().empty()) << name;
    }
}

}  // namespace
