#include "game/UI/lesson/LessonView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/rules/LessonDungeon.h"

namespace {

struct Day {
    int year = 0, month = 0, day = 0;
};

// "2026-3-7"; the parts that do not read as numbers stay 0.
Day ParseDay(std::string_view text) {
    const std::vector<std::string> parts = engine::text::Split(text, '-');
    auto part = [&](size_t i) { return i < parts.size() ? engine::text::ParseInt(parts[i]).value_or(0) : 0; };
    return {part(0), part(1), part(2)};
}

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
    if (!ui) return;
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
    DailyRefill(user);
    shown_ = Counts();
    if (!ui || !ui->lessonScroller) return;
    UIFuBenAnNiuLieBiao* buttons = ui->lessonScroller;
    ShowTimes(buttons->resourcesBtn, user.resourceLessonSurplusNum);
    ShowTimes(buttons->equipBtn, user.equipLessonSurplusNum);
    ShowTimes(buttons->experienceBtn, user.experienceLessonSurplusNum);
    ShowTimes(buttons->breachBtn, user.breachLessonSurplusNum);
}

void LessonView::TimeProgress() {
    // A game left open over midnight refills too, not only at the next change of the record.
    if (RefillDue(data().user()) || Counts() != shown_) SetData();
}

std::array<std::int32_t, 4> LessonView::Counts() {
    const data::User& user = data().user();
    return {user.resourceLessonSurplusNum, user.equipLessonSurplusNum, user.experienceLessonSurplusNum,
            user.breachLessonSurplusNum};
}

bool LessonView::RefillDue(const data::User& user) {
    const Day stored = ParseDay(user.lessonRefreshTime);
    const Day today = ParseDay(data::User::TodayText());
    return today.year > stored.year || today.month > stored.month || today.day > stored.day;
}

bool LessonView::DailyRefill(data::User& user) {
    const bool due = RefillDue(user);
    LogUtils::D(std::string("是否是同一天： ") + (due ? "True" : "False"));
    if (!due) return false;
    for (BattleType type : {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                            BattleType::BreachLesson})
        *LessonDungeon::SurplusNum(user, type) = LessonDungeon::kDailyChallenges;
    user.lessonRefreshTime = data::User::TodayText();
    return true;
}

void LessonView::OpenDetail(BattleType type) {
    auto params = std::make_shared<Params>();
    (*params)[ParamKey::battle_type] = type;
    uiManager().OpenFull("LessonDetailView", params);
}
