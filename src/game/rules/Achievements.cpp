/*
 * Works out achievements afresh on each call instead of storing their progress. EntryOf joins a
 * table row with its current progress and its claimed mark. All builds the sorted list from it,
 * and Shown, AnyClaimable and Report filter or reformat that list. Claim relies on CanClaim for
 * every check, then marks the id and pays the reward within one commit.
 */
#include "game/rules/Achievements.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/BattleLineUp.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/rules/LessonDungeon.h"
#include "game/rules/Statistics.h"
#include "game/rules/SummonUtils.h"

namespace {

std::int64_t StagesCleared() {
    Data& d = Data::inst();
    // The stage fought next follows every one cleared; the last stage stays "next" once won,
    // and its stars say so.
    std::int64_t next = engine::text::ParseInt(d.user().currentLesson).value_or(1);
    // With stage 8 next and 7 starred stages, both counts give 7. With the last stage, say 50, won
    // and still "next", the first gives 49 and the stars give 50. A stage id that does not parse
    // counts as 1, leaving the stars to decide.
    return std::max<std::int64_t>({0, next - 1, static_cast<std::int64_t>(d.lessonStar().stars.size())});
}

// Empty slots are skipped. The sum follows the line-up as it stands, so this progress can fall
// again, and a target reached but not yet claimed can become unreached.
std::int64_t LineUpPower() {
    std::int64_t power = 0;
    for (const auto& hero : BattleLineUp::Read(BattleType::CommonLesson))
        if (hero) power += HeroUtils::GetHeroPower(hero->id);
    return power;
}

// Levels start at 1, so each adds one less than its value: 4, 1, 2 and 1 give 3 + 0 + 1 + 0 = 4.
// The floor at 0 keeps a level of 0 from taking away from the others.
std::int64_t DungeonLevels() {
    const data::User& user = Data::inst().user();
    std::int64_t passed = 0;
    for (const std::int32_t level : {user.resourceLessonLevel, user.equipLessonLevel, user.experienceLessonLevel,
                                     user.breachLessonLevel})
        passed += std::max(0, level - 1);
    return passed;
}

// The pointer refers to the config table's own row; the caller does not own it.
const config::Achievement* Find(const std::string& id) {
    for (const auto& row : Config::inst().achievementHash.Values())
        if (row.id == id) return &row;
    return nullptr;
}

Achievements::Entry EntryOf(const config::Achievement& row) {
    Achievements::Entry e;
    e.row = &row;
    e.progress = Achievements::Progress(row.kind);
    // A target of 0 or less is never done; without the first test such a row would be claimable at
    // once.
    e.done = row.target > 0 && e.progress >= row.target;
    e.claimed = Data::inst().playStats().claimed.contains(row.id);
    return e;
}

}  // namespace

std::int64_t Achievements::Progress(const std::string& kind) {
    Data& d = Data::inst();
    if (kind == "stagesCleared") return StagesCleared();
    if (kind == "heroesOwned") return static_cast<std::int64_t>(d.heroes().list().size());
    if (kind == "topHeroOwned") {
        std::int64_t top = 0;
        // Counts hero rows, leaving out those whose kind id is not a number.
        for (const auto& hero : d.heroes())
            if (const auto n = engine::text::ParseInt(hero->heroId); n && SummonUtils::IsTopQuality(*n)) ++top;
        return top;
    }
    if (kind == "playerLevel") return d.user().level();
    if (kind == "dungeonLevels") return DungeonLevels();
    if (kind == "power") return LineUpPower();
    if (kind == "summons") return Statistics::Total("normalSummons") + Statistics::Total("advancedSummons");
    if (kind == "daysPlayed") return Statistics::Total("daysPlayed");
    // Together with the positive target EntryOf asks for, this means a row with an unknown kind
    // can never be claimed.
    return 0;
}

