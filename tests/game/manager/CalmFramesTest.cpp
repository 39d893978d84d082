// The played loop in a real window (SDL's offscreen video driver, GL drawing): while only the
// idle fight and endless glows move, the window draws at the calm rate; a real input event, a
// finite animation or another tab brings the full rate back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/app/App.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Transition.h"
#include "game/manager/EmberlineGame.h"
#include "game/manager/UiCommands.h"
#include "game/screens/OffscreenApp.h"

namespace {

constexpr float kFull = 1.0f / 60.0f;

class CalmFrames : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "GL drivers are not instrumented";
#endif
        offscreen = std::make_unique<OffscreenApp>("ember-calm");
        if (!offscreen->Ok()) EMBER_NO_GL(offscreen->Error());
        app().Start(game);
        Frames(12);
    }
    void TearDown() override {
        if (offscreen && offscreen->Ok()) app().Finish(game);
        offscreen.reset();
    }
    engine::App& app() { return offscreen->App(); }
    // Turns of the loop at the rate it asks for, as Run would give them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app().Pump(app().FrameBudget());
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += app().FrameBudget()) app().Pump(app().FrameBudget());
    }
    engine::ui::GObject* At(const std::string& path) {
        std::string err;
        engine::ui::GObject* o = game::ResolveUiPath(path, err);
        EXPECT_NE(o, nullptr) << path << ": " << err;
        return o;
    }
    // A left click at the object's centre, through SDL's queue (the window is 720 x 1280).
    void Click(const std::string& path) {
        engine::ui::GObject* o = At(path);
        ASSERT_NE(o, nullptr);
        const engine::Rect r = o->GlobalRect();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(r.x + r.w / 2);
            e.button.y = static_cast<int>(r.y + r.h / 2);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Frames(1);
        }
    }

    std::unique_ptr<OffscreenApp> offscreen;
    game::EmberlineGame game;
};

TEST_F(CalmFrames, OnlyTheIdleFightMovingDrawsCalmlyUntilSomethingElseMoves) {
    // The account screen has no idle fight: full rate (and nothing drawn while it stands still).
    Seconds(1);
    EXPECT_FALSE(app().Calm());
    EXPECT_FLOAT_EQ(app().FrameBudget(), kFull);

    Click("HomeView/startBtn");
    Seconds(0.2f);
    ASSERT_NE(At("MainView/adventure/battleBtn"), nullptr);
    EXPECT_FALSE(app().Calm()) << "right after the click";
    Seconds(1.5f);
    ASSERT_TRUE(app().Calm()) << "the idle fight and the button's endless glow are scenery";
    EXPECT_GT(app().FrameBudget(), 2.5f * kFull);
    EXPECT_LE(app().FrameBudget(), 1.0f / 15);

    // The pointer moving over the window: full rate at once, calm again a moment later.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 600;
    ASSERT_EQ(SDL_PushEvent(&move), 1);
    Frames(1);
    EXPECT_FALSE(app().Calm());
    EXPECT_FLOAT_EQ(app().FrameBudget(), kFull);
    Seconds(1);
    EXPECT_TRUE(app().Calm());

    // A transition played a given number of times is an animation the player watches.
    auto* button = dynamic_cast<engine::ui::GComponent*>(At("MainView/adventure/battleBtn"));
    ASSERT_NE(button, nullptr);
    engine::ui::Transition* pulse = button->GetTransition("pulse");
    ASSERT_NE(pulse, nullptr);
    pulse->Play(1, 0);
    Frames(1);
    EXPECT_FALSE(app().Calm());
    Seconds(pulse->Duration() + 0.2f);
    EXPECT_TRUE(app().Calm()) << "the transition is over";

    // Another tab takes the idle fight away: full rate, however long nothing is touched.
    Click("MainView/heroTab");
    Seconds(1.5f);
    EXPECT_FALSE(app().Calm());
    EXPECT_FLOAT_EQ(app().FrameBudget(), kFull);
    Click("MainView/adventureTab");
    Seconds(1.5f);
    EXPECT_TRUE(app().Calm());
}

}  // namespace
