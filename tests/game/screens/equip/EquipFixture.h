#pragma once
// Heroes and equipment pieces made to measure for the equipment windows' tests, and a watch on
// the store that tells whether every equipment save of an action ran inside one transaction.
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/data/EquipItem.h"
#include "game/data/Hero.h"

namespace equiptest {

// A hero row of kind `heroId`; gives its record id.
inline std::int32_t AddHero(const std::string& heroId = "3101", std::int32_t level = 1) {
    auto& heroes = Data::inst().heroes();  // the account first: the row takes its id from it
    auto hero = std::make_shared<data::Hero>();
    hero->heroId = heroId;
    hero->level = level;
    hero->evolveLevel = 20;
    hero->star = 1;
    heroes.Add(hero);
    return hero->id;
}

inline std::shared_ptr<data::EquipItem> AddPiece(const std::string& equipId, std::int32_t level = 1, std::int32_t star = 0,
                                                 std::int32_t heroId = 0) {
    auto& pieces = Data::inst().equipItems();  // the account first: the row takes its id from it
    auto piece = std::make_shared<data::EquipItem>();
    piece->equipId = equipId;
    piece->level = level;
    piece->star = star;
    piece->heroId = heroId;
    pieces.Add(piece);
    return piece;
}

// Records, for every data change while it lives, whether the store was inside a transaction.
class SaveWatch {
public:
    explicit SaveWatch(engine::PrefStore& store) : store_(store) {
        DataNotification::Inst().AddObservers({"EquipItem", "UserThingItem", "User"},
                                              DataChangeCallback(this, &SaveWatch::Seen));
    }
    ~SaveWatch() { DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &SaveWatch::Seen)); }

    void Seen(const std::string& type) {
        types.push_back(type);
        depths.push_back(store_.Depth());
    }
    // Every change seen was written inside an open transaction, and it is closed now.
    bool OneCommit() const {
        if (depths.empty() || store_.Depth() != 0) return false;
        for (int d : depths)
            if (d < 1) return false;
        return true;
    }

    std::vector<std::string> types;
    std::vector<int> depths;

private:
    engine::PrefStore& store_;
};

}  // namespace equiptest
