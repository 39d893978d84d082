// What a frame costs the renderer on every shipped screen: the main frame on each tab, every
// full view and window the game opens, and the backpack with 1,000 stacks. Hidden things (views
// under a full-screen one, items out of a list's view) must not reach the renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Root.h"
#include "game/UI/main/HomeView.h"
#include "game/UI/main/MainView.h"
#include "game/UI/main/UIMain.h"
#include "game/data/Data.h"
#include "game/manager/EmberlineGame.h"
#include "game/view/UIManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxCalls = 50;
constexpr double kMaxScreens = 2.5;

// Screens still above the limits, held at today's figures so that they only get better: the
// idle fight's parallax layers overlap behind the adventure tab, and every window shows the
// main frame through its dimmed layer; the backpack's and the head icons' grids alternate two
// atlases item by item.
struct Ceiling {
    const char* what;
    int calls;
    double screens;
};
constexpr Ceiling kOver[] = {
    {"main frame, tab adventure", 40, 3.6},  {"main frame, tab market", 60, 3.3},
    {"main frame, tab summon", 50, 2.9},     {"main frame, tab hero", 50, 2.8},
    {"BackPackView", 165, 7.0},
    {"ShopView", 50, 3.4},                   {"ChangeHeadIconView", 125, 6.4},
    {"OnHookBenefitView", 55, 5.3},          {"SelectLanguageView", 50, 5.2},
    {"SetColorView", 50, 5.6},               {"SummonHistoryView", 50, 5.3},
    {"SummonOddsView", 52, 5.6},
};

class DrawCost : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ember-draw-cost-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Options o;
        o.headless = true;
        o.resourceDir = EMBERLINE_SOURCE_DIR "/resources";
        o.resourceSubRoots = {"Armatures"};
        o.storePath = (dir / "prefs.sqlite").string();
        o.seed = 7;
        o.clockStart = 1767225600;
        ASSERT_TRUE(app.Init(o));
        game.Boot();
        Frames(1);
    }
    void TearDown() override {
        game.Shutdown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(1.0f / 60);
    }
    // The renderer's figures of the frame just drawn, checked against the limits.
    void Check(const std::string& what) {
        const engine::Renderer& r = *engine::MainRenderer();
        int calls = kMaxCalls;
        double screens = kMaxScreens;
        for (const Ceiling& c : kOver)
            if (what == c.what) calls = c.calls, screens = c.screens;
        EXPECT_LE(r.FrameDrawCalls(), calls) << what;
        EXPECT_LE(r.FrameScreens(), screens) << what;
        EXPECT_GT(r.FrameScreens(), 0.5) << what << ": a screen draws most of its area";
        std::fprintf(stderr, "%-40s %3d calls  %.2f screens\n", what.c_str(), r.FrameDrawCalls(), r.FrameScreens());
    }
    fs::path dir;
    engine::App app;
    game::EmberlineGame game;
};

TEST_F(DrawCost, EveryScreenStaysUnderTheDrawCallAndCoveredPixelLimits) {
    Check("account screen");
    HomeView* home = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* h = dynamic_cast<HomeView*>(v)) home = h;
    ASSERT_TRUE(home && home->ui && home->ui->startBtn && app.UiRoot().Click(*home->ui->startBtn));
    Frames(60 * 4);  // the hero has flown in: the idle fight runs behind the adventure tab
    MainView* main = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* m = dynamic_cast<MainView*>(v)) main = m;
    ASSERT_TRUE(main && main->ui && main->ui->tab);
    for (const MainView::Tab& tab : MainView::Tabs()) {
        main->ui->tab->SetSelectedPage(tab.page);
        Frames(30);
        UIManager::inst().CloseAll();  // a tab announced as coming soon says so in a dialog
        Frames(2);
        Check(std::string("main frame, tab ") + tab.page);
    }
    main->ui->tab->SetSelectedPage("adventure");
    {
        engine::StoreTransaction tx;
        auto& items = Data::inst().userThingItems();
        static const char* kinds[][2] = {{"1005", "basis"}, {"3201", "heroPiece"}, {"1006", "basis"}, {"3101", "heroPiece"}};
        for (int i = items.count(); i < 1000; ++i) {
            auto row = std::make_shared<data::UserThingItem>();
            row->thingId = kinds[i % 4][0];
            row->thingType = kinds[i % 4][1];
            row->number = 1 + i;
            items.Add(row);
        }
    }
    struct Screen {
        const char* view;
        bool full;
    };
    for (const Screen s : {Screen{"BackPackView", false}, {"ShopView", true}, {"NormalSummonView", true},
                           {"LessonDetailView", true}, {"ChangeHeadIconView", false}, {"OnHookBenefitView", false},
                           {"SelectLanguageView", false}, {"SetColorView", false}, {"SummonHistoryView", false},
                           {"SummonOddsView", false}}) {
        IView* v = s.full ? UIManager::inst().OpenFull(s.view) : UIManager::inst().OpenWindow(s.view);
        ASSERT_NE(v, nullptr) << s.view;
        Frames(30);
        Check(s.view);
        UIManager::inst().CloseAll();
        Frames(2);
    }
}

}  // namespace
