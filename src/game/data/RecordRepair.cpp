/*
 * Repairs a record in place by a loop: data::OutOfRange names the first bad field, a lambda given
 * by each overload fixes the field of that name, and the record is tested again. The lambdas match
 * names as strings, so a name spelled differently from OutOfRange's gets no fix and ends the loop.
 * The bounds used here must also satisfy OutOfRange, because a field named a second time ends the
 * loop with the later ones untested. The changes are gathered as text and returned.
 */
#include "game/data/RecordRepair.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/core/Text.h"
#include "game/config/Config.h"
#include "game/data/RecordRanges.h"

namespace {

void Said(std::string& done, std::string_view field, std::int64_t from, std::int64_t to) {
    if (!done.empty()) done += ", ";
    done += field;
    done += ' ';
    done += std::to_string(from);
    done += " -> ";
    done += std::to_string(to);
}

// Sets `value` into [low, high] and says so; false when there is no such range (high < low:
// the table that gives the top is missing).
template <typename V>
bool Clamp(std::string& done, std::string_view field, V& value, std::int64_t low, std::int64_t high) {
    // This has to come before std::clamp, whose behaviour is undefined when high is below low.
    if (high < low) return false;
    const V before = value;
    // Clamped in 64 bits so that one template serves counts and times. The cast back keeps the
    // value as long as both bounds fit V, which is up to the caller.
    value = static_cast<V>(std::clamp<std::int64_t>(value, low, high));
    if (value == before) return false;
    Said(done, field, before, value);
    return true;
}

// The top key of a table keyed by level, or -1 when the configuration has no such table.
template <typename T>
std::int64_t TopKey(const ConfigHash<T>& table) {
    // Unlike the range test, which falls back to a cap of 10000, this gives -1 so that Clamp finds
    // no range and a level is not cut to a cap that comes from no table.
    if (table.Count() == 0) return -1;
    std::int32_t top = 0;
    for (const std::string& key : table.Keys())
        if (const auto n = engine::text::ParseInt(key); n && *n > top) top = *n;
    return top;
}

// The top functions in RecordRanges give a cap when their table is empty, and this turns that cap
// into -1. A hero at level 20000 with no wake-up rows is reported as out of range but keeps its
// 20000.
template <typename Table>
std::int64_t TopOr(std::int32_t top, const Table& table) {
    return table.Count() == 0 ? -1 : top;
}

// Fixes the field RecordRanges names until none is named, or the named one has no range to be
// brought into (each field is tried once).
template <typename R, typename Fix>
std::string Repair(R& record, Fix fix) {
    std::string done;
    std::set<std::string> tried;
    // Every turn tests from the first field again. With a top of 60, star -2 and level 75 take
    // three turns: star becomes 0, level becomes 60, and the third finds nothing, leaving "star -2
    // -> 0, level 75 -> 60".
    while (auto field = data::OutOfRange(record)) {
        // The set of tried names guarantees an end even if a fix changes a value that still fails.
        // A fix that gives false also stops here, so the fields tested after it stay as stored.
        if (!tried.insert(*field).second || !fix(done, *field)) break;
    }
    return done;
}

// The top is tested first, so level 60 with evolveLevel 60 and a top of 60 gives TYPE_FULL, not
// TYPE_EVOLVE. Below the top, level 20 with evolveLevel 20 gives TYPE_EVOLVE, and level 21 gives
// TYPE_LEVEL.
data::HERO_UP_TYPE UpTypeOf(const data::Hero& hero, std::int32_t top) {
    if (hero.level >= top) return data::HERO_UP_TYPE::TYPE_FULL;
    if (hero.level == hero.evolveLevel) return data::HERO_UP_TYPE::TYPE_EVOLVE;
    return data::HERO_UP_TYPE::TYPE_LEVEL;
}

}  // namespace

