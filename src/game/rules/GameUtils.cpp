/*
 * Grants, checks and spends the player's things, formats times and counts for display, and records
 * how a battle ended. A thing id leads to a field of the user record (experience, diamonds, gold),
 * to an equipment piece or to a counted stack, and changed user and stack records are saved on the
 * spot. Shortages are worded in ShortageRefusal alone, whether the text is returned to an action
 * or sent out as a notification. Changes to diamonds and gold are also published as action events
 * after the save. OpenSummary ties progress, events and the result screen together in one commit.
 */
#include "game/rules/GameUtils.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/BoundedInput.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/core/Text.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/StringSource.h"
#include "game/base/ConvertUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/LessonStars.h"

namespace {

// The currency constants are numbers while callers pass ids as text, so ids are compared in this
// decimal form.
std::string ThingIdText(std::int32_t id) { return std::to_string(id); }

// yyyyMMdd of a count of seconds read as a calendar time (UTC, or already shifted to local).
std::string DayText(double seconds) {
    using namespace std::chrono;
    // Rounds down rather than toward zero, so a moment before the epoch falls on the earlier day:
    // -0.5 becomes -1 and gives 19691231.
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{whole}})};
    return LogUtils::FormatStr("{0:0000}{1:00}{2:00}", {static_cast<std::int32_t>(static_cast<int>(day.year())),
                                                        static_cast<std::int32_t>(static_cast<unsigned>(day.month())),
                                                        static_cast<std::int32_t>(static_cast<unsigned>(day.day()))});
}

// The decimal separator of the game's language: Vietnamese and German write a comma.
char DecimalSeparator() {
    const std::string& language = Config::language;
    return language == "vi" || language == "de" ? ',' : '.';
}

// The shortest text that reads back as `value`, never in exponent form.
std::string Shortest(double value) {
    // Shortened is the only caller and its values stay at or below 1000, so the fixed form fits
    // the buffer with ample room.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    const auto point = text.find('.');
    if (point != std::string::npos) text[point] = DecimalSeparator();
    return text;
}

// num / divisor in single precision, to one decimal place with ties to even, then the unit.
std::string Shortened(std::int32_t num, float divisor, const char* unit) {
    // 12345 over 1000 is 12.345, which times ten rounds to 123 and reads 12.3K. A tie goes to the
    // even digit: 12250 gives 12.25, then 122.5, then 122, so 12.2K.
    const float quotient = static_cast<float>(num) / divisor;
    // nearbyint rounds in the default mode: to nearest, ties to even.
    const double rounded = std::nearbyint(static_cast<double>(quotient) * 10.0) / 10.0;
    // The shortest form drops a zero decimal, so 10000 reads 10K and not 10.0K.
    return Shortest(rounded) + unit;
}

// The user's field of a currency, or null for any other thing.
std::int32_t* Currency(data::User& user, std::string_view thingsId) {
    // Returns a pointer into the user record, so a caller that writes through it must save the
    // user afterwards.
    if (thingsId == ThingIdText(GameUtils::DIAMOND)) return &user.diamond;
    if (thingsId == ThingIdText(GameUtils::GOLD)) return &user.money;
    return nullptr;
}

}  // namespace

std::string GameUtils::Today() { return DayText(engine::MainClock().NowLocal()); }

std::string GameUtils::TodayUTC() { return DayText(engine::MainClock().NowUtc()); }

std::int64_t GameUtils::NowUtc() {
    const double seconds = engine::MainClock().NowUtc();
    return static_cast<std::int64_t>(std::trunc(seconds));
}

// The largest unit present picks the layout, and units below it are padded to two digits. 90061
// seconds split into 1, 1, 1 and 1 and read 1d 01:01:01. The value is not clamped here, so it is
// expected to be zero or more.
std::string GameUtils::FormatLeftTime(std::int64_t time) {
    const std::int64_t d = time / 86400;
    const std::int64_t h = time % 86400 / 3600;
    const std::int64_t m = time % 3600 / 60;
    const std::int64_t s = time % 60;
    if (time >= 86400) return FormatStr("{0}d {1:00}:{2:00}:{3:00}", {d, h, m, s});
    if (time % 86400 >= 3600) return FormatStr("{0}:{1:00}:{2:00}", {h, m, s});
    if (time % 3600 >= 60) return FormatStr("{0:00}:{1:00}", {m, s});
    return FormatStr("00:{0:00}", {s});
}

