/*
 * Shows how many challenges each of the four dungeons has left and opens the detail screen of the
 * one tapped. A data refresh refills the user's counts if a new day calls for it, remembers them
 * and writes them on the buttons. The tick compares the live counts with the remembered ones and
 * redraws only on a difference or when a refill is due. Taps pass the dungeon's battle type on to
 * the detail view.
 */
#include "game/UI/lesson/LessonView.h"

#include <memory>
#include <string>

#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/UI/lesson/LessonDetailView.h"
#include "game/view/UIManager.h"
#include "game/base/LogManager.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/rules/LessonDungeon.h"
#include "game/rules/RedDots.h"

namespace {

// Fills one dungeon button and tolerates missing parts: no button means nothing to do, and the red
// dot is set before the label is looked up, so a button without a counter still gets its dot.
void ShowTimes(engine::ui::GComponent* button, std::int32_t times, BattleType type) {
    if (!button) return;
    if (engine::ui::GObject* dot = button->GetChild("redDot")) dot->SetVisible(RedDots::Dungeon(type));
    auto* lab = button->GetChild<engine::ui::GTextField>("surplusNum");
    if (!lab) return;
    lab->SetVar("times", std::to_string(times));
    lab->FlushVars();
}

}  // namespace

UILesson* LessonView::InitUI() {
    // The main frame holds the tab's component as its child "lesson".
    auto* parent = ParentUI();
    return parent ? parent->GetChild<UILesson>("lesson") : nullptr;
}

void LessonView::BeforeData() {
    ui->onAddedToStage.Add([] { LogManager::inst().Log("LessonView", "ShowSub"); });
    ui->onRemovedFromStage.Add([] { LogManager::inst().Log("LessonView", "HideSub"); });
    UIFuBenAnNiuLieBiao* buttons = ui->lessonScroller;
    if (!buttons) return;
    const std::pair<engine::ui::GObject*, BattleType> wiring[] = {
        {buttons->resourcesBtn, BattleType::ResourceLesson},
        {buttons->equipBtn, BattleType::EquipLesson},
        {buttons->experienceBtn, BattleType::ExperienceLesson},
        {buttons->breachBtn, BattleType::BreachLesson},
    };
    // The handler copies the type, because the wiring table is gone once this method returns.
    for (const auto& [button, type] : wiring)
        if (button) button->onClick.Set([this, type] { OpenDetail(type); });
}

void LessonView::SetData() {
    data::User& user = data().user();
    LessonDungeon::DailyRefill(user);
    // Taken after the refill; counts taken before it would differ from the live ones at the next
    // tick and cause a second redraw.
    shown_ = Counts();
    UIFuBenAnNiuLieBiao* buttons = ui->lessonScroller;
    ShowTimes(buttons->resourcesBtn, user.resourceLessonSurplusNum, BattleType::ResourceLesson);
    ShowTimes(buttons->equipBtn, user.equipLessonSurplusNum, BattleType::EquipLesson);
    ShowTimes(buttons->experienceBtn, user.experienceLessonSurplusNum, BattleType::ExperienceLesson);
    ShowTimes(buttons->breachBtn, user.breachLessonSurplusNum, BattleType::BreachLesson);
}

void LessonView::TimeProgress() {
    // A game left open over midnight refills too, not only at the next change of the record.
    if (LessonDungeon::RefillDue(data().user()) || Counts() != shown_) SetData();
}

std::array<std::int32_t, 4> LessonView::Counts() {
    const data::User& user = data().user();
    return {user.resourceLessonSurplusNum, user.equipLessonSurplusNum, user.experienceLessonSurplusNum,
            user.breachLessonSurplusNum};
}

void LessonView::OpenDetail(BattleType type) {
    uiManager().OpenFull<LessonDetailView>(LessonDetailView::Args{.battleType = type});
}
