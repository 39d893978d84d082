#pragma once
// Imports an exported account from a path typed by the player (SDL 2 has no file dialog), the
// documents folder filled in. A document that fails its checks is refused with one line; an
// existing name is replaced only after the player says yes.
#include <memory>
#include <string>

#include "game/UI/main/UIImportAccount.h"
#include "game/data/AccountTransfer.h"
#include "game/view/BaseView.h"

class ImportAccountView : public BaseView<UIImportAccount> {
public:
    const char* ClassName() const override { return "ImportAccountView"; }

protected:
    UIImportAccount* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void ClickOkBtn();
    void Import(const std::shared_ptr<AccountTransfer::Parsed>& parsed, const std::string& name, bool replace);
    std::string Message(AccountTransfer::Problem problem) const;
};
