#pragma once
// The victory screen. It grants the rewards of the stage or dungeon level that was fought, lists
// them, and shows the player's level and experience bar after them. The progress (next stage,
// dungeon level and challenge) was recorded before it opened.
#include <tuple>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/battle/UISummarySuccess.h"
#include "game/rules/BattleType.h"
#include "game/rules/GetThingItem.h"

class SummarySuccessView : public BaseView<UISummarySuccess, SummarySuccessView> {
public:
    struct Args {
        ViewArgs::Required<BattleType> battleType;
        ViewArgs::Required<std::string> cfgId;  // the row that was fought
        std::int32_t fallen = 0;                // the player's fighters that fell
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::battleType, "battleType", ParamKey::battleType),
                               ViewArgs::Field(&Args::cfgId, "cfgId", ParamKey::cfgId),
                               ViewArgs::Field(&Args::fallen, "fallen", ParamKey::fallen)};
        }
    };

    const char* ClassName() const override { return "SummarySuccessView"; }
    // Shown over the main frame once the battle is gone: its buttons are dimmed beneath.
    bool DimsBeneath() const override { return true; }

    // Grants the rewards of the row fought (BattleRewards::Grant); the lines granted.
    static std::vector<GetThingItem> BattleSuccessReward(BattleType battleType, const std::string& cfgId);
    // The fill of the experience bar for `exp`: the way into the level after the player's own.
    static float ExpFill(std::int32_t exp);
    // The stars a victory earns: three with nobody fallen, two with at most two, one otherwise.
    static int Stars(std::int32_t fallen);

    void ClickRewardItem(engine::ui::EventContext& ctx);

    std::int32_t _battleType = 0;
    std::string _cfgId;
    std::vector<GetThingItem> _thingItemList;

protected:
    UISummarySuccess* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    // One victory, one grant, however often the screen is filled.
    bool _granted = false;
    std::int32_t _levelBefore = 0;  // the player's level before the rewards
    bool _levelUpShown = false;
    float _listLeft = 0;
};
