/*
 * Shows the daily tasks with their progress and rewards, and a points track with chests along it.
 * A refresh collects the task ids, fills the rows by index and places each chest by its threshold.
 * The daily task rules decide what can be claimed or opened, and their outcome sets both the look
 * of the buttons and the chest's red dot. A tap asks the same rules to do the claim, then shows
 * either the refusal or the window of things received.
 */
#include "game/UI/main/DailyTaskView.h"

#include <algorithm>

#include "engine/ui/GImage.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/GetThingView.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/main/UIHuoYueBaoXiang.h"
#include "game/UI/main/UIMeiRiRenWuXiang.h"
#include "game/config/Config.h"
#include "game/rules/DailyTasks.h"
#include "game/rules/GameUtils.h"
#include "game/view/UIManager.h"

namespace {
std::string Template(engine::ui::GTextField* field) { return field ? field->Text() : std::string(); }

// An empty id or an amount of zero or less hides both icon and number and returns before the item
// table is consulted, so a task with one reward leaves its second place blank.
void ShowReward(engine::ui::GLoader* icon, engine::ui::GTextField* num, const std::string& id, std::int32_t n) {
    const bool shown = !id.empty() && n > 0;
    icon->SetVisible(shown);
    num->SetVisible(shown);
    if (!shown) return;
    icon->SetURL(GameUtils::GetItemIcon(id, Config::inst().thingHash[id].thingsType));
    num->SetText("×" + GameUtils::GetWithCount(n));
}
}  // namespace

UIDailyTask* DailyTaskView::InitUI() { return static_cast<UIDailyTask*>(Own(UIDailyTask::CreateInstance())); }

void DailyTaskView::BeforeData() {
    ui->taskList->SetItemRenderer([this](int index, engine::ui::GObject& item) { TaskRender(index, item); });
    const std::vector<UIHuoYueBaoXiang*> chests = Chests();
    // The handler keeps the chest's place, not its threshold; the threshold is looked up at the
    // time of the tap.
    for (std::size_t i = 0; i < chests.size(); ++i) chests[i]->onClick.Set([this, i] { ClickChest(i); });
}

std::vector<UIHuoYueBaoXiang*> DailyTaskView::Chests() { return {ui->chest1, ui->chest2, ui->chest3}; }

void DailyTaskView::SetData() {
    // The ids are rebuilt before the row count is set, because the renderer finds its task through
    // them.
    _taskIds.clear();
    for (const config::DailyTask* task : DailyTasks::Tasks()) _taskIds.push_back(task->id);
    ui->pointsLab->SetVar("points", std::to_string(DailyTasks::Points())).FlushVars();
    ui->taskList->SetNumItems(static_cast<int>(_taskIds.size()));
    ShowChests();
}

void DailyTaskView::ShowChests() {
    const std::vector<std::int32_t> thresholds = DailyTasks::Thresholds();
    const std::int32_t points = DailyTasks::Points();
    // The last threshold is the full length of the track, which relies on the thresholds being in
    // ascending order. With no thresholds it is 0 and the fill stays empty instead of dividing by
    // zero.
    const std::int32_t top = thresholds.empty() ? 0 : thresholds.back();
    ui->chestFill->SetFillAmount(top > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(top), 0.0f, 1.0f)
                                         : 0.0f);
    const std::vector<UIHuoYueBaoXiang*> chests = Chests();
    const float left = ui->chestTrack->X();
    const float width = ui->chestTrack->Width();
    for (std::size_t i = 0; i < chests.size(); ++i) {
        UIHuoYueBaoXiang* chest = chests[i];
        // The window has three places; a table with fewer chests leaves the rest hidden.
        const bool shown = i < thresholds.size();
        chest->SetVisible(shown);
        if (!shown) continue;
        const std::int32_t threshold = thresholds[i];
        // Centres the chest on its share of the track. With a track at 100 that is 600 wide and a
        // top of 120, threshold 60 lies at 400, so a chest 80 wide gets X 360; the top chest is
        // centred on the track's right end.
        if (top > 0)
            chest->SetPosition(left + width * static_cast<float>(threshold) / static_cast<float>(top) - chest->Width() / 2, chest->Y());
        // Chest rows are keyed by their threshold written as text, so points and table key must
        // stay the same number.
        const config::DailyChest& row = Config::inst().dailyChestHash[std::to_string(threshold)];
        chest->icon->SetURL(GameUtils::GetItemIcon(row.awardItem1, Config::inst().thingHash[row.awardItem1].thingsType));
        chest->pointsLab->SetText(std::to_string(threshold));
        const bool opened = DailyTasks::Opened(threshold);
        chest->tick->SetVisible(opened);
        // One outcome drives both the red dot and the button's look, so the two cannot disagree.
        const ActionOutcome can = DailyTasks::CanOpenChest(threshold);
        chest->redDot->SetVisible(static_cast<bool>(can));
        CostCue::Button(chest, can);
    }
}

void DailyTaskView::TaskRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIMeiRiRenWuXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(_taskIds.size())) return;
    // A copy, as the click handler outlives this call and the id list is rebuilt at each refresh.
    const std::string id = _taskIds[static_cast<std::size_t>(index)];
    const config::DailyTask& task = Config::inst().dailyTaskHash[id];
    const std::int32_t progress = DailyTasks::Progress(id);
    row->nameLab->SetText(task.name);
    row->progressLab->SetText(std::to_string(progress) + "/" + std::to_string(task.target));
    // Progress 3 of 5 fills 0.6 of the bar; anything past the target stays at full, and a target
    // of 0 leaves it empty.
    row->barFill->SetFillAmount(task.target > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(task.target), 0.0f, 1.0f)
                                                : 0.0f);
    ShowReward(row->reward1, row->rewardNum1, task.awardItem1, task.awardNum1);
    ShowReward(row->reward2, row->rewardNum2, task.awardItem2, task.awardNum2);
    row->pointsLab->SetVar("points", std::to_string(task.points)).FlushVars();
    const bool claimed = DailyTasks::Claimed(id);
    const ActionOutcome can = DailyTasks::CanClaim(id);
    // Claimed is tested first, so a task already claimed reads as claimed whatever the claim check
    // says; the other two texts depend on that check.
    row->claimBtn->title->SetText(Template(claimed ? ui->claimedMsg : can ? ui->claimMsg : ui->notDoneMsg));
    CostCue::Button(row->claimBtn, can);
    row->claimBtn->onClick.Set([this, id] { ClickTask(id); });
}

void DailyTaskView::ClickTask(const std::string& taskId) {
    // The rules check again at the tap, since the state may have changed after the row was drawn.
    // A refusal is shown and ends the method, so the reward window opens only for a claim that
    // went through.
    auto outcome = DailyTasks::Claim(taskId);
    if (!outcome) {
        uiManager().Show(outcome.refusal);
        return;
    }
    UIManager::inst().OpenWindow<GetThingView>(GetThingView::Args{.thingItemList = std::move(outcome.change.things)});
}

void DailyTaskView::ClickChest(std::size_t index) {
    const std::vector<std::int32_t> thresholds = DailyTasks::Thresholds();
    // The chest count is fixed at three while the table may have fewer thresholds, so the place is
    // checked before it is used as an index.
    if (index >= thresholds.size()) return;
    auto outcome = DailyTasks::OpenChest(thresholds[index]);
    if (!outcome) {
        uiManager().Show(outcome.refusal);
        return;
    }
    UIManager::inst().OpenWindow<GetThingView>(GetThingView::Args{.thingItemList = std::move(outcome.change.things)});
}
