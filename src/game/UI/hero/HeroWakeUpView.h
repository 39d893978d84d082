#pragma once
// The wake-up window: one more star for the hero's pieces, which lifts its level cap. It fills
// itself once when it opens.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/hero/UIHeroWakeUp.h"
#include "game/base/ParamKeys.h"
#include "game/config/HeroWakeUp.h"
#include "game/data/Hero.h"

class HeroWakeUpView : public BaseView<UIHeroWakeUp, HeroWakeUpView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> heroRowId;  // the hero's record (data::Hero::id)
        static constexpr auto Fields() { return std::tuple{ViewArgs::Field(&Args::heroRowId, "heroRowId", ParamKey::heroId)}; }
    };

    const char* ClassName() const override { return "HeroWakeUpView"; }

    void ClickWakeUpBtn();

    std::shared_ptr<data::Hero> _heroData;
    std::int32_t _maxLevel = 0;  // star slots
    std::vector<config::HeroWakeUp> _wakeUpCfgList;
    config::HeroWakeUp _curWakeUpCfg;
    config::HeroWakeUp _nextWakeUpCfg;

protected:
    UIHeroWakeUp* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};
