#pragma once
// The account screen: the name to play under, the start button and the language button. The
// first time it is shown it also writes the prefilled senior account "vtplayer".
#include <cstdint>
#include <string>

#include "game/view/BaseView.h"
#include "game/UI/main/UIHome.h"
#include "game/rules/AccountActions.h"

class HomeView : public BaseView<UIHome> {
public:
    const char* ClassName() const override { return "HomeView"; }
    // The account screen's full-screen picture (the start-up decodes it early).
    static constexpr const char* kBackground = "HomeBg/bg";

    // The name in the input, as the account logic will read it.
    std::string username;

    // Writes the account "vtplayer" unless it exists (AccountActions::PrefillSeniorAccount).
    static void InitSeniorAccount();
    static constexpr const char* kSeniorName = AccountActions::kSeniorName;
    // The language button's title for a "select_language" value: the language named in itself.
    static std::string LanguageTitle(const std::string& code);

protected:
    UIHome* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void ClickStartBtn();
    void ClickSettingsBtn();
};
