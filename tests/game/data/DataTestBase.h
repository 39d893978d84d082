#pragma once
// A fresh in-memory preference store, the data fixtures as resources, a virtual clock at
// 2026-03-07 00:30 local time (UTC+1) and fresh singletons for every test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"

namespace datatest {

constexpr std::int64_t kNowUtc = 1772839800;  // 2026-03-06 23:30:00 UTC

class DataTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::SetMinimum(engine::log::Level::Error);  // the fixtures leave most tables out
        std::string error;
        store_ = engine::PrefStore::Open(":memory:", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
        engine::SetMainClock(engine::Clock::Virtual(kNowUtc, 1.0));
        engine::MainRandom().Seed(7);
        engine::MainResources().SetRoots({std::string(EMBERLINE_SOURCE_DIR) + "/tests/game/data/fixtures"});
        Config::Reset();
        Data::Reset();
        DataNotification::Reset();
        LogUtils::SetListener([this](LogUtils::Kind kind, std::string_view line) {
            if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        LogUtils::SetListener(nullptr);
        Data::Reset();
        DataNotification::Reset();
        Config::Reset();
        engine::SetMainStore(nullptr);
    }

    engine::PrefStore& Store() { return *store_; }

    // Every entry of the store as text ("#" before an integer), by key.
    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : store_->All()) {
            if (const auto* n = std::get_if<std::int64_t>(&value)) {
                out[key] = "#" + std::to_string(*n);
            } else {
                out[key] = std::get<std::string>(value);
            }
        }
        return out;
    }

    // Starts the game with `name` typed on the account screen, as the next run would.
    Data& Start(const std::string& name) {
        Data::Reset();
        Store().SetString("current_user_name", name);
        return Data::inst();
    }

    std::vector<std::string> errors;  // LogUtils error lines

private:
    std::unique_ptr<engine::PrefStore> store_;
};

// Counts the data changes sent per type name.
class ChangeCounter {
public:
    ChangeCounter() {
        DataNotification::Inst().AddObservers({"User", "Hero", "EquipItem", "UserThingItem", "MarketInfo", "MarketItem"},
                                              DataChangeCallback(this, &ChangeCounter::OnChange));
    }
    void OnChange(const std::string& type) { ++counts[type]; }
    std::map<std::string, int> counts;
};

}  // namespace datatest
