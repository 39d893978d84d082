/*
 * Tests a record's fields in a fixed order and gives the name of the first one outside its range,
 * changing nothing. The tops for levels and stars are read from the configuration tables on each
 * call, with fixed caps where a table gives no top. RecordRepair compares the returned names with
 * its own strings and follows the order of the tests, so a name or an order changed here has to be
 * matched there.
 */
#include "game/data/RecordRanges.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "game/config/Config.h"

namespace data {

namespace {

using Found = std::optional<std::string>;

// Both ends are in the range. The 64-bit parameters let ids, levels and times share one test
// without narrowing.
bool Within(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }
bool IsRowId(std::int32_t id) { return Within(id, 1, kMaxRowId); }
bool IsCount(std::int32_t n) { return n >= 0; }
bool IsTime(std::int64_t t) { return Within(t, 0, kMaxTime); }

// Without the game's tables (a tool, a test with a few of them) levels and stars are held to
// widths that every formula computes with, far above any table's top.
constexpr std::int32_t kLevelCap = 10000;
constexpr std::int32_t kStarCap = 100;

// The largest level a table keyed by level holds.
template <typename T>
std::int32_t LargestKey(const ConfigHash<T>& table) {
    // Keys that do not parse as a number are skipped, and a key of 0 or less cannot raise the top.
    // Keys "1", "2" and "60" give 60, while a table with no positive key gives kLevelCap.
    std::int32_t top = 0;
    for (const std::string& key : table.Keys())
        if (const auto n = engine::text::ParseInt(key); n && *n > top) top = *n;
    return top > 0 ? top : kLevelCap;
}

// The largest `field` over the rows of `key`; over every key's rows when `key` has none;
// `fallback` when the table has no rows at all.
template <typename Lists, typename Field>
std::int32_t TopOf(const Lists& lists, std::string_view key, Field field, std::int32_t fallback) {
    // Kept optional so that "no row seen" differs from "the largest is 0": a hero whose only rows
    // have star 0 is held to 0, not to the fallback.
    std::optional<std::int32_t> top;
    auto take = [&](const auto& list) {
        for (const auto& row : list) top = std::max(top.value_or(row.*field), row.*field);
    };
    take(lists[key]);
    if (!top)
        for (const auto& list : lists.Values()) take(list);
    return top.value_or(fallback);
}

}  // namespace

std::int32_t HeroTopLevel(std::string_view heroId) {
    return TopOf(Config::inst().heroWakeUpHashList, heroId, &config::HeroWakeUp::level, kLevelCap);
}

std::int32_t HeroTopStar(std::string_view heroId) {
    return TopOf(Config::inst().heroWakeUpHashList, heroId, &config::HeroWakeUp::star, kStarCap);
}

std::int32_t EquipTopLevel() {
    std::int32_t top = 0;
    // In this table the row id is itself the level, and one table serves every piece, so no
    // equipment id is asked for.
    for (const auto& row : Config::inst().equipLevelHash.Values()) top = std::max(top, row.id);
    return top > 0 ? top : kLevelCap;
}

std::int32_t EquipTopStar(std::string_view equipId) {
    return TopOf(Config::inst().equipStarHashList, equipId, &config::EquipStar::star, kStarCap);
}

// heroUpType is tested last because a repair of level or evolveLevel sets it anew. Level starts at
// 1 but evolveLevel at 0, and both share one top.
Found OutOfRange(const Hero& hero) {
    if (!IsRowId(hero.id)) return "id";
    if (!Within(hero.star, 0, HeroTopStar(hero.heroId))) return "star";
    const std::int32_t top = HeroTopLevel(hero.heroId);
    if (!Within(hero.level, 1, top)) return "level";
    if (!Within(hero.evolveLevel, 0, top)) return "evolveLevel";
    // Compared as numbers, since an enum cast from a stored number can hold a value no enumerator
    // names. An enumerator added outside these two ends would be refused until the test is
    // widened.
    if (!Within(static_cast<std::int32_t>(hero.heroUpType), static_cast<std::int32_t>(HERO_UP_TYPE::TYPE_LEVEL),
                static_cast<std::int32_t>(HERO_UP_TYPE::TYPE_FULL)))
        return "heroUpType";
    return std::nullopt;
}

Found OutOfRange(const EquipItem& item) {
    if (!IsRowId(item.id)) return "id";
    // Here 0 means no wearer and -1 is refused; in a line-up it is the other way round.
    if (item.heroId != 0 && !IsRowId(item.heroId)) return "heroId";
    if (!Within(item.star, 0, EquipTopStar(item.equipId))) return "star";
    if (!Within(item.level, 1, EquipTopLevel())) return "level";
    return std::nullopt;
}

Found OutOfRange(const UserThingItem& item) {
    if (!IsRowId(item.id)) return "id";
    if (!IsCount(item.number)) return "number";
    return std::nullopt;
}

Found OutOfRange(const User& user) {
    if (!IsCount(user.diamond)) return "diamond";
    if (!IsCount(user.money)) return "money";
    if (!IsCount(user.exp)) return "exp";
    const Config& cfg = Config::inst();
    // The level a dungeon offers next: one past its last once every level is won.
    if (!Within(user.resourceLessonLevel, 0, LargestKey(cfg.qianghuashiDungeonHash) + 1)) return "resourceLessonLevel";
    // With a last key of 50, levels 0 to 51 pass and 52 does not. With no positive key in the
    // table the bound is 10001.
    if (!Within(user.equipLessonLevel, 0, LargestKey(cfg.equipDungeonHash) + 1)) return "equipLessonLevel";
    if (!Within(user.experienceLessonLevel, 0, LargestKey(cfg.jingyanDungeonHash) + 1)) return "experienceLessonLevel";
    if (!Within(user.breachLessonLevel, 0, LargestKey(cfg.tupoDungeonHash) + 1)) return "breachLessonLevel";
    if (!IsCount(user.resourceLessonSurplusNum)) return "resourceLessonSurplusNum";
    if (!IsCount(user.equipLessonSurplusNum)) return "equipLessonSurplusNum";
    if (!IsCount(user.experienceLessonSurplusNum)) return "experienceLessonSurplusNum";
    if (!IsCount(user.breachLessonSurplusNum)) return "breachLessonSurplusNum";
    // One bad place names the whole line-up, without telling which place it was.
    for (const auto& [kind, places] : user.battleLineUp)
        for (const auto& [place, id] : places)
            if (id != -1 && !IsRowId(id)) return "battleLineUp";
    if (!IsTime(user.onHookReceiveTime)) return "onHookReceiveTime";
    if (!IsTime(user.normalSummonTime)) return "normalSummonTime";
    if (!IsTime(user.superSummonTime)) return "superSummonTime";
    if (!IsCount(user.superSummonMisses)) return "superSummonMisses";
    return std::nullopt;
}

Found OutOfRange(const MarketInfo& info) {
    if (!IsTime(info.refreshTime)) return "refreshTime";
    if (!IsCount(info.refreshNum)) return "refreshNum";
    return std::nullopt;
}

Found OutOfRange(const MarketItem& item) {
    if (!IsRowId(item.id)) return "id";
    if (!IsCount(item.number)) return "number";
    if (!IsCount(item.price)) return "price";
    return std::nullopt;
}

Found OutOfRange(const LessonStar& record) {
    for (const auto& [lesson, n] : record.stars)
        if (!Within(n, 0, LessonStar::kTopStars)) return "stars";
    return std::nullopt;
}

// A step equal to kSteps passes: it is the value a repair stores to end the guide.
Found OutOfRange(const GuideState& record) {
    if (!Within(record.step, 0, GuideState::kSteps)) return "step";
    if (record.hero != 0 && !IsRowId(record.hero)) return "hero";
    return std::nullopt;
}

// A list with too many entries and a list with a negative count give the same name, so the result
// alone does not tell them apart.
Found OutOfRange(const DailyTask& record) {
    if (record.progress.size() > DailyTask::kMaxEntries) return "progress";
    for (const auto& [task, n] : record.progress)
        if (!IsCount(n)) return "progress";
    if (record.claimed.size() > DailyTask::kMaxEntries) return "claimed";
    if (!IsCount(record.points)) return "points";
    if (record.chests.size() > DailyTask::kMaxEntries) return "chests";
    for (const std::int32_t threshold : record.chests)
        if (!IsCount(threshold)) return "chests";
    return std::nullopt;
}

Found OutOfRange(const PlayStats& record) {
    for (const auto& [name, n] : record.totals)
        if (!Within(n, 0, PlayStats::kMaxTotal)) return "totals";
    // The division rounds down: 253402300799 / 86400 gives 2932896, the day holding the last
    // second that IsTime admits.
    if (!Within(record.lastDay, 0, kMaxTime / 86400)) return "lastDay";
    if (!IsTime(record.lastStart)) return "lastStart";
    return std::nullopt;
}

}  // namespace data
