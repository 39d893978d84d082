#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"

namespace {
namespace fs = std::filesystem;

// The game's start-up tasks run on workers of their own, beside the store's opening, and are
// all done before Init gives the engine a renderer (and so before Boot).
struct PreparingGame : engine::GameHooks {
    std::atomic<int> done{0};
    std::atomic<bool> sawRenderer{false}, onMainThread{false};
    std::thread::id main = std::this_thread::get_id();
    void Boot() override {}
    void Shutdown() override {}
    std::vector<std::function<void()>> Prepare() override {
        auto task = [this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));  // slower than the store
            if (engine::MainRenderer()) sawRenderer = true;
            if (std::this_thread::get_id() == main) onMainThread = true;
            ++done;
        };
        return {task, task, [] { throw std::runtime_error("a broken task"); }};
    }
};

TEST(AppPrepare, TasksRunOnWorkersAndEndBeforeTheRendererIsSet) {
    const fs::path dir = fs::temp_directory_path() / ("ember-prepare-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Options o;
    o.headless = true;
    o.resourceDir = EMBERLINE_SOURCE_DIR "/resources";
    o.storePath = (dir / "prefs.sqlite").string();
    PreparingGame game;
    {
        engine::App app;
        ASSERT_TRUE(app.Init(o, &game));
        EXPECT_EQ(game.done, 2) << "every task ended before Init returned; a throwing one is only logged";
        EXPECT_NE(engine::MainRenderer(), nullptr);
    }
    EXPECT_FALSE(game.sawRenderer);
    EXPECT_FALSE(game.onMainThread);
    fs::remove_all(dir);
}

}  // namespace