std::string GameUtils::FormatLeftWords(std::int64_t time, bool ticking) {
    // The language's template of a unit pair, or the Chinese one when no texts are loaded.
    const auto words = [](std::string_view key, std::string_view fallback) {
        const std::string* text = engine::ui::StringSource::Get("common/code/" + std::string(key));
        return text ? *text : std::string(fallback);
    };
    time = std::max<std::int64_t>(time, 0);
    const std::int64_t d = time / 86400;
    const std::int64_t h = time % 86400 / 3600;
    const std::int64_t m = time % 3600 / 60;
    const std::int64_t s = time % 60;
    // Days only from two on: a day's cap reads "24 h 00 min", as the caps are told in hours.
    if (d >= 2) return FormatStr(words("timeDays", "{0} 天 {1} 小时"), {d, h});
    // Uses the total hours, not h, which starts again at each full day: 90000 seconds must read 25
    // hours, where h would be 1.
    if (time >= 3600) return FormatStr(words("timeHours", "{0} 小时 {1:00} 分钟"), {time / 3600, m});
    // The ticking flag matters only between one minute and one hour; below a minute the seconds
    // are shown either way.
    if (m > 0 && ticking) return FormatStr(words("timeMinutesSeconds", "{0} 分 {1:00} 秒"), {m, s});
    if (m > 0) return FormatStr(words("timeMinutes", "{0} 分钟"), {m});
    return FormatStr(words("timeSeconds", "{0} 秒"), {s});
}

std::string GameUtils::FormatStr(std::string_view text, const std::vector<LogArg>& args) {
    return LogUtils::FormatStr(text, args);
}

engine::Color GameUtils::GetColor(std::string_view color) {
    const engine::Color black{0, 0, 0, 1};
    // Must come before substr(1), which throws on an empty view. The first character is then
    // dropped without being looked at.
    if (color.empty()) return black;
    const std::string_view digits = color.substr(1);
    std::uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    // The end pointer has to reach the end of the text: from_chars stops at the first character
    // that is not a hex digit and would otherwise accept a partly readable colour.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return black;
    return engine::Color::Hex(v, 1.0f);
}

// Counts up to 9999 are written in full, and so are negative ones, since the first test takes them
// too.
std::string GameUtils::GetWithCount(std::int32_t num) {
    if (num <= 9999) return std::to_string(num);
    if (num <= 999999) return Shortened(num, 1000.0f, "K");
    if (num <= 999999999) return Shortened(num, 1000000.0f, "M");
    return Shortened(num, 1000000000.0f, "B");
}

// The stack stays owned by the player's list; the pointer is for immediate use and must not
// outlive the entry.
data::UserThingItem* GameUtils::GetUserThingItem(std::string_view thingId) {
    for (const auto& item : Data::inst().userThingItems()) {
        if (item->thingId == thingId) return item.get();
    }
    return nullptr;
}

