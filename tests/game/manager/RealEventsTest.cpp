// The game as a person plays it: real SDL events (mouse, fingers, wheel, text, keys, window
// focus) put into SDL's queue and taken by the application's own loop, not the driver's
// shortcut into the UI root. The window is 540 x 960, so every position is scaled on its way in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollPane.h"
#include "game/rules/GetThingItem.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/manager/EmberlineGame.h"
#include "game/manager/UiCommands.h"
#include "game/view/UIManager.h"

namespace fs = std::filesystem;
using engine::Vec2;
using engine::ui::GObject;

namespace {

constexpr float kScale = 540.0f / 720.0f;  // window pixels per design pixel

class RealEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A folder of its own: the store has companions (its journal, the purchase ledger).
        dir = fs::temp_directory_path() / ("ember-events-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = dir / "prefs.sqlite";
        savedRoots = engine::MainResources().Roots();
        engine::Options o;
        o.headless = true;
        o.resourceDir = std::string(EMBERLINE_SOURCE_DIR) + "/resources";
        o.storePath = store.string();
        o.windowW = 540;
        o.windowH = 960;
        o.seed = 7;
        app = std::make_unique<engine::App>();
        ASSERT_TRUE(app->Init(o));
        app->Start(game);
        Frames(12);
    }
    void TearDown() override {
        if (app) app->Finish(game);
        app.reset();
        engine::ui::Root::SetMain(nullptr);
        engine::Scene::SetMain(nullptr);
        engine::SetCurrentOptions({});
        engine::MainResources().SetRoots(savedRoots);
        fs::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Pump(1.0f / 60.0f);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    GObject& At(const std::string& path) {
        std::string err;
        GObject* o = game::ResolveUiPath(path, err);
        EXPECT_NE(o, nullptr) << path << ": " << err;
        static auto* none = new engine::ui::GComponent();  // keeps a failed lookup from crashing the test
        return o ? *o : *none;
    }
    static Vec2 Centre(GObject& o) {
        engine::Rect r = o.GlobalRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    std::string Page(const std::string& path, const char* controller) {
        auto* c = dynamic_cast<engine::ui::GComponent*>(&At(path));
        auto* ctl = c ? c->GetController(controller) : nullptr;
        return ctl ? ctl->SelectedPage() : "?";
    }

    // The mouse: one left press, moves with the button held, one release.
    static void Mouse(Uint32 type, Vec2 design) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(design.x * kScale), y = static_cast<int>(design.y * kScale);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, Vec2 design) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = design.x / 720.0f;
        e.tfinger.y = design.y / 1280.0f;
        e.tfinger.pressure = 1;
        Push(e);
    }
    // Press, `steps` moves to `to`, release, a frame after each event as a display would give.
    void MouseDrag(Vec2 from, Vec2 to, int steps = 8) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frames(2);
    }
    void FingerDrag(SDL_FingerID f, Vec2 from, Vec2 to, int steps = 8) {
        Finger(SDL_FINGERDOWN, f, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Finger(SDL_FINGERMOTION, f, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Finger(SDL_FINGERUP, f, to);
        Frames(2);
    }
    void Tap(const std::string& path) { MouseDrag(Centre(At(path)), Centre(At(path)), 0); }
    static void Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        Push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Push(e);
    }
    static void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    // The senior account (twenty heroes) on the line-up screen of the next stage.
    void OpenLineUp() {
        Tap("HomeView/userName");
        for (int i = 0; i < 16; ++i) Key(SDLK_BACKSPACE);
        Text("vt");
        Text("player");
        Frames(1);
        ASSERT_EQ(At("HomeView/userName").Text(), "vtplayer");
        Tap("HomeView/startBtn");
        Frames(30);
        Tap("MainView/adventure/battleBtn");
        Frames(12);
        ASSERT_EQ(UIManager::inst().openedViewStack().size(), 1u);
        ASSERT_STREQ(UIManager::inst().openedViewStack().back()->ClassName(), "BattleMainView");
    }
    std::string SlotColour(int slot) {
        return Page("BattleMainView/ownHero" + std::to_string(slot) + "/battleItem/heroItem", "colorControl");
    }
    bool SlotFilled(int slot) { return At("BattleMainView/ownHero" + std::to_string(slot) + "/battleItem").Displayed(); }
    float ListScroll() {
        auto* list = dynamic_cast<engine::ui::GComponent*>(&At("BattleMainView/heroList"));
        return list && list->GetScrollPane() ? list->GetScrollPane()->Pos().y : -1;
    }

    fs::path dir, store;
    std::vector<fs::path> savedRoots;
    std::unique_ptr<engine::App> app;
    game::EmberlineGame game;
};

