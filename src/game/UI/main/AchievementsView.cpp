/*
 * Fills two lists, one of achievements with progress and claim buttons, the other of lifetime
 * totals. A refresh stores the current achievement entries in the view and sets the row counts;
 * the renderers then look up their row by index. A claim goes through the achievement rules, and
 * on success the rewards are announced by a global notification and both lists are filled again.
 */
#include "game/UI/main/AchievementsView.h"

#include <algorithm>

#include "engine/ui/GImage.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/StringSource.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/main/UIChengJiuXiang.h"
#include "game/UI/main/UITongJiXiang.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/rules/Statistics.h"
#include "game/view/UIManager.h"

UIAchievements* AchievementsView::InitUI() { return static_cast<UIAchievements*>(Own(UIAchievements::CreateInstance())); }

void AchievementsView::BeforeData() {
    ui->goalList->SetItemRenderer([this](int index, engine::ui::GObject& item) { GoalItemRender(index, item); });
    ui->statList->SetItemRenderer([this](int index, engine::ui::GObject& item) { StatItemRender(index, item); });
}

void AchievementsView::SetData() {
    // The goal renderer reads this vector by index, so it is replaced before the row count that is
    // taken from it.
    _shown = Achievements::Shown();
    ui->goalList->SetNumItems(static_cast<int>(_shown.size()));
    ui->statList->SetNumItems(static_cast<int>(Statistics::Names().size()));
}

// Looks the name up under a key such as "main/code/stat.idleSeconds" and falls back to the raw
// name, so a total without a text still gets a readable row.
std::string AchievementsView::TotalName(std::string_view name) {
    if (const std::string* text = engine::ui::StringSource::Get("main/code/stat." + std::string(name))) return *text;
    return std::string(name);
}

// The totals named here are counted in seconds, which the row renderer relies on when it splits
// them into hours and minutes.
bool AchievementsView::IsTime(std::string_view name) { return name == "idleSeconds" || name == "longestAbsence"; }

void AchievementsView::GoalItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIChengJiuXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(_shown.size())) return;
    const Achievements::Entry& e = _shown[static_cast<std::size_t>(index)];
    const Config& config = Config::inst();
    row->nameLab->SetText(e.row->name);
    std::string rewards;
    for (const GetThingItem& r : Achievements::Rewards(*e.row)) {
        if (!rewards.empty()) rewards += "  ";
        rewards += config.thingHash[r.thingId].name + " ×" + std::to_string(r.thingNum);
    }
    row->rewardLab->SetText(rewards);
    // At least 1, so the division for the bar cannot be by zero. Progress is capped at the target:
    // 73 of 50 fills the bar to 1.0 and reads "50 / 50".
    const std::int64_t target = std::max<std::int64_t>(1, e.row->target);
    const std::int64_t reached = std::min<std::int64_t>(e.progress, target);
    row->progressBar->SetFillAmount(static_cast<float>(reached) / static_cast<float>(target));
    row->progressLab->SetText(std::to_string(reached) + " / " + std::to_string(e.row->target));
    const bool claimable = e.done && !e.claimed;
    row->claimBtn->SetVisible(!e.claimed);
    // Not reached yet: greyed in look, and a tap says why.
    CostCue::Button(row->claimBtn, claimable ? ActionOutcome::Done() : ActionOutcome::Refused());
    row->redDot->SetVisible(claimable);
    row->stateLab->SetVisible(e.claimed);
    row->stateLab->SetText(ui->claimedMsg->Text());
    // Copied for the click handler, since a refresh replaces the entries and a reference into them
    // would dangle.
    const std::string id = e.row->id;
    row->claimBtn->onClick.Set([this, id] { ClickClaim(id); });
}

void AchievementsView::StatItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UITongJiXiang*>(&item);
    const auto& names = Statistics::Names();
    if (!row || index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string_view name = names[static_cast<std::size_t>(index)];
    row->nameLab->SetText(TotalName(name));
    const std::int64_t value = Statistics::Total(name);
    if (!IsTime(name)) {
        row->valueLab->SetText(std::to_string(value));
        return;
    }
    // The template goes in again on each render, since the label may hold a plain number from
    // another total. 7384 seconds give 2 hours and 3 minutes; the 4 seconds left over are dropped.
    row->valueLab->SetText(ui->hoursMsg->Text());
    row->valueLab->SetVar("h", std::to_string(value / 3600)).SetVar("m", std::to_string(value % 3600 / 60)).FlushVars();
}

void AchievementsView::ClickClaim(const std::string& id) {
    const auto claimed = Achievements::Claim(id);
    if (!claimed) {
        uiManager().Show(claimed.refusal);
        return;
    }
    Params granted;
    granted[ParamKey::thingItemList] = claimed.change.rewards;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowGetThings, granted);
    SetData();
}
