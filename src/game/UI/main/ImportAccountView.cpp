/*
 * Takes a typed path through to a stored account. The OK button checks the file first, then
 * settles the name, then asks before replacing; only after that does Import write anything. The
 * parsed document is shared between these steps, so the file is read once and what was checked is
 * what gets imported. Each refusal becomes a problem code that Message turns into one of the
 * window's own texts.
 */
#include "game/UI/main/ImportAccountView.h"

#include "engine/core/Log.h"
#include "engine/core/UserFolders.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GTextInput.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/view/UIManager.h"

namespace {

std::string Template(engine::ui::GTextField* field) { return field ? field->Text() : std::string(); }

std::shared_ptr<Params> NameVar(const std::string& name) {
    auto vars = std::make_shared<Params>();
    (*vars)["name"] = name;
    return vars;
}

// Spaces and line ends around pasted text are cut, inner ones stay: "  a b \n" has first 2 and
// last 4, so three characters remain, "a b". Blank text gives an empty string.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

UIImportAccount* ImportAccountView::InitUI() {
    return static_cast<UIImportAccount*>(Own(UIImportAccount::CreateInstance()));
}

void ImportAccountView::BeforeData() {
    // Joining an empty name adds the trailing separator, so the player only has to type the file
    // name.
    ui->pathInput->SetText((engine::DocumentsFolder() / "").string());
    ui->okBtn->onClick.Set([this] { ClickOkBtn(); });
}

std::string ImportAccountView::Message(AccountTransfer::Problem problem) const {
    using P = AccountTransfer::Problem;
    switch (problem) {
        case P::Unreadable: return Template(ui->unreadableMsg);
        case P::NewerVersion: return Template(ui->newerMsg);
        case P::Checksum: return Template(ui->checksumMsg);
        case P::BadName: return Template(ui->badNameMsg);
        case P::CurrentAccount: return Template(ui->currentMsg);
        case P::WriteFailed: return Template(ui->failedMsg);
        // Problems without a text of their own are all reported as a bad file.
        default: return Template(ui->badFileMsg);
    }
}

void ImportAccountView::ClickOkBtn() {
    LogManager::inst().Log("ImportAccountView", "ClickOkBtn");
    const std::string path = Trimmed(ui->pathInput->Text());
    // Shared, because the answer to the confirmation arrives after this function has returned.
    auto parsed = std::make_shared<AccountTransfer::Parsed>();
    const AccountTransfer::Result checked = AccountTransfer::CheckFile(path, *parsed);
    if (!checked) {
        engine::log::Warn("cannot import " + path + ": " + checked.message);
        uiManager().Alert(Message(checked.problem));
        return;
    }
    std::string name = Trimmed(ui->nameInput->Text());
    // An empty field keeps the name the account was exported under; either way it passes the same
    // name check below.
    if (name.empty()) name = parsed->name;
    if (!AccountTransfer::NameError(name).empty()) {
        uiManager().Alert(Message(AccountTransfer::Problem::BadName));
        return;
    }
    if (AccountTransfer::NameTaken(name)) {
        const std::string current = engine::MainStore().GetString("current_user_name");
        // Only an account in play is protected. With no Data instance, the stored current name may
        // be replaced like another.
        if (Data::HasInst() && name == current) {
            uiManager().Alert(Message(AccountTransfer::Problem::CurrentAccount), NameVar(name));
            return;
        }
        uiManager().Confirm(Template(ui->replaceMsg), NameVar(name), [this, parsed, name] { Import(parsed, name, true); });
        return;
    }
    Import(parsed, name, false);
}

void ImportAccountView::Import(const std::shared_ptr<AccountTransfer::Parsed>& parsed, const std::string& name,
                               bool replace) {
    const AccountTransfer::Result r = AccountTransfer::Import(*parsed, name, replace);
    if (!r) {
        engine::log::Warn("cannot import the account '" + name + "': " + r.message);
        uiManager().Alert(Message(r.problem), NameVar(name));
        return;
    }
    engine::log::Info(r.message);
    // Read before the close, while the window's text fields are still there.
    const std::string done = Template(ui->importedMsg);
    // This window is the top one again once the confirmation has gone: it closes before the
    // tip opens.
    UIManager& manager = uiManager();
    if (!manager.openedViewStack().empty() && manager.openedViewStack().back().get() == this) manager.CloseCurrent();
    manager.Alert(done, NameVar(name));
}
