#pragma once
// The hero panel: one owned hero's figure, name, kind, quality, stars, level and values, its four
// equipment slots, and where it is raised: one level per tap for the costs of its level, the
// evolve window at its evolve gate, the wake-up window for a star that lifts its level cap.
//
// Three limits decide the next action:
//   evolve gate  = the hero's evolveLevel: it must evolve there before it levels on;
//   star cap     = _curMaxLevel, the level of its wake-up row at its star count;
//   top level    = _heroMaxLevel, the highest level of its wake-up rows.
// heroUpType says which applies: TYPE_LEVEL, TYPE_EVOLVE at the gate, TYPE_FULL at the top.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "game/view/BaseView.h"
#include "game/UI/hero/UIHeroPanel.h"
#include "game/rules/HeroActions.h"
#include "game/base/ParamKeys.h"
#include "game/config/HeroEvolve.h"
#include "game/config/HeroLevel.h"
#include "game/config/HeroWakeUp.h"
#include "game/data/Hero.h"

namespace engine {
class Armature;
}
class CommonItemShow;

class HeroPanelView : public BaseView<UIHeroPanel, HeroPanelView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> heroRowId;  // the hero's record (data::Hero::id)
        static constexpr auto Fields() { return std::tuple{ViewArgs::Field(&Args::heroRowId, "heroRowId", ParamKey::heroId)}; }
    };

    ~HeroPanelView() override;
    const char* ClassName() const override { return "HeroPanelView"; }
    // The User record too: gold gained or spent elsewhere changes what the buttons can pay.
    std::vector<std::string> DataInterests() override { return {"Hero", "UserThingItem", "EquipItem", "User"}; }
    void Dispose() override;

    void ClockLevelUpBtn();
    void ClickEvolveBtn();
    void ClickTrainUpBtn();
    void ClickEquip(int slot);
    void ShowLevelUpEffect();
    void ShowWakeUpOrEvolveEffect(const Params* params);
    // The little panel of the values that rose, old → new, for a moment; nothing when none rose.
    void ShowRise(const HeroActions::Values& before, const HeroActions::Values& after);

    std::shared_ptr<data::Hero> _heroData;
    std::int32_t _curMaxLevel = 0;
    std::int32_t _heroMaxLevel = 0;
    CommonItemShow* goldItem = nullptr;
    CommonItemShow* expCardItem = nullptr;
    CommonItemShow* evolveCardItem = nullptr;
    config::HeroLevel _levelUpCfg;
    config::HeroEvolve _evolveCfg;
    config::HeroWakeUp _wakeUpCfg;
    bool _isEnoughHeroLevelUpItem = false;
    bool _isEnoughHeroEvolveItem = false;
    // The level-up effect, built at the first level-up and kept while the panel lives.
    std::shared_ptr<engine::Armature> _levelUpEffectData;
    // The hero's figure; none when the hero has no skeleton.
    std::shared_ptr<engine::Armature> _heroArmature;

protected:
    UIHeroPanel* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void LoadFigure();
    // A dot on each button and slot where a tap would be done now.
    void ShowRedDots();
    void LevelUpEffectComplete(const engine::AnimationEvent& e);
    void WakeUpEffectComplete();
    void StopListening();

    bool _levelUpEffectMissing = false;
    bool _listening = false;
    std::string _shownPage;  // the heroUpType page of the last refresh
};
