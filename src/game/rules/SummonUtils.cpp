/*
 * Builds weighted draw groups from the summon pool, draws from them, grants the results, works out
 * the odds and keeps the draw history. A group goes from BuildGroup to RecruitHero or
 * RecruitHeroWithPity, where each pick runs through GetRandDrop and PickDrop and is granted before
 * the next one. Odds and PityTopChance read the same kind of group, whose totalWeight must equal
 * the sum of its weights for draws and odds to agree. The history is one text in the main store,
 * which AppendHistory extends line by line and LoadHistory parses.
 */
#include "engine/core/Text.h"
#include "game/rules/SummonUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/RecordJson.h"
#include "game/data/SummonHistory.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

std::optional<RandItem> SummonUtils::GetRandDrop(const RandGroupItem& groupItem) {
    // The one seedable generator: draws never repeat within a clock tick, and a seeded run replays.
    return PickDrop(groupItem, engine::MainRandom().Range(0, groupItem.totalWeight));
}

// Walks the running sum until it passes r. With weights 5, 0 and 3, r from 0 to 4 picks the first
// entry and 5 to 7 the third; the second is not picked because it does not move the sum. An r of 8
// or an empty group gives nothing.
std::optional<RandItem> SummonUtils::PickDrop(const RandGroupItem& groupItem, std::int32_t r) {
    // Kept in 64 bits, so the running sum cannot overflow where the weights together exceed an
    // int.
    std::int64_t sum = 0;
    for (const RandItem& item : groupItem.items) {
        sum += item.weight;
        if (r < sum) return item;
    }
    return std::nullopt;
}

bool SummonUtils::IsExistHeroId(std::int32_t heroId) {
    // Reads the roster anew for each pick. A hero drawn twice in one ten-fold draw therefore joins
    // at the first pick and turns into pieces at the second.
    for (const auto& hero : Data::inst().heroes()) {
        if (engine::text::ParseInt(hero->heroId) == heroId) return true;
    }
    return false;
}

namespace {
// Grants one picked entry: a hero not yet owned joins, one owned turns into pieces.
GetThingItem Grant(const RandItem& drop) {
    const std::string heroId = std::to_string(drop.itemId);
    GetThingItem line;
    // The line carries the hero's id in both cases; only thingType tells whether the hero or its
    // pieces were given.
    line.thingId = heroId;
    if (SummonUtils::IsExistHeroId(drop.itemId)) {
        const std::int32_t pieces = Config::inst().constant.herodecompose;
        GameUtils::AddThingsItem(heroId, pieces, GameUtils::THINGS_TYPE_HEROPIECE);
        line.thingNum = pieces;
        line.thingType = GameUtils::THINGS_TYPE_HEROPIECE;
        LogUtils::D("已有英雄所以获得碎片：" + heroId);
    } else {
        HeroUtils::AddHero(heroId);
        line.thingNum = drop.num;
        line.thingType = GameUtils::THINGS_TYPE_HERO;
        LogUtils::D("召唤英雄：" + heroId);
    }
    return line;
}
}  // namespace

std::vector<GetThingItem> SummonUtils::RecruitHero(const RandGroupItem& groupItem, std::int32_t /*consumeDiamond*/,
                                                   std::int32_t times) {
    // A pick that finds nothing adds no line, so the result can be shorter than `times`.
    std::vector<GetThingItem> lines;
    for (std::int32_t i = 0; i < times; ++i)
        if (const std::optional<RandItem> drop = GetRandDrop(groupItem)) lines.push_back(Grant(*drop));
    return lines;
}

bool SummonUtils::IsTopQuality(std::int32_t heroId) {
    return Config::inst().heroHash[std::to_string(heroId)].quality == GameUtils::QUALITY_ORANGE;
}

std::int64_t SummonUtils::TopHeroesAmong(const std::vector<GetThingItem>& cards) {
    std::int64_t top = 0;
    for (const GetThingItem& card : cards)
        if (const auto id = engine::text::ParseInt(card.thingId); id && IsTopQuality(*id)) ++top;
    return top;
}

