#pragma once
// The evolve window: lifts a hero's evolve gate to the next stage for the costs of the present
// one. It shows what the hero really gains, the difference of its values before and after, and
// fills itself once when it opens.
#include <cstdint>
#include <memory>
#include <tuple>

#include "game/view/BaseView.h"
#include "game/UI/hero/UIHeroEvolve.h"
#include "game/base/ParamKeys.h"
#include "game/config/HeroEvolve.h"
#include "game/data/Hero.h"

class HeroEvolveView : public BaseView<UIHeroEvolve, HeroEvolveView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> heroRowId;  // the hero's record (data::Hero::id)
        static constexpr auto Fields() { return std::tuple{ViewArgs::Field(&Args::heroRowId, "heroRowId", ParamKey::heroId)}; }
    };

    const char* ClassName() const override { return "HeroEvolveView"; }

    void ClickEvolveBtn();

    // Attack and hit points the hero would have with the given evolve gate.
    struct Values {
        std::int32_t attack = 0;
        std::int32_t hp = 0;
    };
    static Values ValuesAtGate(data::Hero& hero, std::int32_t evolveLevel);

    std::shared_ptr<data::Hero> _heroData;
    config::HeroEvolve _evolveCfg;
    std::int32_t _nextEvolveLevel = 0;
    std::int32_t _maxLevel = 0;

protected:
    UIHeroEvolve* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};