std::int32_t GameUtils::SaturatingAdd(std::int32_t owned, std::int32_t granted) {
    // Adding in 64 bits keeps the sum from overflowing before it is capped: 2147483000 plus 1000
    // is 2147484000, which is then held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(owned) + std::max<std::int32_t>(granted, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

void GameUtils::AddThingsItem(std::string_view thingId, std::int32_t thingNum, std::string_view thingType) {
    if (thingNum < 0) {
        // A negative reward is a table's mistake; taking it away would be a spend nobody chose.
        engine::log::Warn("ignored a grant of " + std::to_string(thingNum) + " of thing " + std::string(thingId) +
                          ": rewards are never negative");
        return;
    }
    const config::Thing& thing = Config::inst().thingHash[thingId];
    data::User& user = Data::inst().user();
    // Experience is recognised by the config row's kind, not by thingType, so it wins over
    // whatever kind the caller names.
    if (thing.thingsType == THINGS_TYPE_EXP) {
        user.exp = SaturatingAdd(user.exp, thingNum);
        user.Save();
    } else if (thingId == ThingIdText(DIAMOND) || thingId == ThingIdText(GOLD)) {
        // A reference, so that the new total lands in the user record that is saved below.
        std::int32_t& owned = thingId == ThingIdText(DIAMOND) ? user.diamond : user.money;
        const std::int32_t before = owned;
        owned = SaturatingAdd(owned, thingNum);
        user.Save();
        // Publishes what was really added, not what was asked for: with 2147483600 owned, a grant
        // of 100 reports 47. A grant of zero, or one made at the cap, publishes nothing.
        if (owned > before) ActionEvents::Publish({ActionKind::CurrencyEarned, owned - before, std::string(thingId)});
    } else if (thingType == THINGS_TYPE_EQUIP) {
        // The count plays no part here: a call adds one piece, so a caller granting three must
        // call three times.
        EquipUtils::AddEquip(thingId);
    } else if (data::UserThingItem* item = GetUserThingItem(thingId)) {
        item->number = SaturatingAdd(item->number, thingNum);
        item->Save();
    } else {
        // No stack exists yet, so the count needs no capping; later grants of the same id find
        // this record and add to it.
        auto added = std::make_shared<data::UserThingItem>();
        added->thingId = std::string(thingId);
        added->number = thingNum;
        added->thingType = std::string(thingType);
        Data::inst().userThingItems().Add(added);
    }
}

// Checks and spends in one step, and a refusal leaves the amounts untouched. The currency branch
// returns in each case, so diamonds and gold are never looked up as stacks.
bool GameUtils::ExpendThingsItem(std::string_view thingsId, std::int32_t num) {
    if (num < 0) {
        // Spending a negative amount would be a grant past every cap; refuse it.
        engine::log::Warn("refused to spend " + std::to_string(num) + " of thing " + std::string(thingsId));
        return false;
    }
    data::User& user = Data::inst().user();
    if (std::int32_t* currency = Currency(user, thingsId)) {
        if (*currency < num) {
            OpenThingEnoughTips(thingsId);
            return false;
        }
        *currency -= num;
        user.Save();
        // Spending zero of a currency succeeds but is not an event.
        if (num > 0) ActionEvents::Publish({ActionKind::CurrencySpent, num, std::string(thingsId)});
        return true;
    }
    data::UserThingItem* item = GetUserThingItem(thingsId);
    // A thing without a stack counts as short even when num is zero, the same answer
    // isEnoughThingItem gives.
    if (item == nullptr || item->number < num) {
        OpenThingEnoughTips(thingsId);
        return false;
    }
    // A stack spent down to zero stays in the list, and a later grant fills it again.
    item->number -= num;
    item->Save();
    return true;
}

// Changes no amounts. A thing that is neither a currency nor in a stack leaves the result false.
bool GameUtils::isEnoughThingItem(std::string_view thingsId, std::int32_t num, bool isShowTips) {
    bool enough = false;
    if (const std::int32_t* currency = Currency(Data::inst().user(), thingsId)) {
        enough = *currency >= num;
    } else if (const data::UserThingItem* item = GetUserThingItem(thingsId)) {
        enough = item->number >= num;
    }
    if (!enough && isShowTips) OpenThingEnoughTips(thingsId);
    return enough;
}

// Goes from the most specific text to the most general: the currencies have their own tips, a
// thing in the table is named through itemName, and an id the table does not know gets the plain
// item tip.
Refusal GameUtils::ShortageRefusal(std::string_view thingsId) {
    const Config& config = Config::inst();
    if (thingsId == ThingIdText(DIAMOND)) return {config.tips.diamondShortage, nullptr};
    if (thingsId == ThingIdText(GOLD)) return {config.tips.moneyShortage, nullptr};
    // Find answers null for an unknown id, which is what lets the last tip be reached.
    if (const config::Thing* thing = config.thingHash.Find(thingsId)) {
        auto vars = std::make_shared<Params>();
        (*vars)[ParamKey::itemName] = thing->name;
        return {config.tips.itemNameShortage, vars};
    }
    return {config.tips.itemShortage, nullptr};
}

std::optional<Refusal> GameUtils::Shortage(std::string_view thingsId, std::int32_t num) {
    // The tip is switched off here because the returned refusal carries it; sending it as well
    // would show it twice.
    if (isEnoughThingItem(thingsId, num, false)) return std::nullopt;
    return ShortageRefusal(thingsId);
}

void GameUtils::OpenThingEnoughTips(std::string_view thingsId) {
    const Refusal why = ShortageRefusal(thingsId);
    Params tip;
    tip[ParamKey::tips] = why.tip;
    // Only the tip that names the item has variables; for the others the key is left out rather
    // than set to null.
    if (why.vars) tip[ParamKey::varDict] = why.vars;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowTips, tip);
}

// The table can lower a hero's cap but not raise it: rows up to star 4 give 4, rows up to 7 give
// 5, and a hero without rows gets the full 5.
std::int32_t GameUtils::GetHeroMaxStar(std::string_view heroId) {
    const auto& rows = Config::inst().heroWakeUpHashList[heroId];
    if (rows.Empty()) return HERO_MAX_STAR;
    std::int32_t star = 0;
    for (const auto& row : rows) star = std::max(star, row.star);
    return std::min(star, HERO_MAX_STAR);
}

std::string GameUtils::GetStarControllerPage(std::int32_t heroStar, std::int32_t listIndex) {
    // Stars beyond the fifth start the row again in red. With 7 stars, 7 - 5 leaves 2, so places 0
    // and 1 are red and 2 to 4 dark; with 3 stars, places 0 to 2 are light. Exactly 5 stars is
    // still a full light row.
    const bool red = heroStar > HERO_MAX_STAR;
    const std::int32_t lit = red ? heroStar - HERO_MAX_STAR : heroStar;
    if (listIndex >= lit) return "dark";
    return red ? "red" : "light";
}