RandGroupItem SummonUtils::TopGroup(const RandGroupItem& groupItem) {
    RandGroupItem top;
    for (const RandItem& item : groupItem.items) {
        // Entries keep their weights, so the odds between top heroes stay in proportion: weights 1
        // and 3 out of a group of 100 become 1/4 and 3/4 here.
        if (item.weight <= 0 || !IsTopQuality(item.itemId)) continue;
        top.items.push_back(item);
        top.totalWeight += item.weight;
    }
    return top;
}

// `misses` counts the draws in a row without a top hero, and a draw that starts with `limit` of
// them is forced. With a limit of 3, three misses take it from 0 to 3, and the fourth draw comes
// from the top group and sets it back to 0.
std::optional<RandItem> SummonUtils::GetPityDrop(const RandGroupItem& groupItem, const RandGroupItem& top,
                                                 std::int32_t limit, std::int32_t& misses) {
    // Without any top hero to give, the draw stays on the whole group, since an empty top group
    // would yield nothing.
    const bool forced = limit > 0 && misses >= limit && top.totalWeight > 0;
    std::optional<RandItem> drop = GetRandDrop(forced ? top : groupItem);
    // A top hero resets the count whether it was forced or came by luck.
    if (drop && IsTopQuality(drop->itemId)) {
        misses = 0;
    } else if (limit > 0) {
        // The clamp brings a count from outside the range back into 1 to limit. With a limit of
        // 10, a stored 25 becomes 9 + 1 = 10 and a stored -4 becomes 0 + 1 = 1.
        misses = std::clamp(misses, 0, limit - 1) + 1;
    }
    return drop;
}

std::vector<GetThingItem> SummonUtils::RecruitHeroWithPity(const RandGroupItem& groupItem, std::int32_t times,
                                                           std::int32_t limit, std::int32_t& misses) {
    // Built once for all picks. `misses` is the caller's own counter, so it carries on from pick
    // to pick and from one draw to the next; the caller has to save it.
    const RandGroupItem top = TopGroup(groupItem);
    std::vector<GetThingItem> lines;
    for (std::int32_t i = 0; i < times; ++i)
        if (const std::optional<RandItem> drop = GetPityDrop(groupItem, top, limit, misses)) lines.push_back(Grant(*drop));
    return lines;
}

// Gives the share of top heroes over a long run of draws with the guarantee, which is higher than
// the plain chance p whenever p lies between 0 and 1 and a limit is set.
double SummonUtils::PityTopChance(const RandGroupItem& groupItem, std::int32_t limit) {
    if (groupItem.totalWeight <= 0) return 0;
    const double p = static_cast<double>(TopGroup(groupItem).totalWeight) / groupItem.totalWeight;
    // With p at 0 there is no top group to force from, so the loop, which counts the last state as
    // a sure top hero, must not run.
    if (limit <= 0 || p <= 0) return p;
    // States 0..limit-1 draw from the whole group: top with p (to 0), else one up; state limit
    // draws from the top group (to 0). Balance gives pi[k+1] = pi[k] * (1 - p).
    double weight = 1, sum = 0, top = 0;
    // For p = 0.5 and a limit of 1, state 0 weighs 1 and adds 0.5, and state 1 weighs 0.5 and adds
    // 0.5. That makes 1.0 / 1.5, about 0.667.
    for (std::int32_t k = 0; k <= limit; ++k) {
        sum += weight;
        top += weight * (k < limit ? p : 1.0);
        weight *= 1 - p;
    }
    return top / sum;
}

