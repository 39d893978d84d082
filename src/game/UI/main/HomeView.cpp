#include "game/UI/main/HomeView.h"

#include <cstdlib>
#include <memory>
#include <variant>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextInput.h"
#include "game/view/UIManager.h"
#include "game/UI/main/SettingsView.h"
#include "game/base/Params.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/rules/AccountActions.h"

namespace {

constexpr std::int32_t kAccountMin = 1000;
constexpr std::int32_t kAccountEnd = 9999;  // not included

}  // namespace

UIHome* HomeView::InitUI() { return static_cast<UIHome*>(Own(UIHome::CreateInstance())); }

// An empty code counts as "cn"; a code not listed here gives an empty title.
std::string HomeView::LanguageTitle(const std::string& code) {
    // Each language named in itself, so a player who cannot read the others finds their own.
    if (code.empty() || code == "cn") return "简体中文";
    if (code == "tw") return "繁體中文";
    if (code == "en") return "English";
    if (code == "vi") return "Tiếng Việt";
    if (code == "de") return "Deutsch";
    if (code == "kr") return "한국어";
    return {};
}

void HomeView::BeforeData() {
    auto& store = engine::MainStore();
    ui->startBtn->onClick.Set([this] { ClickStartBtn(); });
    ui->switchLangBtn->onClick.Set([this] { uiManager().OpenWindow("SelectLanguageView"); });
    ui->settingsBtn->onClick.Set([this] { ClickSettingsBtn(); });
    ui->bg->SetURL(kBackground);

    username = store.GetString(DataKey::CurrentUserName);
    if (username.empty()) {
        username = "Player" + std::to_string(engine::MainRandom().Range(kAccountMin, kAccountEnd));
        store.SetString(DataKey::CurrentUserName, username);
    }
    ui->userName->SetText(username);
    // With no choice stored the game speaks the system's language (or the shipped one): name that.
    std::string language = store.GetString("select_language");
    if (language.empty()) language = Config::language;
    ui->switchLangBtn->SetText(LanguageTitle(language));

    InitSeniorAccount();
}

void HomeView::ClickSettingsBtn() {
    // The window exports the account of the name as it stands in the field now.
    uiManager().OpenWindow<SettingsView>(SettingsView::Args{.accountName = ui->userName->Text()});
}

void HomeView::ClickStartBtn() {
    LogManager::inst().Log("HomeView", "startBtn");
    // Taken as the player left it: the account logic decides what any text selects.
    username = ui->userName->Text();
    engine::MainStore().SetString(DataKey::CurrentUserName, username);
    Data::inst().Init();
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::StartGame);
}

void HomeView::InitSeniorAccount() { AccountActions::PrefillSeniorAccount(); }
