#pragma once
// A headless UI over the shipped packages: a null renderer, a root of design size, every
// package loaded and bound, every screen registered, and a player with an empty account on an
// in-memory store. Singletons are dropped before and after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIObjectFactory.h"
#include "engine/ui/UIPackage.h"
#include "game/view/GameSingletons.h"
#include "game/view/UIManager.h"
#include "game/UI/screens/Screens.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A clock that moves only when a test moves it: a slow run must not cross a second.
        // A test that set its own virtual clock keeps it.
        savedClock_ = engine::MainClock();
        if (!savedClock_.IsVirtual()) engine::SetMainClock(engine::Clock::Virtual(1767225600, 0));
        savedRoots_ = engine::MainResources().Roots();
        engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
        std::string error;
        store_ = engine::PrefStore::Open(":memory:", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
        // An account that exists already and owns nothing, so no new-game state is set up.
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        ResetSingletons();
        engine::SetMainRenderer(&renderer_);
        root_ = std::make_unique<engine::ui::Root>();
        engine::ui::Root::SetMain(root_.get());
        RegisterScreens();
        UIManager::inst().Init(nullptr);
    }

    void TearDown() override {
        engine::SetMainClock(savedClock_);
        UIManager::inst().CloseAll();
        engine::ui::GObject::FlushDisposed();
        ResetSingletons();
        engine::ui::Root::SetMain(nullptr);
        root_.reset();
        engine::ui::UIPackage::RemoveAllPackages();
        engine::ui::UIObjectFactory::ClearExtensions();
        engine::ui::StringSource::Clear();
        engine::SetMainRenderer(nullptr);
        engine::SetMainStore(nullptr);
        engine::MainResources().SetRoots(savedRoots_);
    }

    static void ResetSingletons() { ResetGameSingletons(); }

    // Runs frames as the game loop does: the views, then the UI tree, then deferred disposals.
    void Frames(float seconds, float dt = 1.0f / 30) {
        for (float t = 0; t < seconds; t += dt) {
            UIManager::inst().Update(dt);
            root_->Update(dt);
            engine::ui::GObject::FlushDisposed();
        }
    }

    // A tap in the top-left corner, outside every centred window.
    void TapOutside() {
        for (auto type : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
            engine::PointerEvent e;
            e.type = type;
            e.pos = {8, 8};
            root_->HandlePointer(e);
        }
        engine::ui::GObject::FlushDisposed();
    }

    // A click on an object as a finger would make it; false when nothing there takes it.
    bool Click(engine::ui::GObject* o) {
        if (!o) return false;
        const bool taken = root_->Click(*o);
        engine::ui::GObject::FlushDisposed();
        return taken;
    }

    static const std::vector<std::unique_ptr<IView>>& Stack() { return UIManager::inst().openedViewStack(); }
    static IView* Top() { return Stack().empty() ? nullptr : Stack().back().get(); }
    static std::string TopName() { return Top() ? Top()->ClassName() : ""; }

    engine::NullRenderer renderer_;
    std::unique_ptr<engine::ui::Root> root_;
    std::unique_ptr<engine::PrefStore> store_;

private:
    std::vector<std::filesystem::path> savedRoots_;
    engine::Clock savedClock_;
};
