#include "game/manager/GameSystem.h"

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <utility>

#include "engine/app/Keyboard.h"
#include "engine/core/BoundedInput.h"
#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/core/Text.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PrefStore.h"
#include "game/view/RuleViews.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/manager/AudioManager.h"
#include "game/rules/Statistics.h"
#include "game/base/LogManager.h"

namespace {
// The strings are taken by value because the coroutine outlives the call that starts it;
// references to the caller's temporaries would dangle.
engine::Routine PutVisit(std::string url, std::string body) {
    // The flag is shared because the HTTP callback and the waiting routine may end in either
    // order, and neither may write to or read from a dead local.
    auto done = std::make_shared<bool>(false);
    // The answer, its status and any failure are ignored: nothing is retried or stored.
    engine::MainHttp().Put(url, body, "application/json; charset=utf-8",
                           [done](const engine::HttpResult&) { *done = true; });
    // A named awaiter: GCC 12 mishandles some temporaries inside a co_await expression.
    engine::WaitUntil finished{[done] { return *done; }};
    co_await finished;
}
}  // namespace

// Maps a system locale to a game language code: "zh_Hant_HK" gives "tw", "zh-CN" gives "cn",
// "ko_KR" gives "kr", and "fr-FR" gives an empty string, meaning not supported.
std::string GameSystem::LanguageOfLocale(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find_first_of("_-"));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The size test matters for a bare "zh": with no separator, substr would start past the end
    // and throw.
    const std::string rest = locale.size() > lang.size() ? locale.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        // Traditional script, or the regions that write it.
        for (const char* t : {"Hant", "TW", "HK", "MO"})
            if (rest.find(t) != std::string::npos) return "tw";
        return "cn";
    }
    if (lang == "en" || lang == "vi" || lang == "de") return lang;
    if (lang == "ko") return "kr";
    return {};
}

std::string GameSystem::ChooseLanguage() {
    // A stored choice wins, then the first preferred locale the game supports, then the shipped
    // setting. The store is checked first because there may be none.
    std::string code = engine::HasMainStore() ? engine::MainStore().GetString("select_language") : "";
    if (!code.empty()) return code;
    // The system's language when we speak it; it is not stored until the player picks one.
    for (const std::string& locale : engine::PreferredLocales()) {
        code = LanguageOfLocale(locale);
        if (!code.empty()) return code;
    }
    return engine::text::Trim(engine::ReadSettingText("Setting/language_setting"));
}

std::string GameSystem::MakeLogUrl(const std::string& rawHost) {
    std::string host = engine::text::Trim(rawHost);
    // A host name, an IPv4 address or a bracketed IPv6 address; nothing that could change the
    // scheme, port or path of the request.
    static const std::regex ok(R"(([A-Za-z0-9]([A-Za-z0-9-]{0,62})(\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*)|(\[[0-9A-Fa-f:.]+\]))");
    // The length is tested before the pattern, so the regex never runs on longer text. The whole
    // string must match: "logs:80" is refused because the port is fixed below. An empty result
    // switches sending off.
    if (host.empty() || host.size() > 253 || !std::regex_match(host, ok)) return {};
    return "http://" + host + ":8088/visit";
}

void GameSystem::Awake() {
    _setLanguage(ChooseLanguage());

    const auto& opts = engine::CurrentOptions();
    // An option that is given wins even when empty, so an empty host on purpose overrides the
    // setting and turns visits off.
    std::string host = opts.visitLogHost ? *opts.visitLogHost
                                         : engine::ReadSettingText("Setting/visit_log");
    LOG_URL = MakeLogUrl(host);
    // A host that is set but refused is a mistake worth one line; no host at all is a choice.
    static bool saidRefused = false;
    // The exchange comes last so that the flag is set only when the warning is really printed;
    // being static, it also holds across restarts.
    if (LOG_URL.empty() && !engine::text::Trim(host).empty() && !std::exchange(saidRefused, true))
        engine::log::Warn("visit log: host '" + engine::text::Trim(host).substr(0, 80) +
                          "' is not a host name or address; no visits are sent");

    UIManager::inst().Init(&Owner());

    auto& bus = NotifyCenter::GlobalCenter();
    // Each callback holds this object's pointer, so every observer added here needs its
    // counterpart in RemoveObservers; one left behind would call into a destroyed component.
    bus.AddObserver(NotifyType::ShowHangScene, NotifyCallback(this, &GameSystem::ShowHangScene));
    bus.AddObserver(NotifyType::HideHangScene, NotifyCallback(this, &GameSystem::HideHangScene));
    bus.AddObserver(NotifyType::ShowWarScene, NotifyCallback(this, &GameSystem::ShowWarScene));
    bus.AddObserver(NotifyType::HideWarScene, NotifyCallback(this, &GameSystem::HideWarScene));
    bus.AddObserver(NotifyType::StartGame, NotifyCallback(this, &GameSystem::StartGame));
    bus.AddObserver(NotifyType::SendLog, NotifyCallback(this, &GameSystem::SendLog));
}

