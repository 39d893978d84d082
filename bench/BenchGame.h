// What the benchmarks that run the whole game share: a store folder of their own, the options of
// a headless game on it, and the start from the account screen as a player makes it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/App.h"
#include "engine/core/Options.h"
#include "engine/ui/GButton.h"
#include "engine/ui/Root.h"
#include "game/UI/main/HomeView.h"
#include "game/manager/EmberlineGame.h"
#include "game/view/UIManager.h"

// A fresh folder under the temporary directory, removed with it.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) : path_(std::filesystem::temp_directory_path() / ("ember-bench-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A headless game with its store in `folder`, its resources as the game is given them, seeded so
// that runs compare.
inline engine::Options HeadlessOptions(const BenchFolder& folder) {
    engine::Options o;
    o.headless = true;
    o.resourceDir = EMBERLINE_SOURCE_DIR "/resources";
    o.resourceSubRoots = {"Armatures"};
    o.storePath = (folder.path() / "prefs.sqlite").string();
    o.seed = 7;
    return o;
}

// Taps the account screen's start button; false when there is none to tap.
inline bool StartFromAccountScreen(engine::App& app) {
    HomeView* home = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* h = dynamic_cast<HomeView*>(v)) home = h;
    return home && home->ui && home->ui->startBtn && app.UiRoot().Click(*home->ui->startBtn);
}

// A headless game on a store folder of its own, booted to the account screen's first frame.
struct BootedGame {
    explicit BootedGame(const std::string& name) : folder(name) {
        booted = app.Init(HeadlessOptions(folder));
        if (!booted) return;
        game.Boot();
        app.Frame(1.0f / 60);
    }
    ~BootedGame() {
        if (booted) game.Shutdown();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;
    // Starts the account from the account screen, then lets `frames` frames pass.
    bool Start(int frames) {
        if (!booted || !StartFromAccountScreen(app)) return false;
        for (int i = 0; i < frames; ++i) app.Frame(1.0f / 60);
        return true;
    }

    BenchFolder folder;  // first: it goes after the game and the application
    engine::App app;
    game::EmberlineGame game;
    bool booted = false;
};