std::string RecordRepair::IntoRange(data::Hero& hero) {
    const auto& wakeUps = Config::inst().heroWakeUpHashList;
    return Repair(hero, [&](std::string& done, const std::string& field) {
        // Without wake-up rows this is -1, which fails both Clamp and the top >= 1 test below, so
        // levels and heroUpType are kept.
        const std::int64_t top = TopOr(data::HeroTopLevel(hero.heroId), wakeUps);
        if (field == "star") return Clamp(done, field, hero.star, 0, TopOr(data::HeroTopStar(hero.heroId), wakeUps));
        if (field == "level" || field == "evolveLevel") {
            std::int32_t& value = field == "level" ? hero.level : hero.evolveLevel;
            // Once Clamp has succeeded top is not negative, so it can be passed on as a level. If
            // both levels were bad, heroUpType is set twice, the second time from two repaired
            // values; its change is not noted.
            if (!Clamp(done, field, value, field == "level" ? 1 : 0, top)) return false;
            // What the panel offers next follows the level it now has.
            hero.heroUpType = UpTypeOf(hero, static_cast<std::int32_t>(top));
            return true;
        }
        // Reached only when both levels already pass, since this field is tested last. It is
        // worked out from them rather than clamped, because the nearest enumerator could
        // contradict the level.
        if (field == "heroUpType" && top >= 1) {
            const auto before = static_cast<std::int64_t>(hero.heroUpType);
            hero.heroUpType = UpTypeOf(hero, static_cast<std::int32_t>(top));
            Said(done, field, before, static_cast<std::int64_t>(hero.heroUpType));
            return true;
        }
        return false;
    });
}

std::string RecordRepair::IntoRange(data::EquipItem& item) {
    const Config& config = Config::inst();
    // Equal bounds make Clamp an assignment: any refused wearer, negative or too large, becomes 0.
    return Repair(item, [&](std::string& done, const std::string& field) {
        // A wearer that no row can be: nobody wears the piece, which stays the player's.
        if (field == "heroId") return Clamp(done, field, item.heroId, 0, 0);
        if (field == "star")
            return Clamp(done, field, item.star, 0, TopOr(data::EquipTopStar(item.equipId), config.equipStarHashList));
        if (field == "level") return Clamp(done, field, item.level, 1, TopOr(data::EquipTopLevel(), config.equipLevelHash));
        return false;
    });
}

std::string RecordRepair::IntoRange(data::UserThingItem& item) {
    return Repair(item, [&](std::string& done, const std::string& field) {
        return field == "number" && Clamp(done, field, item.number, 0, INT32_MAX);
    });
}

std::string RecordRepair::IntoRange(data::User& user) {
    const Config& c = Config::inst();
    return Repair(user, [&](std::string& done, const std::string& field) {
        struct Level {
            std::string_view name;
            std::int32_t* value;
            std::int64_t top;  // one past the dungeon's last level; -1 without its table
        };
        // A missing table must stay -1. Adding one would give 0, a real range of 0 to 0, and the
        // player's dungeon level would be wiped. A top of 50 becomes 51.
        const auto past = [](std::int64_t top) { return top < 0 ? top : top + 1; };
        const Level levels[] = {
            {"resourceLessonLevel", &user.resourceLessonLevel, past(TopKey(c.qianghuashiDungeonHash))},
            {"equipLessonLevel", &user.equipLessonLevel, past(TopKey(c.equipDungeonHash))},
            {"experienceLessonLevel", &user.experienceLessonLevel, past(TopKey(c.jingyanDungeonHash))},
            {"breachLessonLevel", &user.breachLessonLevel, past(TopKey(c.tupoDungeonHash))},
        };
        for (const Level& l : levels)
            if (field == l.name) return Clamp(done, field, *l.value, 0, l.top);
        // Matched by index with countNames below, so a count has to be added at the same position
        // in both arrays.
        std::int32_t* const counts[] = {&user.diamond, &user.money, &user.exp, &user.resourceLessonSurplusNum,
                                        &user.equipLessonSurplusNum, &user.experienceLessonSurplusNum,
                                        &user.breachLessonSurplusNum, &user.superSummonMisses};
        const std::string_view countNames[] = {"diamond", "money", "exp", "resourceLessonSurplusNum",
                                               "equipLessonSurplusNum", "experienceLessonSurplusNum",
                                               "breachLessonSurplusNum", "superSummonMisses"};
        // The upper bound is the field's own largest value, so in effect this only raises negative
        // counts to 0.
        for (std::size_t i = 0; i < std::size(counts); ++i)
            if (field == countNames[i]) return Clamp(done, field, *counts[i], 0, INT32_MAX);
        if (field == "battleLineUp") {
            // A place that names no possible row is left empty; the rest of the line-up stays.
            bool changed = false;
            // All bad places are mended in one pass, because Repair tries a field name only once.
            // Clamp stands before "|| changed" so that it still runs after an earlier place has
            // changed; the other order would skip the rest.
            for (auto& [kind, places] : user.battleLineUp)
                for (auto& [place, id] : places)
                    if (id != -1 && (id < 1 || id > data::kMaxRowId))
                        changed = Clamp(done, "battleLineUp." + kind + "." + place, id, -1, -1) || changed;
            return changed;
        }
        std::int64_t* const times[] = {&user.onHookReceiveTime, &user.normalSummonTime, &user.superSummonTime};
        const std::string_view timeNames[] = {"onHookReceiveTime", "normalSummonTime", "superSummonTime"};
        for (std::size_t i = 0; i < std::size(times); ++i)
            if (field == timeNames[i]) return Clamp(done, field, *times[i], 0, data::kMaxTime);
        return false;
    });
}

