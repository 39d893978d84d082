#pragma once
// The idle-reward window: grants everything earned since the last collection (up to the cap)
// the moment it opens and lists what was granted, each line landing in turn with the reward
// sound. Confirming closes it; no second list follows.
#include <cstdint>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/UI/adventure/UIOnHookBenefit.h"
#include "game/config/Lesson.h"
#include "game/rules/GetThingItem.h"

class OnHookBenefitView : public BaseView<UIOnHookBenefit> {
public:
    const char* ClassName() const override { return "OnHookBenefitView"; }

    void ClickComfirmBtn();

    std::int32_t _totalTime = 0;
    std::vector<GetThingItem> _thingList;
    config::Lesson _curLessonCfg;

protected:
    UIOnHookBenefit* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void ClickBenefitItem(engine::ui::EventContext& ctx);
};
