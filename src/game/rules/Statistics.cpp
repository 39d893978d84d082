/*
 * Keeps the lifetime totals of the account by listening to action events. Attach registers Count,
 * and each event then passes through it: the day is counted, TotalOf picks the name, AmountCounts
 * picks the size of the step, and Add writes the capped sum. Start does the like for a launch of
 * the game and attaches the listener first. Names is the list that Report walks, so a new total
 * needs an entry there as well as in TotalOf.
 */
#include "game/rules/Statistics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/data/Data.h"
#include "game/data/RecordRanges.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/GameUtils.h"

namespace {

// Keeps the listener's id between calls; 0 means that nothing was registered yet.
int& ListenerId() {
    static int id = 0;
    return id;
}

std::int64_t Saturated(std::int64_t total, std::int64_t add) {
    if (add <= 0) return total;
    // The step is cut to the cap before the addition, so a huge amount cannot overflow the sum.
    // With a cap of 100, a total of 90 and a step of 500 give min(100, 90 + 100) = 100.
    return std::min(data::PlayStats::kMaxTotal, total + std::min(add, data::PlayStats::kMaxTotal));
}

void Add(data::PlayStats& stats, const char* name, std::int64_t amount) {
    std::int64_t& total = stats.totals[name];
    total = Saturated(total, amount);
}

void Longest(data::PlayStats& stats, std::int64_t seconds) {
    std::int64_t& longest = stats.totals["longestAbsence"];
    // The present record is the lower bound, so the value can only grow: with 500 kept, 300 leaves
    // 500 and 800 becomes 800.
    longest = std::clamp(seconds, longest, data::PlayStats::kMaxTotal);
}

// A day later than every day counted so far counts once; a clock set back counts nothing.
bool CountDay(data::PlayStats& stats) {
    const std::int64_t today = Statistics::Today();
    if (today <= stats.lastDay) return false;
    stats.lastDay = today;
    Add(stats, "daysPlayed", 1);
    return true;
}

// The total an event adds to, or null for an event no total keeps.
const char* TotalOf(const ActionEvent& e) {
    // There is no default, so a compiler can warn when a new ActionKind is not listed. The return
    // below the switch covers values outside the enum.
    switch (e.kind) {
        case ActionKind::BattleStarted: return "battlesStarted";
        case ActionKind::BattleWon: return "battlesWon";
        case ActionKind::BattleLost: return "battlesLost";
        case ActionKind::StageCleared: return "stagesCleared";
        case ActionKind::DungeonCleared: return "dungeonsCleared";
        case ActionKind::IdleCollected: return "idleSeconds";
        case ActionKind::NormalSummon: return "normalSummons";
        case ActionKind::SuperSummon: return "advancedSummons";
        case ActionKind::TopHeroDrawn: return "topHeroesDrawn";
        case ActionKind::HeroLevelUp: return "heroLevelUps";
        case ActionKind::HeroEvolve: return "heroEvolves";
        case ActionKind::HeroWakeUp: return "heroWakeUps";
        case ActionKind::EquipWorn: return nullptr;
        case ActionKind::EquipLevelUp: return "equipLevelUps";
        case ActionKind::EquipStarUp: return "equipStarUps";
        case ActionKind::MarketBought: return "marketBought";
        case ActionKind::MarketRefreshed: return nullptr;
        case ActionKind::DungeonAttemptsBought: return nullptr;
        case ActionKind::PackCredited: return "packsBought";
        case ActionKind::CurrencyEarned:
            // For currency events the detail is the currency's id as text. Currencies other than
            // diamonds and gold add to no total.
            if (e.detail == std::to_string(GameUtils::DIAMOND)) return "diamondsEarned";
            return e.detail == std::to_string(GameUtils::GOLD) ? "goldEarned" : nullptr;
        case ActionKind::CurrencySpent:
            if (e.detail == std::to_string(GameUtils::DIAMOND)) return "diamondsSpent";
            return e.detail == std::to_string(GameUtils::GOLD) ? "goldSpent" : nullptr;
    }
    return nullptr;
}

// Whether an event's amount is what its total adds; the others add one each (a battle's amount
// is who fell, a pack's the diamonds its credit counts already).
bool AmountCounts(ActionKind kind) {
    // A ten-fold summon is published with amount 10 and so adds 10, while a won battle adds 1
    // whatever its amount is. A new kind falls under the default and adds one each.
    switch (kind) {
        case ActionKind::IdleCollected:
        case ActionKind::NormalSummon:
        case ActionKind::SuperSummon:
        case ActionKind::TopHeroDrawn:
        case ActionKind::CurrencyEarned:
        case ActionKind::CurrencySpent: return true;
        default: return false;
    }
}

}  // namespace

