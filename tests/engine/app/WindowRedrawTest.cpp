// A window (SDL's offscreen video driver, GL drawing) draws a frame only when it differs from
// the one on screen, and draws the next one whatever it hashes once the window's contents were
// spoilt: an expose, a resize, a restore, a screenshot read out of turn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/ShownFrame.h"
#include "engine/core/Options.h"
#include "support/GlContext.h"

namespace {
namespace fs = std::filesystem;

TEST(ShownFrame, DrawsAChangedFrameAndAnyFrameAfterTheWindowWasSpoilt) {
    engine::ShownFrame shown;
    EXPECT_TRUE(shown.NeedsDrawing(0)) << "a new window shows nothing yet, whatever the hash";
    shown.Drawn(7);
    EXPECT_FALSE(shown.NeedsDrawing(7));
    EXPECT_TRUE(shown.NeedsDrawing(8));
    shown.Spoil();
    EXPECT_TRUE(shown.NeedsDrawing(7)) << "spoilt: the same frame is drawn again";
    shown.Drawn(7);
    EXPECT_FALSE(shown.NeedsDrawing(7)) << "once drawn, the frame stands";
}

struct NoGame : engine::GameHooks {
    void Boot() override {}
    void Shutdown() override {}
};

class WindowRedraw : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "GL drivers are not instrumented";
#endif
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        fs::remove(store);
        engine::Options o;
        o.productName = "ember-redraw-test";
        o.resourceDir = EMBERLINE_SOURCE_DIR "/resources";
        o.storePath = store.string();
        o.windowW = 72;
        o.windowH = 128;
        o.windowSizeGiven = true;
        app = std::make_unique<engine::App>();
        if (!app->Init(o)) EMBER_NO_GL(SDL_GetError());
        app->Start(game);
    }
    void TearDown() override {
        app.reset();
        fs::remove(store);
    }
    // A window event for the app's window, through SDL's queue, then one turn of the loop.
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app->Pump(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Pump(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;
    fs::path store = fs::temp_directory_path() / ("ember-redraw-" + std::to_string(::getpid()) + ".sqlite");
    NoGame game;
    std::unique_ptr<engine::App> app;
};

TEST_F(WindowRedraw, AStillFrameIsDrawnOnceAndAgainAfterTheWindowWasSpoilt) {
    Frames(5);
    ASSERT_EQ(app->FrameCount(), 5);
    EXPECT_EQ(app->DrawnFrames(), 1) << "nothing moves: only the first frame reaches the window";
    struct Case {
        const char* what;
        Uint8 event;
    };
    for (const Case& c : {Case{"exposed", SDL_WINDOWEVENT_EXPOSED}, Case{"resized", SDL_WINDOWEVENT_SIZE_CHANGED},
                          Case{"restored", SDL_WINDOWEVENT_RESTORED}}) {
        SCOPED_TRACE(c.what);
        const int before = app->DrawnFrames();
        WindowEvent(c.event);
        EXPECT_EQ(app->DrawnFrames(), before + 1) << "the same frame, drawn again";
        Frames(3);
        EXPECT_EQ(app->DrawnFrames(), before + 1) << "and then left alone";
    }
    // A screenshot reads the back buffer out of turn: the next frame is drawn afresh.
    const int before = app->DrawnFrames();
    const fs::path shot = fs::temp_directory_path() / ("ember-redraw-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(app->Screenshot(shot.string(), error)) << error;
    fs::remove(shot);
    Frames(1);
    EXPECT_EQ(app->DrawnFrames(), before + 1);
    Frames(3);
    EXPECT_EQ(app->DrawnFrames(), before + 1);
}

}  // namespace
