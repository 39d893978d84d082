#pragma once
// The store's automatic backups, from the settings window: newest first, and a tap restores
// one after the player says yes. The restore is done as the game ends, once nothing of this run
// writes the store any more; the program then quits, as the language change does.
#include <vector>

#include "engine/store/StoreBackups.h"
#include "game/UI/main/UIBackups.h"
#include "game/view/BaseView.h"

class BackupsView : public BaseView<UIBackups> {
public:
    const char* ClassName() const override { return "BackupsView"; }

protected:
    UIBackups* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void ClickBackup(int index);
    std::vector<engine::StoreBackups::Backup> backups_;  // newest first
};
