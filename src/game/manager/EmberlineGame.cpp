#include "game/manager/EmberlineGame.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/audio/Audio.h"
#include "game/view/GameSingletons.h"
#include "game/view/SoundSettings.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/data/DataState.h"
#include "game/data/SalvageCheck.h"
#include "game/manager/AudioManager.h"
#include "game/manager/CameraAdjust.h"
#include "game/manager/GameSystem.h"
#include "game/manager/GuideHand.h"
#include "game/manager/PanelLogic.h"
#include "game/manager/StoreWatch.h"
#include "game/manager/UiCommands.h"
#include "game/rules/Achievements.h"
#include "game/rules/DailyTasks.h"
#include "game/rules/Guide.h"
#include "game/rules/PurchaseManager.h"
#include "game/rules/Statistics.h"
#include "game/UI/screens/Screens.h"
#include "engine/ui/TextureCache.h"
#include "game/UI/main/HomeView.h"
#include "game/view/UIManager.h"

namespace game {

std::vector<std::function<void()>> EmberlineGame::Prepare() {
    // Returns two separate jobs, one for pictures and UI packages and one for the configuration;
    // the caller decides when they run.
    return {[] {
                // The first screen's picture, the largest: its decoding starts first.
                engine::ui::TextureCache::Main().Load(HomeView::kBackground);
                UIManager::LoadPackages();
            },
            [] { Config::Prepare(); }};
}

void EmberlineGame::Boot() {
    // Before the first screen reads a name or writes the senior account: records carried over
    // from a damaged store are checked and their names linked again first.
    if (engine::HasMainStore()) SalvageCheck::Run();
    DailyTasks::Listen();
    engine::Scene* scene = engine::Scene::Main();
    if (!scene) return;
    RegisterScreens();
    auto& root = scene->Root().CreateChild("Game");
    root_ = &root;

    root.CreateChild("Main Camera").AddComponent<CameraAdjust>();
    root.CreateChild("Audio").AddComponent<AudioManager>();

    // The guide before the game system: it sees the back key while a view it would close is open.
    Guide::Listen();
    root.CreateChild("Guide").AddComponent<GuideHand>();
    auto& systemObj = root.CreateChild("GameSystem");
    auto& homePanel = root.CreateChild("HomeUIPanel");
    auto& mainPanel = root.CreateChild("UIPanel");
    mainPanel.SetActive(false);

    auto& system = systemObj.AddComponent<GameSystem>();
    system.homeUIPanel = &homePanel;
    system.uiPanel = &mainPanel;
    system.warSceneTemplate = [] { return MakeWarScene(); };
    system.hangSceneTemplate = [] { return MakeHangScene(); };

    homePanel.AddComponent<HomeUILogic>();
    mainPanel.AddComponent<UILogic>();
    StoreWatch::Start();
}

void EmberlineGame::Shutdown() {
    StoreWatch::Stop();
    // Objects first (their observers leave the bus), then the singletons.
    if (root_ && root_->Parent()) root_->Parent()->DetachChild(root_).reset();
    root_ = nullptr;
    ResetSingletons();
}

void EmberlineGame::ResetSingletons() {
    PurchaseManager::Reset();  // leaves the purchase service before the bus and the views go
    ResetGameSingletons();
}

void EmberlineGame::RegisterCommands(engine::Driver& d) {
    RegisterUiCommands(d);
    d.Register("dump state", [](const engine::DriverCommand&) {
        engine::DriverReply reply;
        reply.fields["state"] = DataState::Dump();
        return reply;
    });
    d.Register("dump goals", [](const engine::DriverCommand&) {
        engine::DriverReply reply;
        reply.fields["guide"] = Guide::Report();
        reply.fields["daily"] = DailyTasks::Report();
        reply.fields["chest"] = DailyTasks::ChestReport();
        reply.fields["achievements"] = Achievements::Report();
        reply.fields["stats"] = Statistics::Report();
        return reply;
    });
    // What the guide's hand points at: {"guide":STEP_OR_NULL,"target":PATH_OR_NULL}.
    d.Register("dump guide", [](const engine::DriverCommand&) {
        engine::DriverReply reply;
        reply.fields["guide"] = Guide::Report();
        const std::string& target = GuideHand::TargetPath();
        reply.fields["target"] = target.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(target);
        return reply;
    });
    // Test-only: "store refuse N" makes the next N commits fail as on a full disk.
    d.Register("store refuse", [](const engine::DriverCommand& c) {
        int count = 0;
        const std::string word = c.words.size() == 1 ? c.words[0] : std::string();
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), count);
        if (word.empty() || ec != std::errc() || end != word.data() + word.size() || count < 0)
            return engine::DriverReply::Fail("store refuse expects a number of commits");
        engine::MainStore().FailCommitsForTest(count);
        return engine::DriverReply();
    });
    d.Register("dump audio", [](const engine::DriverCommand&) {
        // What the player set, and what the mixer is given (0 to 128) after the mute.
        engine::DriverReply reply;
        const engine::Audio* audio = engine::MainAudio();
        const engine::AudioSource* music = AudioManager::inst ? AudioManager::inst->musicPlayer() : nullptr;
        reply.fields["audio"] = {{"musicVolume", SoundSettings::MusicVolume()},
                                 {"soundVolume", SoundSettings::SoundVolume()},
                                 {"muted", SoundSettings::Muted()},
                                 {"musicDevice", audio ? audio->MusicDeviceVolume() : 0},
                                 {"soundDevice", audio ? audio->SoundDeviceVolume() : 0},
                                 {"music", music ? music->ClipPath() : ""},
                                 {"musicPlaying", music && music->IsPlaying()},
                                 {"musicDuck", audio ? audio->MusicDuck() : 1.0f},
                                 // The sound effects started since the last dump, in order.
                                 {"sounds", AudioManager::inst ? AudioManager::inst->TakeStarted()
                                                               : std::vector<std::string>{}}};
        return reply;
    });
    // "expect sound NAME": NAME was started since the last "dump audio" (which still lists it).
    d.Register({"expect sound", engine::DriverArgs::Exactly(1), "NAME", [](const engine::DriverCommand& c) {
                    const std::string& name = c.words[0];
                    if (AudioManager::inst)
                        for (const std::string& s : AudioManager::inst->Started())
                            if (s == name) return engine::DriverReply();
                    return engine::DriverReply::Fail("expect sound " + name + ": not started since the last dump audio");
                }});
    d.Register("dump battle", [](const engine::DriverCommand&) {
        // "battle" is the last finished battle; "current" the clocks of the one running now.
        const WarSceneLogic::Outcome& o = WarSceneLogic::LastOutcome();
        auto side = [](const std::vector<WarSceneLogic::Outcome::Fighter>& fighters) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& f : fighters)
                list.push_back({{"place", f.place}, {"hero", f.heroId}, {"hp", f.hp}, {"dead", f.isDead}});
            return list;
        };
        engine::DriverReply reply;
        if (const WarSceneLogic* war = WarSceneLogic::Current())
            reply.fields["current"] = {{"battleSeconds", war->battleTime()}, {"wallSeconds", war->wallTime()},
                                       {"speed", war->speed()}};
        reply.fields["battle"] = {{"running", WarSceneLogic::Current() != nullptr},
                                  {"win", o.isWin},
                                  {"left", o.left},
                                  {"battleSeconds", o.battleSeconds},
                                  {"wallSeconds", o.wallSeconds},
                                  {"mine", side(o.mine)},
                                  {"enemies", side(o.enemies)}};
        return reply;
    });
}

}  // namespace game
