/*
 * Offers the languages and, once the player confirms, stores the code and asks the program to
 * quit. HomeView reads the same "select_language" key for its button.
 */
#include "game/UI/main/SelectLanguageView.h"

#include <iostream>
#include <utility>

#include "engine/app/App.h"
#include "engine/core/Options.h"
#include "engine/store/PrefStore.h"
#include "game/view/UIManager.h"

UISelectLanguage* SelectLanguageView::InitUI() {
    return static_cast<UISelectLanguage*>(Own(UISelectLanguage::CreateInstance()));
}

void SelectLanguageView::BeforeData() {
    const std::pair<engine::ui::GButton*, const char*> buttons[] = {
        {ui->cnBtn, "cn"}, {ui->twBtn, "tw"}, {ui->enBtn, "en"}, {ui->viBtn, "vi"}, {ui->deBtn, "de"}, {ui->krBtn, "kr"},
    };
    for (auto [button, code] : buttons) {
        // The code is copied into a string the handler owns; a button missing from the layout is
        // skipped.
        if (button) button->onClick.Set([this, code = std::string(code)] { ClickLanguage(code); });
    }
}

void SelectLanguageView::ClickLanguage(const std::string& code) {
    // The answer captures only the code, not this window, which works because SwitchLanguage is
    // static.
    uiManager().Confirm("切换语言将直接关闭程序，需要重打开才能生效。是否切换？", [code] { SwitchLanguage(code); });
}

void SelectLanguageView::SwitchLanguage(const std::string& code) {
    engine::MainStore().SetString("select_language", code);
    // The driver's answers own standard output under a script.
    (engine::CurrentOptions().script.empty() ? std::cout : std::cerr)
        << "emberline: the language is now '" << code << "'; it takes effect at the next start\n";
    // Stored first, so the choice is kept even when no App is running.
    if (engine::App* app = engine::App::Current()) app->RequestQuit();
}
