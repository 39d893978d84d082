#pragma once
// The ranges the game computes with, one function a record type: the name of the first field
// out of range, or nothing when every field is in range. An import refuses a record that is out
// of range; a load sets it aside. Both ask here, so they never disagree.
//
//   ids          1 to kMaxRowId: the row sequence after the largest id must still grow
//   references   a hero row id, or 0 / -1 where the record means "nobody"
//   levels       from 1 to the top level of the record's table (a dungeon: one past its last)
//   stars        from 0 to the top star of the record's table (a stage's: 0 to 3)
//   counts       0 to the largest the field holds (a count past it is refused on import
//                before it reaches the record: see AccountTransfer)
//   times        0 to the last second of the year 9999
// A hero or a piece whose table row is unknown is held to the largest of all its kind; with no
// table at all (a tool, a test) levels go to 10000 and stars to 100, widths formulas compute with.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/data/DailyTask.h"
#include "game/data/EquipItem.h"
#include "game/data/Hero.h"
#include "game/data/GuideState.h"
#include "game/data/LessonStar.h"
#include "game/data/MarketInfo.h"
#include "game/data/MarketItem.h"
#include "game/data/PlayStats.h"
#include "game/data/User.h"
#include "game/data/UserThingItem.h"

namespace data {

// Half the id space: room for a billion rows more after the largest id admitted.
inline constexpr std::int32_t kMaxRowId = std::numeric_limits<std::int32_t>::max() / 2;
// 9999-12-31T23:59:59Z.
inline constexpr std::int64_t kMaxTime = 253402300799;

std::optional<std::string> OutOfRange(const Hero& hero);
std::optional<std::string> OutOfRange(const EquipItem& item);
std::optional<std::string> OutOfRange(const UserThingItem& item);
std::optional<std::string> OutOfRange(const User& user);
std::optional<std::string> OutOfRange(const MarketInfo& info);
std::optional<std::string> OutOfRange(const MarketItem& item);
std::optional<std::string> OutOfRange(const LessonStar& record);
std::optional<std::string> OutOfRange(const GuideState& record);
std::optional<std::string> OutOfRange(const DailyTask& record);
std::optional<std::string> OutOfRange(const PlayStats& record);

// The top level and top star of a hero (by configuration id) and of a piece of equipment.
std::int32_t HeroTopLevel(std::string_view heroId);
std::int32_t HeroTopStar(std::string_view heroId);
std::int32_t EquipTopLevel();
std::int32_t EquipTopStar(std::string_view equipId);

}  // namespace data
