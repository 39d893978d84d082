#pragma once
// A fresh player on an in-memory store over small tables, with a log of what the rules report
// for the screens to show (the tips, the results, the purchases' windows).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/store/PrefStore.h"
#include "support/ReportLog.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/rules/PurchaseManager.h"


class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = engine::MainResources().Roots();
        engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules/fixtures"});
        std::string error;
        store_ = engine::PrefStore::Open(":memory:", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
        // An account that exists already and owns nothing, so no new-game state is set up.
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        ResetSingletons();
        log_.Listen({NotifyType::ShowTips, NotifyType::ShowSummary, NotifyType::PurchaseStarted,
                     NotifyType::PurchaseAnswered, NotifyType::ShowGetThings});
        Data::inst();  // rows made by a test take their ids from this account's sequences
    }

    void TearDown() override {
        ResetSingletons();
        engine::SetMainStore(nullptr);
        engine::SetMainClock(engine::Clock());
        engine::MainResources().SetRoots(savedRoots_);
        Config::language.clear();
    }

    // Every singleton of the layers the rules stand on, and the rules' own.
    static void ResetSingletons() {
        PurchaseManager::Reset();
        LogManager::Reset();
        Data::Reset();
        DataNotification::Reset();
        Config::Reset();
        NotifyCenter::Reset();
    }

    // Loads the account again from the store: what survives this was saved.
    static Data& Reload() {
        Data::Reset();
        return Data::inst();
    }

    static Data& data() { return Data::inst(); }

    // The tip texts reported for the player so far.
    std::vector<std::string> AlertTexts() const {
        std::vector<std::string> texts;
        for (const auto& r : log_.Of(NotifyType::ShowTips)) texts.push_back(r.params.GetString("tips"));
        return texts;
    }

    std::unique_ptr<engine::PrefStore> store_;
    ReportLog log_;

private:
    std::vector<std::filesystem::path> savedRoots_;
};