const std::vector<std::string_view>& Statistics::Names() {
    static const std::vector<std::string_view> names{
        "daysPlayed",     "starts",         "longestAbsence", "idleSeconds",   "battlesStarted", "battlesWon",
        "battlesLost",    "stagesCleared",  "dungeonsCleared", "normalSummons", "advancedSummons", "topHeroesDrawn",
        "heroLevelUps",   "heroEvolves",    "heroWakeUps",    "equipLevelUps", "equipStarUps",   "marketBought",
        "packsBought",    "diamondsEarned", "diamondsSpent",  "goldEarned",    "goldSpent",
    };
    return names;
}

void Statistics::Attach() {
    int& id = ListenerId();
    // A second call must not register again, or every event would count twice. Once the listeners
    // have been cleared the old id no longer answers, and a new one is taken.
    if (id != 0 && ActionEvents::Listening(id)) return;
    id = ActionEvents::Listen(&Statistics::Count);
}

std::int64_t Statistics::Today() {
    const auto seconds = static_cast<std::int64_t>(std::floor(engine::MainClock().NowLocal()));
    // Integer division cuts toward zero, so seconds before 1970 are shifted first to round down:
    // -1 gives -86400 / 86400 = day -1, and -86401 gives day -2.
    return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}

ActionOutcome Statistics::Start() {
    Attach();
    ActionCommit commit;
    data::PlayStats& stats = Data::inst().playStats();
    const std::int64_t now = GameUtils::NowUtc();
    Add(stats, "starts", 1);
    // A clock set back makes no gap.
    if (stats.lastStart > 0 && now > stats.lastStart) Longest(stats, now - stats.lastStart);
    // Must follow the gap check, which needs the old value. It is stored even after the clock went
    // back, so the next gap is measured from the new time.
    stats.lastStart = std::clamp<std::int64_t>(now, 0, data::kMaxTime);
    CountDay(stats);
    // Saved whatever CountDay answers, since the number of starts has changed in any case.
    stats.Save();
    return commit.Finish(ActionOutcome::Done());
}

void Statistics::Count(const ActionEvent& event) {
    data::PlayStats& stats = Data::inst().playStats();
    // Runs for every event, even one without a total, so play that goes on past midnight counts
    // the new day.
    bool moved = CountDay(stats);
    const std::int64_t add = AmountCounts(event.kind) ? event.amount : 1;
    if (const char* total = TotalOf(event); total != nullptr && add > 0) {
        Add(stats, total, add);
        moved = true;
    }
    // The collected idle seconds may also set the longest absence. Whenever they do, the amount is
    // above zero, so `moved` is already true and the record is saved.
    if (event.kind == ActionKind::IdleCollected) Longest(stats, event.amount);
    if (moved) stats.Save();
}

std::int64_t Statistics::Total(std::string_view name) { return Data::inst().playStats().Total(std::string(name)); }

nlohmann::ordered_json Statistics::Report() {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    // Without account data the report is an empty object rather than a list of zeros.
    if (!Data::HasInst()) return report;
    const data::PlayStats& stats = Data::inst().playStats();
    for (std::string_view name : Names()) report[std::string(name)] = stats.Total(std::string(name));
    return report;
}
