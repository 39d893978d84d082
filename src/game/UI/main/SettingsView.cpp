/*
 * Shows the device's settings and the ways to move an account. The window keeps no values itself:
 * a handler writes to the module that owns the setting, and SetData reads everything back, so the
 * screen shows what was really stored. Buttons with several choices step to the next one on each
 * click. Export works both in a game and on the account screen, which is why the account name has
 * its own lookup.
 */
#include "game/UI/main/SettingsView.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Options.h"
#include "engine/core/UserFolders.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/battle/BattleSpeed.h"
#include "game/data/AccountTransfer.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/rules/PurchaseManager.h"
#include "game/rules/SpendingLimit.h"
#include "game/view/SoundSettings.h"
#include "game/view/SpendConfirm.h"
#include "game/view/UIManager.h"

namespace {

// Passes through Valid, so the title shows a speed the battle accepts.
std::string SpeedTitle(int speed) { return "×" + std::to_string(BattleSpeed::Valid(speed)); }

std::string Template(engine::ui::GTextField* field) { return field ? field->Text() : std::string(); }

std::shared_ptr<Params> Vars(std::string_view key, const std::string& value) {
    auto vars = std::make_shared<Params>();
    (*vars)[key] = value;
    return vars;
}

}  // namespace

UISettings* SettingsView::InitUI() { return static_cast<UISettings*>(Own(UISettings::CreateInstance())); }

void SettingsView::BeforeData() {
    ui->musicSlider->onChanged.Set([this] {
        // Rounded to a whole number, as the volume is stored as an int; the refresh then puts the
        // slider and its number on that value.
        SoundSettings::SetMusicVolume(static_cast<int>(std::lround(ui->musicSlider->Value())));
        SetData();
    });
    ui->soundSlider->onChanged.Set([this] {
        SoundSettings::SetSoundVolume(static_cast<int>(std::lround(ui->soundSlider->Value())));
        SetData();
    });
    // No refresh here: the button already shows its new state.
    ui->muteBtn->onChanged.Set([this] { SoundSettings::SetMuted(ui->muteBtn->Selected()); });
    ui->speedBtn->onClick.Set([this] { ClickSpeedBtn(); });
    ui->askBtn->onClick.Set([this] { ClickAskBtn(); });
    ui->languageBtn->onClick.Set([this] { uiManager().OpenWindow("SelectLanguageView"); });
    ui->colorBtn->onClick.Set([this] { uiManager().OpenWindow("SetColorView"); });
    ui->headBtn->onClick.Set([this] { ClickHeadBtn(); });
    ui->exportBtn->onClick.Set([this] { ClickExportBtn(); });
    ui->importBtn->onClick.Set([this] { uiManager().OpenWindow("ImportAccountView"); });
    ui->spendBtn->onClick.Set([this] { ClickSpendBtn(); });
    ui->backupsBtn->onClick.Set([this] { uiManager().OpenWindow("BackupsView"); });
    // Set once, since the version cannot change while the program runs.
    ui->versionLab->SetVar("version", engine::CurrentOptions().version).FlushVars();
}

void SettingsView::SetData() {
    const int music = SoundSettings::MusicVolume();
    const int sound = SoundSettings::SoundVolume();
    ui->musicSlider->SetValue(music);
    ui->musicNum->SetText(std::to_string(music));
    ui->soundSlider->SetValue(sound);
    ui->soundNum->SetText(std::to_string(sound));
    ui->muteBtn->SetSelected(SoundSettings::Muted());
    ui->speedBtn->SetText(SpeedTitle(BattleSpeed::Get()));
    ui->askBtn->SetText(AskTitle(SpendConfirm::Get()));
    ui->spendBtn->SetText(SpendTitle(SpendingLimit::Get()));
}

// A limit of 0 means no limit and has its own text. Otherwise the amount is passed on times 100,
// so 50 becomes 5000, widened to 64 bits before the multiplication so that it cannot overflow.
std::string SettingsView::SpendTitle(int limit) const {
    if (limit == 0) return Template(ui->spendOffMsg);
    // In the packs' currency, as their prices write it.
    const ConvertUtils::Json shop = PurchaseManager::ReadShopData();
    // The first pack's price serves as the pattern for writing the amount. It stays empty when the
    // shop list is missing or empty.
    std::string like;
    if (shop.contains("shopList") && shop["shopList"].is_array() && !shop["shopList"].empty())
        like = ConvertUtils::GetDictStringNotNull("price", shop["shopList"][0]);
    return SpendingLimit::Format(static_cast<std::int64_t>(limit) * 100, like);
}

void SettingsView::ClickSpendBtn() {
    // Setting a new limit can be refused. The reason is shown, and the refresh then displays the
    // limit still in force.
    const ActionOutcome set = SpendingLimit::Set(SpendingLimit::Next(SpendingLimit::Get()));
    if (!set) uiManager().Show(set.refusal);
    SetData();
}

// Two special values have their own texts; other values are a diamond amount put into the "below"
// text. Without that text field the bare number is returned.
std::string SettingsView::AskTitle(std::int32_t below) const {
    if (below == SpendConfirm::kAlways) return Template(ui->askAlwaysMsg);
    if (below == SpendConfirm::kNever) return Template(ui->askNeverMsg);
    if (!ui->askBelowMsg) return std::to_string(below);
    ui->askBelowMsg->SetVar("diamond", std::to_string(below)).FlushVars();
    // Read as displayed, with the variable filled in; Text() is what the other messages use as a
    // template.
    return ui->askBelowMsg->DisplayedText();
}

void SettingsView::ClickAskBtn() {
    SpendConfirm::Set(SpendConfirm::Next(SpendConfirm::Get()));
    SetData();
}

// Before a game starts, the name typed on the account screen counts, as it may not be stored yet.
// Once an account is loaded, or when no name was passed in, the stored one is used.
std::string SettingsView::AccountName() const {
    if (!Data::HasInst() && args().accountName) return *args().accountName;
    return engine::MainStore().GetString(DataKey::CurrentUserName);
}

void SettingsView::ClickSpeedBtn() {
    BattleSpeed::Set(BattleSpeed::Next(BattleSpeed::Get()));
    SetData();
}

void SettingsView::ClickHeadBtn() {
    // The head icon belongs to an account: on the account screen there is none yet.
    if (!Data::HasInst()) {
        uiManager().Alert(Template(ui->headNeedsAccountMsg));
        return;
    }
    uiManager().OpenWindow("ChangeHeadIconView");
}

void SettingsView::ClickExportBtn() {
    LogManager::inst().Log("SettingsView", "ClickExportBtn");
    const std::string name = AccountName();
    // Here a taken name is the good case: it means there is an account to export.
    if (!AccountTransfer::NameTaken(name)) {
        uiManager().Alert(Template(ui->noAccountMsg), Vars("name", name));
        return;
    }
    const std::filesystem::path folder = engine::DocumentsFolder();
    std::error_code ec;
    // With an error code this does not throw. The result of the export below decides what the
    // player is told.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file;
    // The export chooses the file name and hands the full path back in file, which the success
    // message shows.
    const AccountTransfer::Result r = AccountTransfer::ExportToFolder(name, folder, file);
    if (!r) {
        uiManager().Alert(Template(ui->exportFailedMsg), Vars("reason", r.message));
        return;
    }
    uiManager().Alert(Template(ui->exportedMsg), Vars("path", file.string()));
}