namespace {
// A weight as the draw uses it: cut toward zero; below 0, not a number or beyond an int, 0.
std::int32_t CutWeight(float weight) {
    // The negated test also catches a value that is not a number, as every ordered comparison with
    // it is false. The int maximum rounds up to 2^31 as a float, so >= keeps out everything the
    // cast could not hold. A weight of 2.9 becomes 2 and 0.9 becomes 0.
    if (!(weight >= 1.0f) || weight >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return 0;
    return static_cast<std::int32_t>(weight);
}

int QualityRank(const std::string& quality) {
    static constexpr const char* kOrder[] = {GameUtils::QUALITY_ORANGE, GameUtils::QUALITY_PURPLE,
                                             GameUtils::QUALITY_BLUE, GameUtils::QUALITY_GREEN};
    for (int i = 0; i < 4; ++i)
        if (quality == kOrder[i]) return i;
    // A quality not in the list sorts behind the four known ones.
    return 4;
}

// The history is ours, but it comes from disk: a bounded size and nesting, or nothing.
constexpr std::size_t kHistoryMaxBytes = data::SummonHistory::kMaxBytes;
constexpr int kHistoryMaxDepth = data::SummonHistory::kMaxDepth;

using Json = RecordJson::Json;

Json RecordToJson(const SummonRecord& r) {
    Json things = Json::array();
    // Each thing is an array of id, number and type; RecordFromJson reads them by position, so the
    // order must match there.
    for (const GetThingItem& t : r.things) things.push_back(Json::array({t.thingId, t.thingNum, t.thingType}));
    Json j = RecordJson::Object(5);
    j["time"] = r.time;
    j["summonType"] = static_cast<std::int32_t>(r.summonType);
    j["times"] = r.times;
    j["diamond"] = r.diamond;
    j["things"] = std::move(things);
    return j;
}

bool RecordFromJson(const Json& j, SummonRecord& r) {
    // Also turns away the discarded value that a failed parse leaves. Fields that are absent keep
    // the defaults of SummonRecord.
    if (!j.is_object()) return false;
    const auto time = j.find("time");
    if (time != j.end() && time->is_number_integer()) r.time = time->get<std::int64_t>();
    std::int32_t type = 0;
    RecordJson::Read(j, "summonType", type);
    // A number that is no known kind is read as the normal summon, so no value outside the enum
    // gets in.
    r.summonType = type == static_cast<std::int32_t>(SummonType::Super) ? SummonType::Super : SummonType::NorMal;
    RecordJson::Read(j, "times", r.times);
    RecordJson::Read(j, "diamond", r.diamond);
    const auto things = j.find("things");
    if (things == j.end() || !things->is_array()) return true;
    for (const Json& t : *things) {
        // The types are checked before get, which throws on a wrong one. A malformed entry is
        // dropped alone and the rest of the record is kept.
        if (!t.is_array() || t.size() != 3 || !t[0].is_string() || !t[1].is_number_integer() || !t[2].is_string())
            continue;
        r.things.push_back({t[0].get<std::string>(), t[1].get<std::int32_t>(), t[2].get<std::string>()});
    }
    return true;
}
}  // namespace

RandGroupItem SummonUtils::BuildGroup(SummonType type) {
    RandGroupItem group;
    for (const config::SummonPool& row : Config::inst().summonPoolHash.Values()) {
        RandItem item;
        // Text that does not begin with a number leaves itemId at 0.
        std::from_chars(row.heroID.data(), row.heroID.data() + row.heroID.size(), item.itemId);
        item.weight = CutWeight(type == SummonType::Super ? row.randomHigh : row.randomNormal);
        // A table whose weights add up beyond an int keeps what still fits.
        if (item.weight > std::numeric_limits<std::int32_t>::max() - group.totalWeight) item.weight = 0;
        group.totalWeight += item.weight;
        // Entries of weight 0 stay in the list in table order; PickDrop cannot land on them, and
        // TopGroup and Odds skip them.
        group.items.push_back(item);
    }
    return group;
}

// Gathers the entries by quality and gives each hero and each quality its share of the whole. Two
// orange heroes of weight 30 and 10 in a total of 100 get 0.3 and 0.1, and their quality 0.4.
std::vector<SummonUtils::QualityOdds> SummonUtils::Odds(const RandGroupItem& groupItem) {
    std::vector<QualityOdds> qualities;
    const auto& heroes = Config::inst().heroHash;
    // A double, so that the divisions below keep their fractions.
    const double total = groupItem.totalWeight;
    for (const RandItem& item : groupItem.items) {
        if (item.weight <= 0 || total <= 0) continue;
        const std::string id = std::to_string(item.itemId);
        const std::string& quality = heroes[id].quality;
        auto it = std::find_if(qualities.begin(), qualities.end(), [&](const QualityOdds& q) { return q.quality == quality; });
        if (it == qualities.end()) {
            qualities.push_back({quality, 0, 0, {}});
            // push_back may move the storage, so the iterator has to be taken again.
            it = qualities.end() - 1;
        }
        it->weight += item.weight;
        it->heroes.push_back({id, item.weight, item.weight / total});
    }
    for (QualityOdds& q : qualities) q.chance = q.weight / total;
    // Stable, so qualities of equal rank, such as several unlisted ones, keep the order in which
    // the group first named them.
    std::stable_sort(qualities.begin(), qualities.end(),
                     [](const QualityOdds& a, const QualityOdds& b) { return QualityRank(a.quality) < QualityRank(b.quality); });
    return qualities;
}

// The key is made from the current user's identifier, so a change of user changes which history is
// read and written.
std::string SummonUtils::HistoryKey() { return DataKey::One(Data::userIdentify, data::SummonHistory::Type); }

namespace {
std::vector<std::string_view> HistoryLines(std::string_view text) { return data::SummonHistory::Lines(text); }
constexpr std::string_view kSeparator = data::SummonHistory::kSeparator;
}  // namespace

std::vector<SummonRecord> SummonUtils::LoadHistory() {
    std::vector<SummonRecord> history;
    if (!engine::HasMainStore()) return history;
    const std::string text = engine::MainStore().GetString(HistoryKey());
    if (text.size() > kHistoryMaxBytes) LogUtils::E("召唤记录过大，已忽略");
    for (std::string_view line : HistoryLines(text)) {
        bool tooDeep = false;
        // The last argument turns exceptions off, so one broken line is skipped and the others
        // still load. The callback's flag is kept outside the parser because a false answer only
        // drops the part that is too deep, and the remainder could still pass as a record.
        const Json parsed = Json::parse(
            line,
            [&tooDeep](int depth, Json::parse_event_t, Json&) { return !(tooDeep = tooDeep || depth > kHistoryMaxDepth); },
            false);
        SummonRecord record;
        if (!tooDeep && RecordFromJson(parsed, record)) history.push_back(std::move(record));
    }
    // New records are added at the end, so cutting from the front drops the oldest.
    if (history.size() > kHistoryMax) history.erase(history.begin(), history.end() - kHistoryMax);
    return history;
}

void SummonUtils::AppendHistory(const SummonRecord& record) {
    if (!engine::HasMainStore()) return;
    const std::string key = HistoryKey();
    const std::string text = engine::MainStore().GetString(key);
    // The lines are views into `text`, which must stay alive and unchanged until they are joined
    // below. Old records are carried over as text, without being parsed.
    std::vector<std::string_view> lines = HistoryLines(text);
    // Leaves room for the new record: with a limit of 3 and lines A, B and C, A goes, and B, C and
    // the new one remain.
    if (lines.size() >= kHistoryMax) lines.erase(lines.begin(), lines.end() - (kHistoryMax - 1));
    // A compact dump never holds a raw line break, so it is always one line.
    const std::string added = RecordJson::Dump(RecordToJson(record));
    std::string out = "[";
    out.reserve(text.size() + added.size() + 4);
    // Each kept line is followed by a separator and the new record by none, so the text stays one
    // array with nothing trailing.
    for (std::string_view line : lines) out.append(line).append(kSeparator);
    out.append(added).append("]");
    engine::MainStore().SetString(key, out);
}
