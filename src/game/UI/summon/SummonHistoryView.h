#pragma once
// The draw history of the account, newest first: when, which kind, single or ten-fold, what came
// out and the diamonds paid.
#include <string>
#include <vector>

#include "game/UI/summon/UISummonHistory.h"
#include "game/rules/SummonRecord.h"
#include "game/view/BaseView.h"

class SummonHistoryView : public BaseView<UISummonHistory> {
public:
    const char* ClassName() const override { return "SummonHistoryView"; }

    // A moment as the player's clock shows it: "2026-01-01 08:05".
    static std::string FormatTime(std::int64_t utcSeconds);

    std::vector<SummonRecord> _history;  // newest first

protected:
    UISummonHistory* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void HistoryItemRender(int index, engine::ui::GObject& item);
};
