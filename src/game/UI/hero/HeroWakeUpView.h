#pragma once
// The wake-up window: one more star for the hero's pieces, which lifts its level cap. It fills
// itself once when it opens.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/hero/UIHeroWakeUp.h"
#include "game/config/HeroWakeUp.h"
#include "game/data/Hero.h"

class HeroWakeUpView : public BaseView<UIHeroWakeUp> {
public:
    const char* ClassName() const override { return "HeroWakeUpView"; }

    void ClickWakeUpBtn();

    std::shared_ptr<data::Hero> _heroData;
    int _heroIndex = 0;
    std::int32_t _maxLevel = 0;  // star slots
    std::vector<config::HeroWakeUp> _wakeUpCfgList;
    config::HeroWakeUp _curWakeUpCfg;
    config::HeroWakeUp _nextWakeUpCfg;

protected:
    UIHeroWakeUp* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};
