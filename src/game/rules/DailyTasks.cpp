/*
 * Counts player actions into the day's tasks and pays out the tasks and the activity chests.
 * Events reach Count through the listener, which raises progress in the account's record; claiming
 * a finished task adds its points, and the points open chests. Reads and writes of the record go
 * through Current(), which replaces the record on a new day, so even a query can start the day
 * afresh in memory. Each claim repeats its check, marks the record, pays and saves within one
 * commit.
 */
#include "game/rules/DailyTasks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/User.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/BattleType.h"
#include "game/rules/GameUtils.h"

namespace {

using Day = std::array<std::int32_t, 3>;

// "Y-M-D" with numbers of any width; nothing for any other text.
std::optional<Day> ParseDay(std::string_view text) {
    // Reads three numbers with a dash between them, so "2024-1-9" gives {2024, 1, 9}. Only the
    // shape is checked, not whether the month or day exists.
    Day day{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < day.size(); ++i) {
        const auto [next, ec] = std::from_chars(p, end, day[i]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (i + 1 < day.size()) {
            if (p == end || *p != '-') return std::nullopt;
            ++p;
        }
    }
    // Text left over after the third number makes the whole day unreadable, so "2024-1-9x" gives
    // nothing.
    if (p != end) return std::nullopt;
    return day;
}

// The account's record, started afresh in memory when today is a later day than the one it
// holds; the fresh record goes out with the next save, as the dungeons' refill does.
data::DailyTask& Current() {
    // The reference is to the live record, and a new day is assigned over it in place, so callers
    // change the account's data directly and must call Save() themselves.
    data::DailyTask& record = Data::inst().dailyTask();
    const std::string today = data::User::TodayText();
    if (DailyTasks::IsLaterDay(today, record.day)) {
        record = data::DailyTask{};
        record.day = today;
    }
    return record;
}

const config::DailyTask* FindTask(const std::string& taskId) { return Config::inst().dailyTaskHash.Find(taskId); }

// Chest rows are keyed by their threshold written as text, so threshold 60 is looked up as "60".
// Null when there is no such row.
const config::DailyChest* FindChest(std::int32_t threshold) {
    return Config::inst().dailyChestHash.Find(std::to_string(threshold));
}

// Adds up to two awards to the inventory and returns them as lines for the reward window. An award
// with no item or a number of 0 or less is skipped, so the list may be empty. The callers open the
// commit before calling this, which keeps the payment together with the claim mark.
std::vector<GetThingItem> Pay(const std::string& item1, std::int32_t num1, const std::string& item2, std::int32_t num2) {
    const Config& cfg = Config::inst();
    std::vector<GetThingItem> things;
    for (const auto& [id, num] : {std::pair{item1, num1}, std::pair{item2, num2}}) {
        if (id.empty() || num <= 0) continue;
        GetThingItem line{id, num, cfg.thingHash[id].thingsType};
        GameUtils::AddThingsItem(line.thingId, line.thingNum, line.thingType);
        things.push_back(std::move(line));
    }
    return things;
}

// The sum is made in 64 bits and capped, so points cannot wrap to a negative number: 2147483640
// plus 20 gives 2147483647. A negative addition counts as 0.
std::int32_t AddPoints(std::int32_t points, std::int32_t more) {
    const std::int64_t sum = static_cast<std::int64_t>(points) + std::max(0, more);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// Works in two passes. The first finds which tasks the event counts for without touching the
// record, so an event that matters to no task neither starts a new day nor saves. The second adds
// the amounts and stops at each target: with progress 3 of 5 and a summon of 10, the amount is
// first cut to 5, then 3 + 5 is held at 5.
void Count(const ActionEvent& event) {
    // An event can only be counted while account data exists; without it there is no record to
    // change.
    if (!Data::HasInst()) return;
    std::vector<std::pair<std::string, std::int32_t>> counted;
    for (const config::DailyTask* task : DailyTasks::Tasks()) {
        const std::int64_t n = DailyTasks::Counted(task->kind, event);
        if (n > 0) counted.emplace_back(task->id, static_cast<std::int32_t>(std::min<std::int64_t>(n, task->target)));
    }
    if (counted.empty()) return;
    data::DailyTask& record = Current();
    bool changed = false;
    for (const auto& [id, n] : counted) {
        const std::int32_t target = FindTask(id)->target;
        // The first count of the day creates the entry at 0.
        std::int32_t& progress = record.progress[id];
        const std::int32_t after = static_cast<std::int32_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(std::max(progress, 0)) + n, std::max(target, 0)));
        if (after != progress) {
            progress = after;
            changed = true;
        }
    }
    // A task already at its target leaves the record unchanged, so further actions cost no save.
    if (changed) record.Save();
}

}  // namespace

