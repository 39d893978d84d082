#pragma once
// Brings a record loaded from a save into the ranges the game computes with (RecordRanges),
// keeping as much of the player's progress as it can: a level or star past its table's top is
// set to the top, a negative count to 0, a reference to no possible row to "nobody", a time to
// the nearest end. Each gives what it changed ("level 14316558 -> 60, star -2 -> 0"), empty when
// nothing was out of range. A field whose table the configuration lacks has no range to hold it
// to and is kept as stored. Row ids are the id list's business (DataListStore), not these.
#include <string>

namespace data {
class DailyTask;
class EquipItem;
class Hero;
class LessonStar;
class GuideState;
class PlayStats;
class MarketInfo;
class MarketItem;
class User;
class UserThingItem;
}  // namespace data

class RecordRepair {
public:
    static std::string IntoRange(data::Hero& hero);
    static std::string IntoRange(data::EquipItem& item);
    static std::string IntoRange(data::UserThingItem& item);
    static std::string IntoRange(data::User& user);
    static std::string IntoRange(data::MarketInfo& info);
    static std::string IntoRange(data::MarketItem& item);
    static std::string IntoRange(data::LessonStar& record);
    static std::string IntoRange(data::GuideState& record);
    static std::string IntoRange(data::DailyTask& record);
    static std::string IntoRange(data::PlayStats& record);
};
