#pragma once
// One fighter of the battle scene, on the object that carries its armature. The scene fills the
// fields and says when to act; the fighter finds its target, runs to it or shoots at it, deals
// its blow when the animation says so, takes blows, dies, and reports the end of the battle when
// the last fighter of its side has died.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureComponent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/battle/FighterHud.h"
#include "game/data/Hero.h"

class SoldierAction : public engine::Component {
public:
    // A side by place index 0 to 4; empty places hold null. Owned by the scene.
    using Side = std::array<SoldierAction*, 5>;

    int myIndex = 0;
    // The owned hero; for an enemy a stand-in holding only heroId and level.
    std::shared_ptr<data::Hero> heroData;
    bool isRemote = false;
    float height = 0;
    bool isDead = false;
    bool isEnemy = false;
    const Side* mySides = nullptr;
    const Side* possibleTargets = nullptr;
    engine::ArmatureComponent* linkProjector = nullptr;
    engine::ArmatureComponent* missleProjector = nullptr;
    engine::ArmatureComponent* hit = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Attack();
    void Skill();
    void BeAttacked(float attack);
    int GetSortingOrder() const;
    void SendProjector();

    float hp() const { return hp_; }
    const std::vector<SoldierAction*>& targets() const { return targets_; }
    const std::vector<std::string>& mySkills() const { return mySkills_; }
    FighterHud* hud() const { return hud_.get(); }
    engine::ArmatureComponent* armature() const { return armature_; }

private:
    void FindTarget(int num);
    // Runs at the first target while `animation` plays once.
    void RunAt(const std::string& animation);
    void RunBack();
    float CurrentAttack() const;
    void OnArmatureEvent(const engine::AnimationEvent& e);
    void OnComplete(const std::string& animation);
    void Die();
    engine::Routine ShowDamage(float damage);

    engine::ArmatureComponent* armature_ = nullptr;
    std::vector<SoldierAction*> targets_;
    engine::Vec2 originalPos_{};
    int originalSorting_ = 0;
    bool away_ = false;  // run out, not back yet
    float hp_ = 0;
    float fullHp_ = 0;  // at the start of the battle
    std::vector<std::string> mySkills_;
    std::unique_ptr<FighterHud> hud_;
};