TEST_F(RealEvents, MouseAndFingersTapDragAndScrollTheLineUp) {
    OpenLineUp();
    // Taps: list items 0 (green) and 6 (blue) go to the first two places. A tap that wobbles
    // less than the drag threshold is still a tap.
    Tap("BattleMainView/heroList/0");
    Vec2 six = Centre(At("BattleMainView/heroList/6"));
    MouseDrag(six, six + Vec2{4, 3}, 2);
    ASSERT_TRUE(SlotFilled(1) && SlotFilled(2));
    EXPECT_EQ(SlotColour(1), "green");
    EXPECT_EQ(SlotColour(2), "blue");

    // The mouse drags place 1 onto place 2: one touch from press to release, so they swap.
    MouseDrag(Centre(At("BattleMainView/ownHero1")), Centre(At("BattleMainView/ownHero2")));
    EXPECT_EQ(SlotColour(1), "blue");
    EXPECT_EQ(SlotColour(2), "green");
    EXPECT_FALSE(At("BattleMainView/moveHero").Displayed());

    // A finger drags place 2 onto empty place 4: it moves there.
    FingerDrag(5, Centre(At("BattleMainView/ownHero2")), Centre(At("BattleMainView/ownHero4")));
    EXPECT_FALSE(SlotFilled(2));
    EXPECT_EQ(SlotColour(4), "green");

    // A drag over the list scrolls it and taps nothing on the way: a finger down, the mouse back up.
    const float top = ListScroll();
    Vec2 item = Centre(At("BattleMainView/heroList/7"));
    FingerDrag(9, item, item - Vec2{0, 150});
    const float scrolled = ListScroll();
    EXPECT_GT(scrolled, top + 50);
    EXPECT_EQ(Page("BattleMainView/heroList/7", "heroBattle"), "noBattle");
    MouseDrag(item, item + Vec2{0, 150});
    Frames(30);
    EXPECT_LT(ListScroll(), scrolled - 50);
    EXPECT_FALSE(SlotFilled(2));
    for (int i : {6, 7, 8, 12}) EXPECT_EQ(Page("BattleMainView/heroList/" + std::to_string(i), "heroBattle"),
                                          i == 6 ? "alreadyBattle" : "noBattle") << i;

    // Two fingers are two touches: one resting on the screen does not swallow the other's tap,
    // and a finger's small wobble is still a tap.
    Finger(SDL_FINGERDOWN, 1, Centre(At("BattleMainView/enemyPower")));
    Frames(1);
    Vec2 two = Centre(At("BattleMainView/heroList/2"));
    Finger(SDL_FINGERDOWN, 2, two);
    Frames(1);
    Finger(SDL_FINGERMOTION, 2, two + Vec2{-3, 5});
    Frames(1);
    Finger(SDL_FINGERUP, 2, two + Vec2{-3, 5});
    Frames(2);
    Finger(SDL_FINGERUP, 1, Centre(At("BattleMainView/enemyPower")));
    Frames(1);
    EXPECT_TRUE(SlotFilled(2));
    EXPECT_EQ(Page("BattleMainView/heroList/2", "heroBattle"), "alreadyBattle");

    // The wheel scrolls the list under the mouse.
    const float before = ListScroll();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -5;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    wheel.wheel.mouseX = static_cast<int>(item.x * kScale);
    wheel.wheel.mouseY = static_cast<int>(item.y * kScale);
#endif
    Mouse(SDL_MOUSEMOTION, item);
    Push(wheel);
    Frames(30);
    EXPECT_GT(ListScroll(), before + 50);

    // Starting stores what the pointer arranged.
    const auto& heroes = Data::inst().heroes().list();
    const int green = heroes.at(0)->id, blue = heroes.at(6)->id;
    Tap("BattleMainView/startChangeBtn");
    Frames(2);
    const auto& lineUp = Data::inst().user().battleLineUp.at("CommonLesson");
    EXPECT_EQ(lineUp.at("1"), blue);
    EXPECT_EQ(lineUp.at("4"), green);
    EXPECT_EQ(lineUp.at("3"), -1);
    EXPECT_EQ(lineUp.at("5"), -1);
}

