#pragma once
// The real application drawing offscreen through GL over the shipped resources, for the tests
// that write screenshots to the build folder. The application sets the process-wide scene,
// root, options and resource roots; they are put back when this goes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Root.h"
#include "support/GlContext.h"

class OffscreenApp {
public:
    // `name` keeps the temporary store of one test apart from another's.
    explicit OffscreenApp(const std::string& name)
        : store_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".sqlite")),
          savedRoots_(engine::MainResources().Roots()) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove(store_);
        engine::Options options;
        options.resourceDir = std::string(EMBERLINE_SOURCE_DIR) + "/resources";
        options.resourceSubRoots = {"Armatures"};
        options.storePath = store_.string();
        options.windowW = 720;
        options.windowH = 1280;
        app_ = std::make_unique<engine::App>();
        ok_ = app_->Init(options);
        if (!ok_) error_ = SDL_GetError();
    }
    ~OffscreenApp() {
        app_.reset();
        engine::ui::Root::SetMain(nullptr);
        engine::Scene::SetMain(nullptr);
        engine::SetCurrentOptions({});
        engine::MainResources().SetRoots(savedRoots_);
        std::filesystem::remove(store_);
    }
    OffscreenApp(const OffscreenApp&) = delete;
    OffscreenApp& operator=(const OffscreenApp&) = delete;

    // False where no GL context can be made (EMBER_NO_GL then says why).
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    engine::App& App() { return *app_; }

    // Runs `frames` frames, then writes the frame to the build folder as `file`.
    void Shot(const std::string& file, int frames = 20) {
        for (int i = 0; i < frames; ++i) app_->Frame(1.0f / 30);
        std::string error;
        const std::string out = std::string(EMBERLINE_BINARY_DIR) + "/" + file;
        EXPECT_TRUE(app_->Screenshot(out, error)) << error;
        EXPECT_GT(std::filesystem::file_size(out), 10000u) << out;
    }

private:
    std::filesystem::path store_;
    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<engine::App> app_;
    bool ok_ = false;
    std::string error_;
};