void GameSystem::_setLanguage(const std::string& code) {
    Config::language = code;
    UIManager::LoadStringSource(code);
}

void GameSystem::RemoveObservers() {
    auto& bus = NotifyCenter::GlobalCenter();
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::ShowHangScene));
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::HideHangScene));
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::ShowWarScene));
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::HideWarScene));
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::StartGame));
    bus.RemoveObserver(NotifyCallback(this, &GameSystem::SendLog));
    // The views' answers to the rules' reports, started by UIManager::Init in Awake, go with the game.
    RuleViews::Stop();
}

void GameSystem::OnDestroy() { RemoveObservers(); }

void GameSystem::Update(float dt) {
    UIManager::inst().Update(dt);
    if (engine::Keyboard::WentDown(engine::Key::Back)) UIManager::inst().CloseCurrentAsCancel();
    if (engine::Keyboard::WentDown(engine::Key::F1)) UIManager::inst().OpenWindow("SetColorView");
    // Wiping every account on one key press is a developer's tool, never a player's.
    if (engine::Keyboard::WentDown(engine::Key::F2) && engine::CurrentOptions().dev && engine::HasMainStore())
        engine::MainStore().DeleteAll();
}

void GameSystem::StartGame(const Params*) {
    // The account's play begins: its totals listen from here, and the start itself counts.
    if (const ActionOutcome started = Statistics::Start(); !started) UIManager::inst().Show(started.refusal);
    if (homeUIPanel) homeUIPanel->SetActive(false);
    if (uiPanel) uiPanel->SetActive(true);
    if (AudioManager::inst) AudioManager::inst->PlayMusic("bgm_main");
}

void GameSystem::SendLog(const Params* p) {
    std::string packageId = p ? p->GetString(ParamKey::packageId) : "";
    std::string page = p ? p->GetString(ParamKey::page) : "";
    std::string event = p ? p->GetString(ParamKey::event) : "";
    if (LOG_URL.empty()) return;  // no host configured: a desktop game does not phone home
    nlohmann::ordered_json body;
    body["packageId"] = packageId;
    body["page"] = page;
    body["event"] = event;
    // Bytes that are not UTF-8 are replaced, since dump would otherwise throw on them. The request
    // runs as a routine on this object, so the caller does not wait for the answer.
    engine::StartRoutine(Owner(), PutVisit(LOG_URL, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

void GameSystem::ShowWarScene(const Params* p) {
    // A second request while a battle is shown is ignored, so the running one keeps its id and
    // type.
    if (_warScene) return;
    HideHangScene(nullptr);
    if (!warSceneTemplate) return;
    auto scene = warSceneTemplate();
    // The battle's id and type are filled in before the scene joins the tree, so the logic finds
    // them whenever it first runs. Without parameters they become empty and 0.
    if (auto* logic = scene->GetComponentInChildren<WarSceneLogic>()) {
        logic->battleId = p ? p->GetString(ParamKey::battleId) : "";
        logic->battleType = p ? p->GetInt(ParamKey::battleType) : 0;
    }
    // The tree takes ownership and _warScene merely observes. The scene is added beside the
    // panels, not below them, so hiding uiPanel does not hide the battle.
    _warScene = &Owner().Parent()->AddChild(std::move(scene));
    LogManager::inst().Log("WarScene", "Open");
    if (uiPanel) uiPanel->SetActive(false);
    UIManager::inst().CloseAll();
}

void GameSystem::HideWarScene(const Params*) {
    // Without this test a stray hide request would show the main panel and start the hang scene,
    // even before the game has begun.
    if (!_warScene) return;
    _warScene->Destroy();
    LogManager::inst().Log("WarScene", "Close");
    // Cleared so that the next ShowWarScene gets past its own test.
    _warScene = nullptr;
    if (uiPanel) uiPanel->SetActive(true);
    ShowHangScene(nullptr);
}

void GameSystem::ShowHangScene(const Params*) {
    // Repeated requests keep the scene already shown, and nothing happens until a factory is set.
    if (_hangScene || !hangSceneTemplate) return;
    _hangScene = &Owner().Parent()->AddChild(hangSceneTemplate());
}

void GameSystem::HideHangScene(const Params*) {
    if (!_hangScene) return;
    _hangScene->Destroy();
    // Forgetting the destroyed scene lets ShowHangScene build a new one and makes a second hide
    // harmless.
    _hangScene = nullptr;
}
