#pragma once
// The player's state: the account's User record, heroes, equipment pieces, item stacks, the
// market, the best stars of each stage and the guide's step. Built on first use of inst(), which chooses the account by the name the account
// screen stored, loads its records and, for a name without an account, sets up a new game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DailyTask.h"
#include "game/data/DataList.h"
#include "game/data/EquipItem.h"
#include "game/data/GuideState.h"
#include "game/data/Hero.h"
#include "game/data/LessonStar.h"
#include "game/data/MarketInfo.h"
#include "game/data/MarketItem.h"
#include "game/data/PlayStats.h"
#include "game/data/User.h"
#include "game/data/UserThingItem.h"

class Data {
public:
    // Number of the current account, part of every save key; 0 until an account is chosen.
    static inline std::int32_t userIdentify = 0;

    static Data& inst();
    // True once inst() has built the player data (it is never built as a side effect).
    static bool HasInst();
    // Drops the player data and the account; the next inst() chooses and loads anew.
    static void Reset();

    // Every record of the account back to what the store holds, writing nothing, and a data
    // change for each type: what a refused commit leaves memory with. Nothing without inst().
    static void Rollback();

    // Nothing by itself: the account screen calls it so that inst() is built at that moment.
    void Init() {}

    data::User& user() { return user_; }
    DataList<data::Hero>& heroes() { return heroes_; }
    data::MarketInfo& marketInfo() { return marketInfo_; }
    DataList<data::MarketItem>& marketItems() { return marketItems_; }
    DataList<data::UserThingItem>& userThingItems() { return userThingItems_; }
    DataList<data::EquipItem>& equipItems() { return equipItems_; }
    data::LessonStar& lessonStar() { return lessonStar_; }
    data::GuideState& guideState() { return guideState_; }
    data::DailyTask& dailyTask() { return dailyTask_; }
    data::PlayStats& playStats() { return playStats_; }

    // A random account number, 1000 to 9998, that no "user_name:" entry uses yet.
    static std::int32_t DrawAccountNumber();
    // The names whose "user_name:" entry holds `account`, in key order; none for an account that
    // no longer exists (or never did).
    static std::vector<std::string> NamesOf(std::int32_t account);

    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

private:
    Data() = default;
    // Chooses the account and loads it; runs after the instance is set, so a data-change
    // callback that reaches inst() during the load finds this one instead of building another.
    void Load();
    void NewGame(const std::string& name);

    data::User user_;
    DataList<data::Hero> heroes_;
    data::MarketInfo marketInfo_;
    DataList<data::MarketItem> marketItems_;
    DataList<data::UserThingItem> userThingItems_;
    DataList<data::EquipItem> equipItems_;
    data::LessonStar lessonStar_;
    data::GuideState guideState_;
    data::DailyTask dailyTask_;
    data::PlayStats playStats_;
};
