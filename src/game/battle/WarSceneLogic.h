#pragma once
// The battle scene's controller: the player's line-up against the enemies of a stage or
// dungeon. It builds both sides, then lets them act in alternating attack and skill phases, one
// fighter a second, until a fighter reports the end; then it returns to the screens, records
// the progress and opens the result. The start-up object sets which battle it is before the
// scene's first frame.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/ArmatureComponent.h"
#include "engine/render/Textures.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/battle/SoldierAction.h"
#include "game/rules/BattleType.h"

class Params;

class WarSceneLogic : public engine::Component {
public:
    using Side = SoldierAction::Side;

    std::string battleId;
    int battleType = 0;  // a BattleType; a number outside it is fought as a stage
    engine::Picture shadow;
    engine::GameObject* mySide = nullptr;
    engine::GameObject* enemySide = nullptr;
    Side myActors{};
    Side enemyActors{};
    engine::ArmatureComponent* linkProjector = nullptr;
    engine::ArmatureComponent* missleProjector = nullptr;
    engine::ArmatureComponent* hit = nullptr;
    nlohmann::ordered_json heroRemote;
    nlohmann::ordered_json heroHeight;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    BattleType type() const;
    // True once the battle has been decided and the closing routine runs.
    bool closing() const { return closing_; }

    // The acting order of a side: its living fighters, each inserted at a random place ahead of
    // the last one taken, so the first two always act last, the second before the first.
    static std::vector<SoldierAction*> RandomSort(const Side& side);
    // Enemy ids and level of a battle; past a dungeon table's last row its last row is fought.
    struct Enemies {
        std::vector<std::string> ids;
        int level = 0;
    };
    static Enemies EnemiesOf(BattleType type, const std::string& battleId);
    // Place of slot index 0..4 of either side, in scene units.
    static engine::Vec2 PlacePosition(bool enemy, int index);

private:
    engine::Routine Begin();
    engine::Routine Close(bool isWin);
    void PlaceMySide();
    void PlaceEnemySide();
    SoldierAction& AddFighter(std::unique_ptr<engine::GameObject> figure, bool enemy, int index,
                              const std::string& heroId, std::shared_ptr<data::Hero> heroData);
    void OnBattleWin(const Params* p);
    void OnBattleFail(const Params* p);
    void End(bool isWin);
    void OnHitComplete(const engine::AnimationEvent& e);

    bool closing_ = false;
};
