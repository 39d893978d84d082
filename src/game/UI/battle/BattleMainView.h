#pragma once
// The line-up screen before every battle: the enemy side in five places, the player's five
// places, every owned hero in a list, and both sides' power. Tapping a hero in the list puts it
// into the first empty place or takes it out again; tapping a filled place empties it; dragging
// a place moves or swaps its hero. Starting stores the line-up for this kind of battle and asks
// for the battle scene.
#include <tuple>
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/battle/LineUpSlot.h"
#include "game/UI/battle/UIBattleMain.h"
#include "game/rules/ActionOutcome.h"
#include "game/rules/BattleType.h"

class BattleMainView : public BaseView<UIBattleMain, BattleMainView> {
public:
    struct Args {
        ViewArgs::Required<BattleType> battleType;
        ViewArgs::Required<std::string> battleId;  // the stage or dungeon row
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::battleType, "battleType", ParamKey::battle_type),
                               ViewArgs::Field(&Args::battleId, "battleId", ParamKey::battle_id)};
        }
    };

    const char* ClassName() const override { return "BattleMainView"; }

    void StartBattle();
    void HeroListItemClick(engine::ui::EventContext& ctx);
    void DownUpBattleHero(std::int32_t userHeroId);
    void MoveStart(engine::ui::EventContext& ctx);
    void MoveEnd(engine::ui::EventContext& ctx);
    // The player's place whose centre lies within 100 pixels on both axes of a point of the
    // screen (first in place order), or -1.
    int GetHeroIndex(engine::Vec2 screenPos) const;

    std::array<LineUpSlot, 5> _heroLineUpList;
    std::array<LineUpSlot, 5> _enemyLineUpList;
    std::int32_t allHeroPower = 0;
    std::int32_t enemyPower = 0;
    std::int32_t battleType = static_cast<std::int32_t>(BattleType::CommonLesson);
    std::string battleId;
    int _moveHeroIndex = -1;

protected:
    UIBattleMain* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void SetEnemyData();
    void SetUserHeroPosition();
    // Fields the line-up of the places as they stand (BattleLineUp::Field).
    ActionOutcome SavaHeroPosition();
    void ShowOwnPower();
    // Marks every list item that shows the hero.
    void MarkHero(std::int32_t userHeroId, bool isLineUp);
    BattleType Kind() const;
};
