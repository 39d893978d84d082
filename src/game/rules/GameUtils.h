#pragma once
// Items and currencies (the only place they are granted, counted and spent), the player's level,
// a battle's progress, and the small formatters every screen uses. No state of its own.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/base/LogUtils.h"
#include "game/rules/ActionOutcome.h"
#include "game/rules/BattleType.h"

namespace data {
class UserThingItem;
}

class GameUtils {
public:
    static constexpr const char* Q_WHITE = "#FFFFFF";
    static constexpr const char* Q_GREEN = "#B2DD8B";
    static constexpr const char* Q_BLUE = "#74B7DF";
    static constexpr const char* Q_PURPLE = "#C19DF6";
    static constexpr const char* Q_ORANGE = "#FAD53A";
    static constexpr const char* Q_SUPER_ORANGE = "#FEBD52";

    static constexpr const char* THINGS_TYPE_BASIS = "basis";
    static constexpr const char* THINGS_TYPE_EXP = "exp";
    static constexpr const char* THINGS_TYPE_EQUIP = "equip";
    static constexpr const char* THINGS_TYPE_HERO = "hero";
    static constexpr const char* THINGS_TYPE_HEROPIECE = "heroPiece";

    static constexpr std::int32_t DIAMOND = 1001;
    static constexpr std::int32_t GOLD = 1002;
    static constexpr std::int32_t EXP_CARD = 1004;
    static constexpr std::int32_t EVOLVE_CARD = 1005;

    static constexpr std::int32_t HERO_MAX_STAR = 5;

    static constexpr const char* QUALITY_GREEN = "green";
    static constexpr const char* QUALITY_BLUE = "blue";
    static constexpr const char* QUALITY_PURPLE = "purple";
    static constexpr const char* QUALITY_ORANGE = "orange";

    // The epoch of every stored time.
    static constexpr std::chrono::sys_seconds UtcStart{};

    // Dates as eight digits, yyyyMMdd: the device's local day, and the UTC day.
    static std::string Today();
    static std::string TodayUTC();
    // Whole seconds since UtcStart on the engine clock; 64-bit, so times past 2038 stay right.
    static std::int64_t NowUtc();

    // Seconds as clock text: "1d 01:01:01", "1:00:00", "01:00", "00:59".
    static std::string FormatLeftTime(std::int64_t time);
    // Seconds as words of the current language, the two largest units: "48 分钟", "48 min",
    // "1 h 05 min", "47 h 59 min", from two days "2 d 3 h", "59 s". A ticking countdown keeps its seconds under an hour
    // ("47 min 05 s") so that it is seen to run. A negative time reads as none.
    static std::string FormatLeftWords(std::int64_t time, bool ticking = false);
    // Composite formatting ({0}, {1:00}); the text unchanged when it does not format.
    static std::string FormatStr(std::string_view text, const std::vector<LogArg>& args);
    // "#RRGGBB" as an opaque colour; empty or unreadable text gives black.
    static engine::Color GetColor(std::string_view color);
    // Large counts shortened: 9999, 10K, 12.3K, 1.5M, 1B.
    static std::string GetWithCount(std::int32_t num);

    // The player's stack of a thing, or null.
    static data::UserThingItem* GetUserThingItem(std::string_view thingId);
    // Grants things; the checks run in order: experience by the table's kind, diamonds, gold,
    // equipment by the caller's kind (one piece a call), an existing stack, a new stack. Counts
    // saturate at the largest stored integer; a negative grant is ignored with a warning.
    static void AddThingsItem(std::string_view thingId, std::int32_t thingNum, std::string_view thingType);
    // owned + granted, held at the largest stored integer; a negative grant adds nothing.
    static std::int32_t SaturatingAdd(std::int32_t owned, std::int32_t granted);
    // Spends diamonds, gold or a stack; false, with the shortage tip, when there are too few.
    // The tip goes out as a ShowTips notification (rules open no view); the screens show it.
    static bool ExpendThingsItem(std::string_view thingsId, std::int32_t num);
    static bool isEnoughThingItem(std::string_view thingsId, std::int32_t num, bool isShowTips);
    // The shortage tip of a thing, as a refusal for an action's outcome (the screen shows it).
    static Refusal ShortageRefusal(std::string_view thingsId);
    // Null when the player owns num of the thing, else the refusal that says which is short.
    static std::optional<Refusal> Shortage(std::string_view thingsId, std::int32_t num);

    // Highest star a hero can reach, at most HERO_MAX_STAR.
    static std::int32_t GetHeroMaxStar(std::string_view heroId);
    // "light", "red" or "dark" for place listIndex of a five-place star row.
    static std::string GetStarControllerPage(std::int32_t heroStar, std::int32_t listIndex);
    static std::string GetItemIcon(std::string_view thingId, std::string_view thingType);

    static std::int32_t GetPlayLevel(std::int32_t exp);
    static std::int32_t GetMaxPlayLevel();

    // Records a victory's progress, then reports the result (ShowSummary) inside the same
    // commit, so that the victory or defeat view the screens open for it grants in it too.
    static void OpenSummary(bool isWin, BattleType battleType, const std::string& cfgId, std::int32_t fallen = 0);
    // Highest stage id as a number; 0 for an empty table.
    static std::int32_t GetMaxLesson();
    // Prefix of in-app product ids: the shop setting's, else the package identifier.
    static std::string GetShopIdPrefix();

private:
    static void OpenThingEnoughTips(std::string_view thingsId);
};
