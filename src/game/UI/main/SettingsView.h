#pragma once
// The settings window, opened by the gear of the account screen and of the main frame: music
// and sound volumes and the mute, the default battle speed, when a spend of diamonds asks first
// (device preferences, applied at once), the ways into the language, colour and head-icon
// windows, the account's export and import, the store's backups, the monthly spending limit on
// packs (a device preference too), and the version.
#include <optional>
#include <tuple>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/UI/main/UISettings.h"
#include "game/view/BaseView.h"

class SettingsView : public BaseView<UISettings, SettingsView> {
public:
    // The account the window exports: the one being played, else the name typed on the
    // account screen (the opener's "accountName").
    static constexpr const char* kAccountNameKey = "accountName";

    struct Args {
        // The name typed on the account screen, for the window opened there.
        std::optional<std::string> accountName = std::nullopt;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::accountName, "accountName", kAccountNameKey)};
        }
    };

    const char* ClassName() const override { return "SettingsView"; }

protected:
    UISettings* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    std::string AccountName() const;
    void ClickSpeedBtn();
    // "Ask before spending diamonds": always, not below one of the offered prices, never.
    void ClickAskBtn();
    std::string AskTitle(std::int32_t below) const;
    void ClickHeadBtn();
    void ClickExportBtn();
    void ClickSpendBtn();
    std::string SpendTitle(int limit) const;
};