const std::vector<std::string_view>& DailyTasks::Kinds() {
    static const std::vector<std::string_view> kinds{"collectIdle", "winStage",   "summon",
                                                     "levelUpHero", "playDungeon", "buyMarket"};
    return kinds;
}

// Only summons use the event's amount, so a summon of 10 adds 10; the other counted actions add 1
// whatever amount they carry. A negative summon amount adds 0, so progress never goes down through
// an event.
std::int64_t DailyTasks::Counted(std::string_view kind, const ActionEvent& event) {
    switch (event.kind) {
        case ActionKind::IdleCollected: return kind == "collectIdle" ? 1 : 0;
        case ActionKind::StageCleared: return kind == "winStage" ? 1 : 0;
        case ActionKind::NormalSummon:
        case ActionKind::SuperSummon: return kind == "summon" ? std::max<std::int64_t>(event.amount, 0) : 0;
        case ActionKind::HeroLevelUp: return kind == "levelUpHero" ? 1 : 0;
        case ActionKind::DungeonCleared: return kind == "playDungeon" ? 1 : 0;
        case ActionKind::MarketBought: return kind == "buyMarket" ? 1 : 0;
        default: return 0;
    }
}

// The two sides fail differently: an unreadable today is never later, so the record is kept, while
// an unreadable stored day gives way to a readable today.
bool DailyTasks::IsLaterDay(std::string_view today, std::string_view stored) {
    const auto now = ParseDay(today);
    if (!now) return false;
    const auto before = ParseDay(stored);
    // Arrays compare number by number from the year on, so 2024-10-1 comes after 2024-9-30;
    // comparing the texts would put "10" before "9".
    return !before || *now > *before;
}

void DailyTasks::Listen() {
    // Forgetting a listener that a Clear() already dropped does nothing.
    static int id = 0;
    // The previous registration goes first, so calling this again does not count each action
    // twice.
    ActionEvents::Forget(id);
    id = ActionEvents::Listen(&Count);
}

// The pointers refer to the config's own rows, not to copies. Tasks of equal order are sorted by
// id as text, so "10" comes before "2".
std::vector<const config::DailyTask*> DailyTasks::Tasks() {
    std::vector<const config::DailyTask*> tasks;
    for (const config::DailyTask& task : Config::inst().dailyTaskHash.Values()) tasks.push_back(&task);
    std::stable_sort(tasks.begin(), tasks.end(), [](const config::DailyTask* a, const config::DailyTask* b) {
        return a->order != b->order ? a->order < b->order : a->id < b->id;
    });
    return tasks;
}

std::int32_t DailyTasks::Progress(const std::string& taskId) {
    const config::DailyTask* task = FindTask(taskId);
    if (!task) return 0;
    const data::DailyTask& record = Current();
    const auto it = record.progress.find(taskId);
    // Clamped on reading as well, so a stored count above the table's present target shows as the
    // target, and a negative one as 0.
    return it == record.progress.end() ? 0 : std::clamp(it->second, 0, std::max(task->target, 0));
}

bool DailyTasks::Claimed(const std::string& taskId) { return Current().Claimed(taskId); }

std::int32_t DailyTasks::Points() { return Current().points; }

std::vector<std::int32_t> DailyTasks::Thresholds() {
    std::vector<std::int32_t> thresholds;
    for (const config::DailyChest& chest : Config::inst().dailyChestHash.Values())
        if (chest.points > 0) thresholds.push_back(chest.points);
    std::sort(thresholds.begin(), thresholds.end());
    // unique drops only neighbouring duplicates, so the sort has to come before it.
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
    return thresholds;
}

