/*
 * Runs the start-up object, the notification bus, the panel driver and the visit log on a bare
 * scene, without an application or a renderer. The fixture installs its own resource root,
 * in-memory store and scene as the global ones, and takes the store and scene away again
 * afterwards. Tests build a GameSystem with small scene templates, drive it with notifications,
 * key presses or scene updates of a chosen length, and read the outcome from the system, the store
 * or a local server. A visit log host must be set in the options before the system is made,
 * because LOG_URL is already settled by then. The plain tests check static helpers against tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Keyboard.h"
#include "engine/core/Log.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/manager/CameraAdjust.h"
#include "game/manager/EmberlineGame.h"
#include "game/manager/GameSystem.h"
#include "game/base/LogManager.h"
#include "game/manager/PanelLogic.h"
#include "support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

// A root view that counts what its panel driver asks of it.
struct CountingView : IView {
    // Static because the view manager creates the view through a factory and the test holds no
    // instance. They keep their values between tests, so a test zeroes them before it counts.
    static inline int updates = 0, ticks = 0;
    void Init(std::shared_ptr<Params>) override {}
    engine::ui::GComponent* GetUI() override { return nullptr; }
    void Update() override { ++updates; }
    void BeforeClose() override {}
    void BeforeOpen() override {}
    void Dispose() override {}
    void TimeProgress() override { ++ticks; }
    void Visible(bool) override {}
    bool isWindow() const override { return false; }
    void isWindow(bool) override {}
    bool closable() const override { return false; }
    void closable(bool) override {}
    void SetParent(IView*) override {}
    // The same name the view is registered under, so it takes the place of the real account view.
    const char* ClassName() const override { return "HomeView"; }
};

class GameSpine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ember-spine-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Setting");
        // The file ends in a newline, yet "en" is expected from it, so the reader has to trim what
        // it loads.
        std::ofstream(dir / "Setting/language_setting.txt") << "en\n";
        engine::MainResources().SetRoots({dir});
        std::string err;
        // An SQLite database in memory: each test starts without any keys and leaves no file. The
        // fixture owns it and the global store is only a plain pointer to it.
        store = engine::PrefStore::Open(":memory:", &err);
        engine::SetMainStore(store.get());
        engine::Scene::SetMain(&scene);
    }
    // Order matters: the singletons and the scene's objects go while the store and scene are still
    // installed, and the global pointers are cleared before the members they point to die. Default
    // options are put back so that a dev flag or log host does not reach the next test.
    void TearDown() override {
        game::EmberlineGame::ResetSingletons();
        scene.Clear();
        engine::Scene::SetMain(nullptr);
        engine::SetMainStore(nullptr);
        engine::SetCurrentOptions({});
        fs::remove_all(dir);
    }
    // The templates and the panel are filled in after AddComponent, so no scene may be requested
    // before this returns. Each template builds a new object per call. The battle one carries a
    // WarSceneLogic because a test reads the battle's parameters from it; the idle one is empty.
    GameSystem& MakeSystem() {
        auto& obj = scene.Root().CreateChild("GameSystem");
        auto& gs = obj.AddComponent<GameSystem>();
        gs.warSceneTemplate = [] {
            auto o = std::make_unique<engine::GameObject>("WarScene");
            o->AddComponent<WarSceneLogic>();
            return o;
        };
        gs.hangSceneTemplate = [] { return std::make_unique<engine::GameObject>("HangScene"); };
        gs.uiPanel = &scene.Root().CreateChild("UIPanel");
        return gs;
    }
    // Handlers run inside the call, which is why tests can check the result on the next line
    // without updating the scene.
    void Send(NotifyType t, const Params* p = nullptr) { NotifyCenter::GlobalCenter().SendNotifiaction(t, p); }

    fs::path dir;
    std::unique_ptr<engine::PrefStore> store;
    engine::Scene scene;
};

}  // namespace

// An orthographic size is half the visible height, so a width of 7.2 needs 3.6 * h / w: 3.6 * 1920
// / 1080 = 6.4 and 3.6 * 2340 / 1080 = 7.8. 720 x 1280 has the proportions of the first case and
// gets the same size.
TEST(CameraAdjust, VisibleWidthIsAlwaysSevenPointTwoUnits) {
    struct Case {
        float w, h, size;
    } cases[] = {{1080, 1920, 6.4f}, {1080, 2340, 7.8f}, {720, 1280, 6.4f}};
    for (auto c : cases) EXPECT_FLOAT_EQ(CameraAdjust::OrthographicSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(GameSpine, LanguageComesFromThePreferenceElseTheSetting) {
    EXPECT_EQ(GameSystem::ChooseLanguage(), "en");
    store->SetString("select_language", "");
    EXPECT_EQ(GameSystem::ChooseLanguage(), "en");
    store->SetString("select_language", "de");
    EXPECT_EQ(GameSystem::ChooseLanguage(), "de");
    // Making the system is what copies the chosen language into Config.
    MakeSystem();
    EXPECT_EQ(Config::language, "de");
}

TEST_F(GameSpine, PanelTicksItsRootOncePerSecondDroppingTheExcess) {
    // Registered before the driver is added, so the driver finds this view when it asks for its
    // root.
    UIManager::RegisterView("HomeView", [] { return std::make_unique<CountingView>(); });
    CountingView::updates = CountingView::ticks = 0;
    scene.Root().CreateChild("HomeUIPanel").AddComponent<HomeUILogic>();
    std::vector<int> ticks;
    for (int i = 0; i < 4; ++i) {
        // Steps of 0.6 s: the first leaves 0.6 s and no tick, the second reaches 1.2 s and ticks,
        // and the same pair repeats. Update is called on all four steps.
        scene.Update(0.6f);
        ticks.push_back(CountingView::ticks);
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(CountingView::updates, 4);
}

TEST_F(GameSpine, SceneSwitchingIgnoresRedundantRequests) {
    auto& gs = MakeSystem();
    Send(NotifyType::ShowHangScene);
    auto* idle = gs.hangScene();
    ASSERT_NE(idle, nullptr);
    Send(NotifyType::ShowHangScene);
    EXPECT_EQ(gs.hangScene(), idle);

    Params first, second;
    first["battleId"] = std::string("12");
    first["battleType"] = 3;
    second["battleId"] = std::string("99");
    Send(NotifyType::ShowWarScene, &first);
    // Sent while the first battle is on, so it must change nothing: the id stays "12" below, not
    // "99".
    Send(NotifyType::ShowWarScene, &second);
    ASSERT_NE(gs.warScene(), nullptr);
    EXPECT_EQ(gs.hangScene(), nullptr);
    EXPECT_FALSE(gs.uiPanel->ActiveSelf());
    auto* logic = gs.warScene()->GetComponent<WarSceneLogic>();
    EXPECT_EQ(logic->battleId, "12");
    EXPECT_EQ(logic->battleType, 3);

    Send(NotifyType::HideWarScene);
    EXPECT_EQ(gs.warScene(), nullptr);
    EXPECT_NE(gs.hangScene(), nullptr);  // back even when the adventure tab is not shown
    EXPECT_TRUE(gs.uiPanel->ActiveSelf());
    Send(NotifyType::HideWarScene);  // no battle: ignored
    // The tree is searched only after an update, which gives destroyed objects their time to leave
    // it.
    scene.Update(0.016f);
    EXPECT_EQ(scene.Root().Find("WarScene"), nullptr);
}

TEST_F(GameSpine, DestroyedStartUpObjectLeavesTheBus) {
    auto& gs = MakeSystem();
    // Its own six, and the six reports of the rules and the battle its view manager answers.
    EXPECT_EQ(NotifyCenter::GlobalCenter().notifyMap().size(), 12u);
    gs.Owner().Destroy();
    scene.Update(0.016f);
    // Empty, not six: the view manager's entries go along with the system's own. A handler left
    // behind would be called on a destroyed object.
    EXPECT_TRUE(NotifyCenter::GlobalCenter().notifyMap().empty());
}

TEST_F(GameSpine, EachVisitLogCallSendsExactlyOnePut) {
    testsupport::TestServer server(testsupport::OwnAddress(1), true);
    ASSERT_TRUE(server.Ok());
    engine::Options o;
    o.packageId = "app.emberline.test";
    o.visitLogHost = testsupport::OwnAddress(1);
    engine::SetCurrentOptions(o);
    MakeSystem();
    LogManager::inst().Log("MainView", "Enter");
    for (int i = 0; i < 1000 && server.Requests().empty(); ++i) {  // up to 5 s on a loaded machine
        scene.Update(0.016f);
        engine::MainHttp().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop stops at the first request. Draining afterwards gives a second one the chance to
    // arrive, so that the count of exactly one means something.
    engine::MainHttp().Drain(2000);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "PUT");
    EXPECT_EQ(reqs[0].target, "/visit");
    EXPECT_EQ(reqs[0].body, R"({"packageId":"app.emberline.test","page":"MainView","event":"Enter"})");
}

TEST_F(GameSpine, NoHostMeansNothingIsSent) {
    auto& gs = MakeSystem();
    EXPECT_EQ(gs.LOG_URL, "");
    LogManager::inst().Log("MainView", "Enter");
    // Checked straight after the call without polling, so a request that had merely been queued
    // would show.
    EXPECT_EQ(engine::MainHttp().InFlight(), 0);
}

TEST_F(GameSpine, ARefusedHostIsSaidOnceAndNothingIsSent) {
    engine::Options o;
    o.visitLogHost = "logs.example.org/x?y";
    engine::SetCurrentOptions(o);
    // The warning must pass the log filter, and the capture must start before the first system is
    // made, since that is when the host is judged.
    engine::log::SetMinimum(engine::log::Level::Warn);
    testing::internal::CaptureStderr();
    auto& first = MakeSystem();
    auto& second = MakeSystem();  // a restarted game reads the same setting
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.LOG_URL, "");
    EXPECT_EQ(second.LOG_URL, "");
    const auto at = said.find("visit log: host 'logs.example.org/x?y'");
    EXPECT_NE(at, std::string::npos) << said;
    // Searches on from just past the first mention. The memory of having warned must therefore
    // outlive a single GameSystem, as the second one stays quiet.
    EXPECT_EQ(said.find("visit log", at + 1), std::string::npos) << "said once: " << said;
    LogManager::inst().Log("MainView", "Enter");
    EXPECT_EQ(engine::MainHttp().InFlight(), 0);
}

// Surrounding blanks are trimmed, while a slash, an @, a colon or an inner space refuses the host.
// Port and path are always added by the function, so "host:99" cannot choose its own port and
// yields an empty URL.
TEST(GameSystemUrl, OnlyWellFormedHostsMakeAnEndpoint) {
    EXPECT_EQ(GameSystem::MakeLogUrl("logs.example.org"), "http://logs.example.org:8088/visit");
    EXPECT_EQ(GameSystem::MakeLogUrl(" 127.0.0.1\n"), "http://127.0.0.1:8088/visit");
    for (const char* bad : {"", "evil.org/x?", "a@b", "host:99", "file:///etc", "a b"})
        EXPECT_EQ(GameSystem::MakeLogUrl(bad), "") << bad;
}

TEST_F(GameSpine, F2WipesTheStoreOnlyInDevelopmentRuns) {
    MakeSystem();
    store->SetString("user_name:A", "1");
    engine::Keyboard::Press(engine::Key::F2);
    scene.Update(0.016f);
    // Ends the key press, so the later one counts as new and does not carry over from this frame.
    engine::Keyboard::EndFrame();
    EXPECT_TRUE(store->HasKey("user_name:A"));
    engine::Options o;
    o.dev = true;
    // The same system is still running: the dev flag is read when the key is pressed, not when the
    // system is made.
    engine::SetCurrentOptions(o);
    engine::Keyboard::Press(engine::Key::F2);
    scene.Update(0.016f);
    engine::Keyboard::EndFrame();
    EXPECT_FALSE(store->HasKey("user_name:A"));
}

// For Chinese the script or region decides: TW, HK and Hant give "tw", the rest "cn". Elsewhere
// the language part alone counts, in either case, so de_AT gives "de". "kr" is the game's code and
// not a locale's language, which is "ko", so it maps to nothing, as does any unsupported language.
TEST(GameSystemLanguage, SystemLocalesMapToTheSixLanguagesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN", "cn"}, {"zh", "cn"},      {"zh_Hans_CN", "cn"}, {"zh_TW", "tw"}, {"zh_HK", "tw"},
        {"zh-Hant", "tw"}, {"en_US", "en"}, {"EN", "en"},         {"vi_VN", "vi"}, {"de_AT", "de"},
        {"ko_KR", "kr"},  {"kr", ""},       {"fr_FR", ""},        {"", ""},
    };
    for (auto [locale, code] : cases) EXPECT_EQ(GameSystem::LanguageOfLocale(locale), code) << locale;
}