TEST_F(RealEvents, TheBackKeyClosesTheTopViewAsItsOwnWayOutWould) {
    auto& ui = UIManager::inst();
    // Escape while typing only leaves the input.
    Tap("HomeView/userName");
    ASSERT_NE(engine::ui::Root::Main()->Focus(), nullptr);
    Key(SDLK_ESCAPE);
    Frames(1);
    EXPECT_EQ(engine::ui::Root::Main()->Focus(), nullptr);

    OpenLineUp();
    // A confirmation over the full screen: back cancels it, its action does not run.
    bool confirmed = false;
    ui.Confirm("sure?", [&] { confirmed = true; });
    Frames(1);
    ASSERT_EQ(ui.openedViewStack().size(), 2u);
    Key(SDLK_AC_BACK);
    Frames(1);
    EXPECT_FALSE(confirmed);
    ASSERT_EQ(ui.openedViewStack().size(), 1u);

    // An alert, whose close button is hidden, goes the same way.
    ui.Alert("alert");
    Frames(1);
    Key(SDLK_ESCAPE);
    Frames(1);
    ASSERT_EQ(ui.openedViewStack().size(), 1u);

    // A window without a close button goes as a tap outside it would.
    auto things = std::make_shared<Params>();
    (*things)["thingItemList"] = std::vector<GetThingItem>{};
    ui.OpenWindow("GetThingView", things);
    Frames(1);
    ASSERT_EQ(ui.openedViewStack().size(), 2u);
    ASSERT_FALSE(ui.openedViewStack().back()->closable());
    Key(SDLK_ESCAPE);
    Frames(1);
    ASSERT_EQ(ui.openedViewStack().size(), 1u);

    // The line-up itself closes as its close button would: nothing stored.
    Tap("BattleMainView/heroList/0");
    Key(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(ui.openedViewStack().empty());
    EXPECT_EQ(Data::inst().user().battleLineUp.count("CommonLesson"), 0u);

    // On the bare main frame it does nothing.
    Key(SDLK_ESCAPE);
    Key(SDLK_AC_BACK);
    Frames(2);
    EXPECT_TRUE(ui.openedViewStack().empty());
    EXPECT_TRUE(At("MainView").Displayed());
}

TEST_F(RealEvents, ABackgroundWindowPausesTheMusicAndSlowsTheFrames) {
    ASSERT_FALSE(app->Background());
    const float played = app->FrameBudget();
    struct Case {
        Uint8 event;
        bool background;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_FOCUS_LOST, true},
                 {SDL_WINDOWEVENT_RESTORED, true},    {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const Case& c : cases) {
        Window(c.event);
        Frames(1);
        EXPECT_EQ(app->Background(), c.background) << int(c.event);
        EXPECT_EQ(engine::MainAudio()->Paused(), c.background) << int(c.event);
        if (c.background) EXPECT_GE(app->FrameBudget(), 0.2f);
        else EXPECT_FLOAT_EQ(app->FrameBudget(), played);
    }
    EXPECT_LT(played, 0.02f);
}

TEST_F(RealEvents, TheWindowsCloseButtonEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frames(1);
    EXPECT_TRUE(app->QuitRequested());
}

}  // namespace
