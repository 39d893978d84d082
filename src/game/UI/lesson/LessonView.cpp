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

namespace {

void ShowTimes(engine::ui::GComponent* button, std::int32_t times) {
    auto* lab = button ? button->GetChild<engine::ui::GTextField>("surplusNum") : nullptr;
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
    for (const auto& [button, type] : wiring)
        if (button) button->onClick.Set([this, type] { OpenDetail(type); });
}

void LessonView::SetData() {
    data::User& user = data().user();
    LessonDungeon::DailyRefill(user);
    shown_ = Counts();
    UIFuBenAnNiuLieBiao* buttons = ui->lessonScroller;
    ShowTimes(buttons->resourcesBtn, user.resourceLessonSurplusNum);
    ShowTimes(buttons->equipBtn, user.equipLessonSurplusNum);
    ShowTimes(buttons->experienceBtn, user.experienceLessonSurplusNum);
    ShowTimes(buttons->breachBtn, user.breachLessonSurplusNum);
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