std::vector<Achievements::Entry> Achievements::All() {
    std::vector<const config::Achievement*> rows;
    for (const auto& row : Config::inst().achievementHash.Values()) rows.push_back(&row);
    // Sorts pointers, so the table itself stays as it is; rows with equal `order` keep their table
    // sequence.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Entry> all;
    all.reserve(rows.size());
    for (const auto* row : rows) all.push_back(EntryOf(*row));
    return all;
}

// Relies on All being sorted: the first unreached row met of a kind is its next one, and later
// ones are left out. With targets 10, 20, 30 and 40 of one kind, progress 25 and the first
// claimed, the result is 20, 30, 10, and 40 stays hidden.
std::vector<Achievements::Entry> Achievements::Shown() {
    const std::vector<Entry> all = All();
    std::vector<Entry> ready, next, claimed;
    std::vector<std::string> kindsWithNext;
    for (const Entry& e : all) {
        if (e.claimed) {
            claimed.push_back(e);
        } else if (e.done) {
            ready.push_back(e);
        } else if (std::find(kindsWithNext.begin(), kindsWithNext.end(), e.row->kind) == kindsWithNext.end()) {
            kindsWithNext.push_back(e.row->kind);
            next.push_back(e);
        }
    }
    ready.insert(ready.end(), next.begin(), next.end());
    ready.insert(ready.end(), claimed.begin(), claimed.end());
    return ready;
}

// Malformed pairs are dropped without an error: "1004:50,abc,1005:0" gives one item, 50 of 1004,
// since "abc" has no colon and 0 is not positive.
std::vector<GetThingItem> Achievements::Rewards(const config::Achievement& row) {
    std::vector<GetThingItem> items;
    const Config& config = Config::inst();
    for (const std::string& pair : engine::text::Split(row.rewards, ',')) {
        const auto colon = pair.find(':');
        if (colon == std::string::npos) continue;
        const std::string thing = pair.substr(0, colon);
        const auto num = engine::text::ParseInt(pair.substr(colon + 1));
        if (thing.empty() || !num || *num <= 0) continue;
        items.push_back({thing, *num, config.thingHash[thing].thingsType});
    }
    return items;
}

ActionOutcome Achievements::CanClaim(const std::string& id) {
    const config::Achievement* row = Find(id);
    if (row == nullptr) return ActionOutcome::Refused();
    const Entry e = EntryOf(*row);
    const config::Tips& tips = Config::inst().tips;
    // Tested before `done`, so a claimed row whose progress has dropped since still answers with
    // the claimed tip.
    if (e.claimed) return ActionOutcome::Refused(tips.achievementClaimed);
    if (!e.done) return ActionOutcome::Refused(tips.achievementNotReached);
    return ActionOutcome::Done();
}

Outcome<Achievements::Claimed> Achievements::Claim(const std::string& id) {
    if (ActionOutcome can = CanClaim(id); !can) return Outcome<Claimed>::Refused(can.refusal);
    // Find cannot give null here, as CanClaim has just refused unknown ids.
    const config::Achievement& row = *Find(id);
    Claimed claimed{id, Rewards(row)};
    ActionCommit commit;
    data::PlayStats& stats = Data::inst().playStats();
    // The mark and the reward share one commit, so neither is kept without the other: no reward
    // can be paid twice or lost after a failed save.
    stats.claimed.insert(id);
    stats.Save();
    for (const GetThingItem& item : claimed.rewards) GameUtils::AddThingsItem(item.thingId, item.thingNum, item.thingType);
    return commit.Finish(Outcome<Claimed>::Done(std::move(claimed)));
}

bool Achievements::AnyClaimable() {
    for (const Entry& e : All())
        if (e.done && !e.claimed) return true;
    return false;
}

nlohmann::ordered_json Achievements::Report() {
    nlohmann::ordered_json report = nlohmann::ordered_json::array();
    // The entries below need the player data, so without it the report is an empty array.
    if (!Data::HasInst()) return report;
    for (const Entry& e : All())
        report.push_back({{"id", e.row->id},
                          {"progress", e.progress},
                          {"target", e.row->target},
                          {"done", e.done},
                          {"claimed", e.claimed}});
    return report;
}
