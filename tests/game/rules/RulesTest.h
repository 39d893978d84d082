#pragma once
// A fresh player on an in-memory store over small tables, with the views the rules open
// replaced by stand-ins that remember how they were opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/store/PrefStore.h"
#include "support/RecordingView.h"
#include "game/view/GameSingletons.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"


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
        for (const char* name : {"ConfirmView", "SummarySuccessView", "SummaryDefeatedView"}) {
            UIManager::RegisterView(name, [name] { return std::make_unique<RecordingView>(name); });
        }
        RecordingView::opened.clear();
        Data::inst();  // rows made by a test take their ids from this account's sequences
    }

    void TearDown() override {
        ResetSingletons();
        engine::SetMainStore(nullptr);
        engine::SetMainClock(engine::Clock());
        engine::MainResources().SetRoots(savedRoots_);
        Config::language.clear();
    }

    static void ResetSingletons() { ResetGameSingletons(); }

    // Loads the account again from the store: what survives this was saved.
    static Data& Reload() {
        Data::Reset();
        return Data::inst();
    }

    static Data& data() { return Data::inst(); }

    // The tip texts of the alerts opened so far.
    static std::vector<std::string> AlertTexts() {
        std::vector<std::string> texts;
        for (const auto& view : RecordingView::opened) {
            if (view.className == "ConfirmView") texts.push_back(view.params.GetString("tips"));
        }
        return texts;
    }

    std::unique_ptr<engine::PrefStore> store_;

private:
    std::vector<std::filesystem::path> savedRoots_;
};