std::string GameUtils::GetItemIcon(std::string_view thingId, std::string_view thingType) {
    const std::vector<LogArg> args{std::string(thingId)};
    // A hero and its pieces share one portrait, both looked up by thingId. A kind not tested here
    // falls through to the Things folder.
    if (thingType == THINGS_TYPE_HERO || thingType == THINGS_TYPE_HEROPIECE) {
        return FormatStr("Icons/HeroHeads/short/{0}", args);
    }
    if (thingType == THINGS_TYPE_EQUIP) return FormatStr("Icons/Equips/{0}", args);
    return FormatStr("Icons/Things/{0}", args);
}

// The same walk gives User.level, which the player data derives on every read.
std::int32_t GameUtils::GetPlayLevel(std::int32_t exp) { return data::User::PlayLevelOf(exp); }

// Looks at each row, so the table's order does not matter; an empty table gives 0.
std::int32_t GameUtils::GetMaxPlayLevel() {
    std::int32_t level = 0;
    for (const auto& row : Config::inst().playLevelHash.Values()) level = std::max(level, row.level);
    return level;
}

// The order matters: progress is changed and saved first, then the events go out, then the result
// screen opens, and the commit closes last. A defeat skips the progress but still publishes its
// event and shows the result.
void GameUtils::OpenSummary(bool isWin, BattleType battleType, const std::string& cfgId, std::int32_t fallen) {
    // A victory's progress and the grants its result screen makes when it opens: one commit.
    ActionCommit commit;
    if (isWin) {
        data::User& user = Data::inst().user();
        // The four dungeon kinds each move up one level and use up one of their remaining
        // attempts. Only the common lesson has no attempt count and records stars instead.
        switch (battleType) {
            case BattleType::ResourceLesson:
                ++user.resourceLessonLevel;
                --user.resourceLessonSurplusNum;
                break;
            case BattleType::EquipLesson:
                ++user.equipLessonLevel;
                --user.equipLessonSurplusNum;
                break;
            case BattleType::CommonLesson: {
                // The stage is stored as text, so it is read, raised and written back: "12"
                // becomes "13". Text that is not a number is left alone, so progress is not reset.
                if (const auto lesson = engine::text::ParseInt(user.currentLesson)) {
                    user.currentLesson = std::to_string(*lesson + 1);
                } else {
                    LogUtils::E("current stage {0} is not a number; the player stays on it", {user.currentLesson});
                }
                // Stands outside the number check, so the stars of the stage just won are recorded
                // even when currentLesson could not be read. They depend on how many fell.
                LessonStars::Raise(cfgId, LessonStars::Earned(fallen));
                break;
            }
            case BattleType::ExperienceLesson:
                ++user.experienceLessonLevel;
                --user.experienceLessonSurplusNum;
                break;
            case BattleType::BreachLesson:
                ++user.breachLessonLevel;
                --user.breachLessonSurplusNum;
                break;
        }
        user.Save();
    }
    // Battle events carry the enum's number as text, so renumbering BattleType changes what
    // listeners receive.
    const std::string type = std::to_string(static_cast<int>(battleType));
    ActionEvents::Publish({isWin ? ActionKind::BattleWon : ActionKind::BattleLost, fallen, type});
    // A won battle publishes a second event: a common lesson names the stage by cfgId, the other
    // kinds name the battle type.
    if (isWin && battleType == BattleType::CommonLesson) ActionEvents::Publish({ActionKind::StageCleared, 1, cfgId});
    if (isWin && battleType != BattleType::CommonLesson) ActionEvents::Publish({ActionKind::DungeonCleared, 1, type});
    // Inside the commit: the result screen grants its rewards as it opens.
    Params result;
    result[ParamKey::isWin] = isWin;
    result[ParamKey::battleType] = battleType;
    result[ParamKey::cfgId] = cfgId;
    result[ParamKey::fallen] = fallen;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowSummary, result);
    // Must stay after the notification; closed any earlier, the commit would not cover the rewards
    // granted by the result screen.
    commit.CloseOrReport();
}

std::int32_t GameUtils::GetMaxLesson() {
    std::int32_t max = 0;
    for (const auto& lesson : Config::inst().lessonHash.Values()) {
        // Ids are compared as numbers, since as text "9" would rank above "10". An id that does
        // not parse is skipped.
        if (const auto n = engine::text::ParseInt(lesson.id)) max = std::max(max, *n);
    }
    return max;
}

std::string GameUtils::GetShopIdPrefix() {
    std::string prefix;
    const auto json = engine::ReadSettingJson("Setting/shop_list");
    // Unreadable settings leave the prefix empty, just as an empty setting does, and both end in
    // the package identifier.
    if (!json.is_discarded()) prefix = ConvertUtils::GetDictStringNotNull("shopIdPrefix", json);
    return prefix.empty() ? engine::CurrentOptions().packageId : prefix;
}
