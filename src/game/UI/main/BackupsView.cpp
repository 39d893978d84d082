/*
 * Lists the store's backups and arranges the restore of a chosen one. The list is read once when
 * the view is set up, and rows and taps both index that same copy. A tap first checks that the
 * backup can be read, then asks the player; a yes registers the path with the app and requests the
 * quit, during which the restore takes place.
 */
#include "game/UI/main/BackupsView.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Options.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GList.h"
#include "game/UI/common/UITongYongDaAnNiuLan.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/view/UIManager.h"

namespace {

std::string Template(engine::ui::GTextField* field) { return field ? field->Text() : std::string(); }

// Replaces the first "{var}" only and returns the text unchanged if the mark is absent, so a
// translation may leave a value out.
std::string Filled(std::string text, std::string_view var, const std::string& value) {
    const std::string mark = "{" + std::string(var) + "}";
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

// Rounds up, so a small file does not read as 0: 1 and 1024 bytes give 1, 1025 bytes give 2.
std::string Kilobytes(std::uintmax_t bytes) { return std::to_string((bytes + 1023) / 1024); }

}  // namespace

UIBackups* BackupsView::InitUI() { return static_cast<UIBackups*>(Own(UIBackups::CreateInstance())); }

void BackupsView::BeforeData() {
    const auto& store = engine::MainStore().Path();
    backups_ = engine::StoreBackups::List(store);
    // Row indexes refer to this reversed order, so the vector must not be reordered while the list
    // shows it.
    std::reverse(backups_.begin(), backups_.end());
    ui->folderLab->SetVar("folder", engine::StoreBackups::FolderFor(store).string()).FlushVars();
    ui->backupList->onClickItem.Set([this](engine::ui::EventContext& ctx) {
        const int index = ctx.data ? ui->backupList->GetChildIndex(*ctx.data) : -1;
        if (index >= 0) ClickBackup(index);
    });
}

void BackupsView::SetData() {
    ui->emptyLab->SetVisible(backups_.empty());
    const std::string kept = Template(ui->keptTitle);
    ui->backupList->SetItemRenderer([this, kept](int index, engine::ui::GObject& item) {
        auto* button = dynamic_cast<UITongYongDaAnNiuLan*>(&item);
        if (!button || index < 0 || index >= static_cast<int>(backups_.size())) return;
        const auto& b = backups_[static_cast<size_t>(index)];
        button->SetSize(ui->backupList->Width(), 72);
        // A copy made before a restore shows its date and the first five characters of its time
        // through the window's template; others show the date alone.
        button->SetText(b.beforeRestore() ? Filled(Filled(kept, "date", b.date), "time", b.time.substr(0, 5)) : b.date);
    });
    ui->backupList->SetNumItems(static_cast<int>(backups_.size()));
}

void BackupsView::ClickBackup(int index) {
    LogManager::inst().Log("BackupsView", "ClickBackup");
    const auto b = backups_[static_cast<size_t>(index)];
    // A damaged copy is refused before the player is asked, and the game goes on.
    std::string why;
    if (!engine::PrefStore::ReadCopy(b.path, &why)) {
        engine::log::Warn("cannot restore the backup " + b.path.string() + ": " + why);
        auto vars = std::make_shared<Params>();
        (*vars)["reason"] = why;
        uiManager().Alert(Template(ui->refusedMsg), vars);
        return;
    }
    auto vars = std::make_shared<Params>();
    (*vars)["date"] = b.beforeRestore() ? b.date + " " + b.time : b.date;
    (*vars)["size"] = Kilobytes(b.bytes);
    // The path is captured by value, as the answer comes after this method has returned and its
    // locals are gone.
    uiManager().Confirm(Template(ui->confirmMsg), vars, [path = b.path] {
        engine::App* app = engine::App::Current();
        if (!app) return;
        // The driver's answers own standard output under a script.
        (engine::CurrentOptions().script.empty() ? std::cout : std::cerr)
            << "emberline: the backup " << path.string() << " is restored as the game ends; start it again to play on\n";
        // The restore is registered before the quit is requested, so the app already knows the
        // path when it shuts down.
        app->RestoreAtExit(path);
        app->RequestQuit();
    });
}
