#pragma once
// The day's tasks of the account played and their activity chests (tables DailyTask and
// DailyChest, record data::DailyTask).
//
// A listener on ActionEvents counts what the player does into the tasks, inside the action's
// own commit. The tasks belong to the player's local day (User::TodayText(), the day the
// dungeons refill by); they start afresh only on a day strictly later than the one they hold,
// so a clock set back keeps the day's counts and claims and pays nothing twice. A claim and a
// chest are one commit each.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rules/ActionEvents.h"
#include "game/rules/ActionOutcome.h"
#include "game/rules/GetThingItem.h"

namespace config {
class DailyTask;
}

class DailyTasks {
public:
    // The kinds of task the table may name, in the window's words.
    static const std::vector<std::string_view>& Kinds();
    // How much an action adds to tasks of `kind` (0: nothing).
    static std::int64_t Counted(std::string_view kind, const ActionEvent& event);

    // "Y-M-D" (as TodayText writes it) of a day strictly after `stored`; an empty or unreadable
    // stored day is before every day.
    static bool IsLaterDay(std::string_view today, std::string_view stored);

    // Starts counting the account's actions; again after ActionEvents::Clear().
    static void Listen();

    // The account's tasks in window order (smallest order first, then id).
    static std::vector<const config::DailyTask*> Tasks();
    // Today's count of a task, held at its target.
    static std::int32_t Progress(const std::string& taskId);
    static bool Claimed(const std::string& taskId);
    static std::int32_t Points();
    // The chest thresholds, smallest first.
    static std::vector<std::int32_t> Thresholds();
    static bool Opened(std::int32_t threshold);

    struct Reward {
        std::vector<GetThingItem> things;  // for the reward window
        std::int32_t points = 0;  // the day's activity points after it
    };
    // Refused, in this order: no such task (silently); claimed today (dailyClaimed); its count
    // short of its target (dailyNotDone).
    static ActionOutcome CanClaim(const std::string& taskId);
    static Outcome<Reward> Claim(const std::string& taskId);
    // Refused, in this order: no chest at that threshold (silently); opened today
    // (dailyClaimed); fewer points than its threshold (dailyNotDone).
    static ActionOutcome CanOpenChest(std::int32_t threshold);
    static Outcome<Reward> OpenChest(std::int32_t threshold);
    // Something can be claimed or opened now: the red dot of the tasks button.
    static bool AnyToClaim();

    // The driver's "daily": [{"id","kind","progress","target","claimed"}, ...].
    static nlohmann::ordered_json Report();
    // The driver's "chest": {"points","claimed":[...]}.
    static nlohmann::ordered_json ChestReport();
};
