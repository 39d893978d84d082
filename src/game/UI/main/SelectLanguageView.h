#pragma once
// The language window: each language named in its own tongue. A choice is stored and the
// program ends, so the next start uses it.
#include <string>

#include "game/UI/main/UISelectLanguage.h"
#include "game/view/BaseView.h"

class SelectLanguageView : public BaseView<UISelectLanguage> {
public:
    const char* ClassName() const override { return "SelectLanguageView"; }

    // Stores the choice and ends the program at once.
    static void SwitchLanguage(const std::string& code);

protected:
    UISelectLanguage* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void ClickLanguage(const std::string& code);
};