bool DailyTasks::Opened(std::int32_t threshold) { return Current().Opened(threshold); }

ActionOutcome DailyTasks::CanClaim(const std::string& taskId) {
    const config::DailyTask* task = FindTask(taskId);
    // With a target of 0 or less the progress test below would pass at once and pay for nothing,
    // so such a row is refused here.
    if (!task || task->target <= 0) return ActionOutcome::Refused();
    const Config& cfg = Config::inst();
    if (Claimed(taskId)) return ActionOutcome::Refused(cfg.tips.dailyClaimed);
    if (Progress(taskId) < task->target) return ActionOutcome::Refused(cfg.tips.dailyNotDone);
    return ActionOutcome::Done();
}

// The claim mark and the points are set before the reward is built, so the reward carries the new
// total: 40 points and a task worth 20 report 60. The mark is what makes the next CanClaim refuse.
Outcome<DailyTasks::Reward> DailyTasks::Claim(const std::string& taskId) {
    if (ActionOutcome can = CanClaim(taskId); !can) return Outcome<Reward>::Refused(can.refusal);
    const config::DailyTask& task = *FindTask(taskId);
    ActionCommit commit;
    data::DailyTask& record = Current();
    record.claimed.push_back(taskId);
    record.points = AddPoints(record.points, task.points);
    Reward reward{Pay(task.awardItem1, task.awardNum1, task.awardItem2, task.awardNum2), record.points};
    record.Save();
    return commit.Finish(Outcome<Reward>::Done(std::move(reward)));
}

ActionOutcome DailyTasks::CanOpenChest(std::int32_t threshold) {
    const config::DailyChest* chest = FindChest(threshold);
    // The row is found by its key, but Thresholds() lists the points column; both must agree
    // before the chest can be opened.
    if (!chest || chest->points != threshold || threshold <= 0) return ActionOutcome::Refused();
    const Config& cfg = Config::inst();
    if (Opened(threshold)) return ActionOutcome::Refused(cfg.tips.dailyClaimed);
    if (Points() < threshold) return ActionOutcome::Refused(cfg.tips.dailyNotDone);
    return ActionOutcome::Done();
}

// Points are compared with the threshold and not spent, so 60 points open the chests at 20, 40 and
// 60, each once a day. The reward's points are therefore the unchanged total.
Outcome<DailyTasks::Reward> DailyTasks::OpenChest(std::int32_t threshold) {
    if (ActionOutcome can = CanOpenChest(threshold); !can) return Outcome<Reward>::Refused(can.refusal);
    const config::DailyChest& chest = *FindChest(threshold);
    ActionCommit commit;
    data::DailyTask& record = Current();
    record.chests.push_back(threshold);
    Reward reward{Pay(chest.awardItem1, chest.awardNum1, chest.awardItem2, chest.awardNum2), record.points};
    record.Save();
    return commit.Finish(Outcome<Reward>::Done(std::move(reward)));
}

// Asks the same checks that Claim and OpenChest start with, so the dot and the buttons agree.
// Stops at the first hit.
bool DailyTasks::AnyToClaim() {
    for (const config::DailyTask* task : Tasks())
        if (CanClaim(task->id)) return true;
    for (const std::int32_t threshold : Thresholds())
        if (CanOpenChest(threshold)) return true;
    return false;
}

nlohmann::ordered_json DailyTasks::Report() {
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    for (const config::DailyTask* task : Tasks())
        tasks.push_back({{"id", task->id},
                         {"kind", task->kind},
                         {"progress", Progress(task->id)},
                         {"target", task->target},
                         {"claimed", Claimed(task->id)}});
    return tasks;
}

nlohmann::ordered_json DailyTasks::ChestReport() {
    nlohmann::ordered_json claimed = nlohmann::ordered_json::array();
    // A copy is sorted, so the order in the account's record stays as the chests were opened.
    std::vector<std::int32_t> opened = Current().chests;
    std::sort(opened.begin(), opened.end());
    for (const std::int32_t threshold : opened) claimed.push_back(threshold);
    return {{"points", Points()}, {"claimed", claimed}};
}