std::string RecordRepair::IntoRange(data::MarketInfo& info) {
    return Repair(info, [&](std::string& done, const std::string& field) {
        if (field == "refreshTime") return Clamp(done, field, info.refreshTime, 0, data::kMaxTime);
        return field == "refreshNum" && Clamp(done, field, info.refreshNum, 0, INT32_MAX);
    });
}

std::string RecordRepair::IntoRange(data::MarketItem& item) {
    return Repair(item, [&](std::string& done, const std::string& field) {
        if (field == "number") return Clamp(done, field, item.number, 0, INT32_MAX);
        return field == "price" && Clamp(done, field, item.price, 0, INT32_MAX);
    });
}

std::string RecordRepair::IntoRange(data::LessonStar& record) {
    return Repair(record, [&](std::string& done, const std::string& field) {
        if (field != "stars") return false;
        bool changed = false;
        // As with the line-up, one pass must mend every lesson, and each gets its own note under
        // its key.
        for (auto& [lesson, n] : record.stars)
            changed = Clamp(done, "stars." + lesson, n, 0, data::LessonStar::kTopStars) || changed;
        return changed;
    });
}

std::string RecordRepair::IntoRange(data::GuideState& record) {
    return Repair(record, [&](std::string& done, const std::string& field) {
        // A damaged step ends the guide rather than leading the player through it again.
        if (field == "step") {
            // Clamp would not do here: it would turn a step of -1 into 0, the start of the guide.
            const std::int32_t before = record.step;
            record.step = data::GuideState::kSteps;
            Said(done, field, before, record.step);
            return true;
        }
        if (field != "hero") return false;
        // Noted before the assignment, while the old reference can still be read.
        Said(done, field, record.hero, 0);
        record.hero = 0;
        return true;
    });
}

std::string RecordRepair::IntoRange(data::DailyTask& record) {
    return Repair(record, [&](std::string& done, const std::string& field) {
        // Only values are clamped and no entry is removed. A list named for its length alone, with
        // its counts in range, leaves this false and ends the repair.
        bool changed = false;
        if (field == "progress") {
            for (auto& [task, n] : record.progress)
                changed = Clamp(done, "progress." + task, n, 0, INT32_MAX) || changed;
        } else if (field == "points") {
            changed = Clamp(done, field, record.points, 0, INT32_MAX);
        } else if (field == "chests") {
            for (std::int32_t& threshold : record.chests)
                changed = Clamp(done, "chests", threshold, 0, INT32_MAX) || changed;
        }
        return changed;
    });
}

std::string RecordRepair::IntoRange(data::PlayStats& record) {
    return Repair(record, [&](std::string& done, const std::string& field) {
        // The order of these branches does not matter, since each call handles one name. The bound
        // repeats the division in the range test, and the two must stay equal.
        if (field == "lastDay") return Clamp(done, field, record.lastDay, 0, data::kMaxTime / 86400);
        if (field == "lastStart") return Clamp(done, field, record.lastStart, 0, data::kMaxTime);
        if (field != "totals") return false;
        bool changed = false;
        for (auto& [name, n] : record.totals)
            changed = Clamp(done, "totals." + name, n, 0, data::PlayStats::kMaxTotal) || changed;
        return changed;
    });
}
