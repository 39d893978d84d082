#pragma once
// The battle scene's controller: the player's line-up against the enemies of a stage or
// dungeon. It builds both sides, then lets them act in alternating attack and skill phases, one
// fighter a second, until a fighter reports the end; then it reports, in this order, the
// return to the screens (HideWarScene), a dungeon's detail to reopen (ShowLessonDetail), and,
// with the progress recorded, the result (ShowSummary): the screens open what they show. The
// start-up object sets which battle it is before the scene's first frame.
//
// The battle's time:
//   1. The scene runs on its own clock in fixed steps of kStep seconds, whatever the frame
//      rate, so a battle is one and the same sequence of steps however it is watched.
//   2. The speed (x1, x2, x4, a device preference) scales that clock: more steps a frame.
//   3. Skip runs the remaining steps at once, without drawing: the same blows, the same random
//      draws in the same order, so the same result as watching it to the end.
//   4. Leave ends the battle at once as a defeat (nothing recorded, nothing granted).
#include <functional>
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
    engine::Picture ring;  // the ground ring under each fighter, tinted by side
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

    static constexpr float kStep = 1.0f / 60.0f;
    // The field, in scene units (the camera shows 7.2 across, 12.8 high, centred on 0).
    static constexpr float kTopRow = 2.4f;
    static constexpr float kRowGap = 1.6f;
    static constexpr float kOuterColumn = 2.85f;
    static constexpr float kInnerColumn = 1.45f;
    static constexpr engine::Color kOwnRing{0.38f, 0.82f, 1.0f, 0.9f};
    static constexpr engine::Color kEnemyRing{1.0f, 0.33f, 0.24f, 0.9f};
    static constexpr engine::Color kEnemyTint{1.0f, 0.84f, 0.80f, 1.0f};
    // Battle time beyond which a skip gives up (a battle nobody can win); ten minutes.
    static constexpr int kMaxSkipSteps = 60 * 60 * 10;

    // The battle being fought, or none.
    static WarSceneLogic* Current();
    // Called on the scene's first frame, before the fighters are placed: the screens put their
    // controls over the battle through it.
    static inline std::function<void(WarSceneLogic&)> onBegin;

    BattleType type() const;
    // The speed the battle's clock runs at (1, 2 or 4); it is the device's preference.
    int speed() const { return speed_; }
    void SetSpeed(int speed);
    // Holds the battle's clock (a confirmation is asked over it) or lets it go on.
    void Pause(bool paused);
    bool paused() const { return paused_; }
    // Plays the rest of the battle at once, through the result; false when it did not end
    // within kMaxSkipSteps.
    bool Skip();
    // Ends the battle now as a defeat.
    void Leave();
    // True once the result has been handed on (the scene is gone or going).
    bool finished() const { return finished_; }
    // How the last battle ended, kept for the automation driver and the tests.
    struct Outcome {
        struct Fighter {
            int place = 0;
            std::string heroId;
            float hp = 0;
            bool isDead = false;
        };
        bool isWin = false;
        bool left = false;        // ended by the retreat button
        float battleSeconds = 0;  // on the battle's own clock
        double wallSeconds = 0;   // on the game's clock, first frame to the result
        std::vector<Fighter> mine, enemies;
    };
    static const Outcome& LastOutcome();

    // Seconds on the game's clock since the battle's first frame.
    double wallTime() const;
    // Seconds of battle time run so far.
    float battleTime() const { return static_cast<float>(steps_) * kStep; }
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
    // The battle's ground: the stage region's own ("SceneBg/" + its picture name), else the
    // common one, which the dungeons fight on.
    static constexpr const char* kDefaultBackdrop = "SceneBg/bg";
    static std::string BackdropOf(BattleType type, const std::string& battleId);
    // Place of slot index 0..4 of either side, in scene units.
    static engine::Vec2 PlacePosition(bool enemy, int index);

private:
    engine::Routine Begin();
    engine::Routine Close(bool isWin, float wait);
    void Update(float dt) override;
    void PlaceMySide();
    void PlaceEnemySide();
    SoldierAction& AddFighter(std::unique_ptr<engine::GameObject> figure, bool enemy, int index,
                              const std::string& heroId, std::shared_ptr<data::Hero> heroData);
    void AddRing(engine::GameObject& figure, bool enemy);
    void OnBattleWin(const Params* p);
    void OnBattleFail(const Params* p);
    void End(bool isWin, float wait = 1.0f);
    void OnHitComplete(const engine::AnimationEvent& e);

    void RecordOutcome(bool isWin);

    bool closing_ = false;
    bool left_ = false;
    double startWall_ = 0;
    bool finished_ = false;
    bool paused_ = false;
    int speed_ = 1;
    long steps_ = 0;
};
