#pragma once
// The summon tab: one entry button for the normal and one for the advanced summon, each showing
// whether its free draw is ready or how long it still takes.
#include <string>
#include <vector>

#include "game/UI/summon/UISummon.h"
#include "game/rules/SummonType.h"
#include "game/view/BaseView.h"

class SummonView : public BaseView<UISummon> {
public:
    const char* ClassName() const override { return "SummonView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    void TimeProgress() override;

    void ClickNorMalSummonBtn();
    void ClickSuperSummonBtn();

protected:
    UISummon* InitUI() override;
    void BeforeData() override;
    // The buttons follow the timers in TimeProgress, which runs after every refresh.
    void SetData() override {}

private:
    void OpenSummon(SummonType type);
};
