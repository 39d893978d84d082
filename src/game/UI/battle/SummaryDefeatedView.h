#pragma once
// The defeat screen: a few words of advice and the way back. A defeat records nothing.
#include "game/view/BaseView.h"
#include "game/UI/battle/UISummaryDefeated.h"

class SummaryDefeatedView : public BaseView<UISummaryDefeated> {
public:
    const char* ClassName() const override { return "SummaryDefeatedView"; }
    // Shown over the main frame once the battle is gone: its buttons are dimmed beneath.
    bool DimsBeneath() const override { return true; }

protected:
    UISummaryDefeated* InitUI() override {
        return static_cast<UISummaryDefeated*>(Own(UISummaryDefeated::CreateInstance()));
    }
    void SetData() override {}
};
