// What a frame costs the renderer on every shipped screen: the main frame on each tab, every
// full view and window the game opens (each registered view, the equipment windows' tabs
// included), the backpack with 1,000 stacks and a battle with its result. Each stays under 50 draw
// calls and 2.5 screens of covered pixels, and still draws most of a screen (an over-eager cull
// would not).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Root.h"
#include "game/rules/SummonType.h"
#include "game/UI/main/HomeView.h"
#include "game/UI/main/MainView.h"
#include "game/UI/equip/RefiningEquipmentView.h"
#include "game/UI/main/UIMain.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/data/Data.h"
#include "game/data/EquipItem.h"
#include "game/data/Hero.h"
#include "game/manager/EmberlineGame.h"
#include "game/rules/BattleLineUp.h"
#include "game/rules/GetThingItem.h"
#include "game/view/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Both limits are exclusive: 49 calls pass and 50 fail. Covered area is counted in whole screens,
// so 2.5 means each pixel may be painted two and a half times on average.
constexpr int kMaxCalls = 50;
constexpr double kMaxScreens = 2.5;

// Each test gets its own app and booted game on an empty store, in a folder named by process id so
// that parallel runs do not share one. The game is declared after the app and is therefore
// destroyed before it.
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
        // Seed and start time are constants, so neither differs from one run to the next.
        o.seed = 7;
        o.clockStart = 1767225600;
        ASSERT_TRUE(app.Init(o, &game));  // the start-up's workers read what the game prepares
        // Boot needs the app that Init has set up. The single frame after it gives the renderer
        // figures to report, because the test's first Check runs before it draws anything itself.
        game.Boot();
        Frames(1);
    }
    void TearDown() override {
        // The game shuts down here while the app is still alive, since the app only goes with the
        // fixture. The error_code overload keeps a failed folder removal from throwing.
        game.Shutdown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Every frame advances a fixed 1/60 s whatever the real time spent, so Frames(30) is half a
    // simulated second and Frames(60 * 4) is four.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(1.0f / 60);
    }
    // The renderer's figures of the frame just drawn, checked against the limits.
    void Check(const std::string& what) {
        // Only the last drawn frame is measured, so a caller first runs enough frames for the
        // screen to settle. The checks are EXPECT, not ASSERT, so one costly screen does not end
        // the walk and the rest are still reported.
        const engine::Renderer& r = *engine::MainRenderer();
        EXPECT_LT(r.FrameDrawCalls(), kMaxCalls) << what;
        EXPECT_LT(r.FrameScreens(), kMaxScreens) << what;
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
    // The chain of && stops at the first null pointer, so a missing view or button fails the
    // assertion instead of crashing. The click goes straight to the UI root and has to succeed
    // too.
    ASSERT_TRUE(home && home->ui && home->ui->startBtn && app.UiRoot().Click(*home->ui->startBtn));
    Frames(60 * 4);  // the hero has flown in: the idle fight runs behind the adventure tab
    MainView* main = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* m = dynamic_cast<MainView*>(v)) main = m;
    ASSERT_TRUE(main && main->ui && main->ui->tab);
    // The list comes from MainView itself, so a tab added there is measured without a change here.
    for (const MainView::Tab& tab : MainView::Tabs()) {
        main->ui->tab->SetSelectedPage(tab.page);
        Frames(30);
        UIManager::inst().CloseAll();  // a tab announced as coming soon says so in a dialog
        // The figures must come from a frame drawn after the dialog has closed, otherwise its
        // pixels would count towards the tab.
        Frames(2);
        Check(std::string("main frame, tab ") + tab.page);
    }
    // Back to the adventure tab, so the windows below are measured over the idle fight.
    main->ui->tab->SetSelectedPage("adventure");
    {
        engine::StoreTransaction tx;
        auto& items = Data::inst().userThingItems();
        static const char* kinds[][2] = {{"1005", "basis"}, {"3201", "heroPiece"}, {"1006", "basis"}, {"3101", "heroPiece"}};
        // Tops the backpack up instead of adding a fixed number: with 4 rows present it adds 996.
        // The kinds repeat every four rows, so i = 5 gives 5 % 4 = 1, a "3201" heroPiece, with
        // number 6.
        for (int i = items.count(); i < 1000; ++i) {
            auto row = std::make_shared<data::UserThingItem>();
            row->thingId = kinds[i % 4][0];
            row->thingType = kinds[i % 4][1];
            row->number = 1 + i;
            items.Add(row);
        }
    }
    ASSERT_GT(Data::inst().heroes().count(), 0);
    // The count is asserted first because element 0 must exist. The pointer is kept for the whole
    // walk: the fillers below read the hero's id when their screen opens.
    const data::Hero* heroRow = &Data::inst().heroes()[0];
    std::shared_ptr<data::EquipItem> piece;
    {
        engine::StoreTransaction tx;
        piece = std::make_shared<data::EquipItem>();
        piece->equipId = "2021";
        piece->level = 12;
        piece->star = 1;
        piece->heroId = heroRow->id;
        Data::inst().equipItems().Add(piece);
        // Spares get no heroId, unlike the piece above, and one of them shares its equipId "2021".
        for (const char* id : {"2041", "2031", "2011", "2021"}) {
            auto spare = std::make_shared<data::EquipItem>();
            spare->equipId = id;
            Data::inst().equipItems().Add(spare);
        }
    }
    using Fill = std::function<void(Params&)>;
    // One stop of the walk: full picks OpenFull over OpenWindow, and an empty params function
    // leaves the parameters empty. A page can only be given for RefiningEquipmentView, as the loop
    // casts to that type before selecting it.
    struct Screen {
        std::string view;
        bool full;
        Fill params;
        std::string page;  // a tab of the window to show, when it has one
    };
    // The fillers run when their entry is opened, not when the table is built. Those with [&]
    // refer to heroRow and piece, which must outlive the loop. RefiningEquipmentView is listed
    // twice, once as it opens and once on its "starUp" tab.
    const std::vector<Screen> screens = {
        {"BackPackView", false, {}, ""},
        {"ShopView", true, {}, ""},
        {"NormalSummonView", true, [](Params& p) { p["summonType"] = SummonType::NorMal; }, ""},
        {"LessonDetailView", true, [](Params& p) { p[std::string(ParamKey::battle_type)] = BattleType::ResourceLesson; }, ""},
        {"ChangeHeadIconView", false, {}, ""},
        {"OnHookBenefitView", false, {}, ""},
        {"SelectLanguageView", false, {}, ""},
        {"SetColorView", false, {}, ""},
        {"SettingsView", false, {}, ""},
        {"ImportAccountView", false, {}, ""},
        {"BackupsView", false, {}, ""},
        {"SummonHistoryView", false, {}, ""},
        {"PurchaseHistoryView", false, {}, ""},
        {"DailyTaskView", false, {}, ""},
        {"AchievementsView", false, {}, ""},
        {"SummonOddsView", false, [](Params& p) { p["summonType"] = SummonType::NorMal; }, ""},
        {"ThingDetailView", false, [](Params& p) { p[std::string(ParamKey::thingId)] = std::string("1005"), p[std::string(ParamKey::thingType)] = std::string("basis"); }, ""},
        {"GetThingView", false, [](Params& p) { p[std::string(ParamKey::thingItemList)] = std::vector<GetThingItem>{{"1001", 50, "basis"}, {"1002", 900, "basis"}, {"1005", 2, "basis"}}; }, ""},
        {"ConfirmView", false, [](Params& p) { p[std::string(ParamKey::tips)] = std::string("?"); }, ""},
        {"CommonBayWindowTipsView", false, [](Params& p) { p[std::string(ParamKey::tips)] = std::string("!"); }, ""},
        {"LoadingPanel", false, {}, ""},
        {"HeroPanelView", true, [&](Params& p) { p["heroId"] = heroRow->id; }, ""},
        {"HeroEvolveView", false, [&](Params& p) { p["heroId"] = heroRow->id; }, ""},
        {"HeroWakeUpView", false, [&](Params& p) { p["heroId"] = heroRow->id; }, ""},
        {"BattleMainView", true, [](Params& p) { p[std::string(ParamKey::battle_type)] = 3, p[std::string(ParamKey::battle_id)] = std::string("1"); }, ""},
        {"ChangeEquipView", false, [&](Params& p) { p["id"] = piece->id, p["equipPos"] = 1, p["heroId"] = heroRow->id; }, ""},
        {"EquipDetailView", false, [&](Params& p) { p["id"] = piece->id; }, ""},
        {"RefiningEquipmentView", false, [&](Params& p) { p["id"] = piece->id; }, ""},
        {"RefiningEquipmentView", false, [&](Params& p) { p["id"] = piece->id; }, "starUp"},
    };
    // Views that are no screen of their own here: the account screen, the main frame and its
    // tabs (walked above), and the battle's (walked below).
    std::set<std::string> walked = {"HomeView", "MainView", "AdventureView", "HeroView", "MarketView", "LessonView",
                                    "SummonView", "WarHudView", "SummarySuccessView", "SummaryDefeatedView"};
    for (const Screen& s : screens) {
        // A fresh Params for each screen, so no value set for one reaches the next.
        auto params = std::make_shared<Params>();
        if (s.params) s.params(*params);
        IView* v = s.full ? UIManager::inst().OpenFull(s.view, params) : UIManager::inst().OpenWindow(s.view, params);
        ASSERT_NE(v, nullptr) << s.view;
        if (!s.page.empty()) {
            auto* refine = dynamic_cast<RefiningEquipmentView*>(v);
            ASSERT_TRUE(refine && refine->ui && refine->ui->tab) << s.view;
            refine->ui->tab->SetSelectedPage(s.page);
        }
        Frames(30);
        Check(s.view + (s.page.empty() ? "" : ", " + s.page));
        // Closed before the next screen opens, otherwise the windows would pile up and each would
        // be charged for those beneath it.
        UIManager::inst().CloseAll();
        Frames(2);
        walked.insert(s.view);
    }
    // Guards the table against falling behind: a newly registered view fails here until it has an
    // entry in screens or, if it is measured elsewhere, a name in walked.
    for (const std::string& name : UIManager::KnownViews())
        EXPECT_TRUE(walked.count(name)) << name << " is a screen the walk does not look at";

    // A stage battle of five heroes, and how it ends.
    {
        // Places start at -1, so with three heroes the last two stay -1. The line-up is saved
        // before the battle is announced, because the notification carries only a type and an id,
        // no heroes.
        BattleLineUp::RowIds places{-1, -1, -1, -1, -1};
        const auto& heroes = Data::inst().heroes().list();
        for (size_t i = 0; i < places.size() && i < heroes.size(); ++i) places[i] = heroes[i]->id;
        BattleLineUp::Save(BattleType::CommonLesson, places);
    }
    Params battle;
    battle["battleType"] = 3;
    battle["battleId"] = std::string("1");
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowWarScene, &battle);
    Frames(60 * 3);
    Check("battle");
    bool ended = false;
    // At most 7200 frames, two simulated minutes. The prefix test accepts both SummarySuccessView
    // and SummaryDefeatedView, so it does not matter who wins.
    for (int i = 0; i < 60 * 120 && !ended; ++i) {
        Frames(1);
        for (const auto& v : UIManager::inst().openedViewStack())
            if (std::string(v->ClassName()).rfind("Summary", 0) == 0) ended = true;
    }
    ASSERT_TRUE(ended) << "the battle did not end in two minutes";
    // Half a second more, so the result is measured after it has opened and not in its first
    // frame.
    Frames(30);
    Check("battle result");
}

}  // namespace
