#pragma once
// The idle scene behind the main screens: one of the player's heroes flies over a scrolling
// landscape, lands and fights the enemies of the player's current stage one after another, for
// ever. A show only: nobody has hit points and nothing is saved.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/ArmatureComponent.h"
#include "engine/render/Textures.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/battle/SliderBack.h"
#include "game/config/Hero.h"

class HangSceneLogic : public engine::Component {
public:
    std::vector<std::string> enemyHeroIds;
    engine::Picture shadow;
    engine::ArmatureComponent* myHero = nullptr;
    engine::ArmatureComponent* enemyHero = nullptr;
    int enemyIndex = 0;
    engine::GameObject* speedLine = nullptr;
    engine::ArmatureComponent* linkProjector = nullptr;
    engine::ArmatureComponent* missleProjector = nullptr;
    engine::ArmatureComponent* hit = nullptr;
    engine::ArmatureComponent* deathEffect = nullptr;
    const config::Hero* heroData = nullptr;
    SliderBack* sliderBack = nullptr;
    float heroY = 0.5f;
    std::string myHeroId;
    std::vector<std::string> mySkills;
    nlohmann::ordered_json heroRemote;
    nlohmann::ordered_json heroHeight;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The hero id of the enemy on the field; empty when there is none.
    const std::string& enemyId() const { return enemyId_; }

    static constexpr float kHeroX = -2.0f, kHeroStrikeX = 0.5f;
    static constexpr float kEnemyX = 2.0f, kEnemyStrikeX = -0.5f;

private:
    engine::Routine IdleLoop();
    void CreateEnemy();
    void HeroAttack();
    void HeroSkill();
    void EnemyAttack();
    void SendProjector();
    void KillEnemy(int times);
    void OnHeroEvent(const engine::AnimationEvent& e);
    void OnHeroComplete(const std::string& animation);
    void OnEnemyEvent(const engine::AnimationEvent& e);
    void OnEnemyDeath();
    void OnEffectComplete(const engine::AnimationEvent& e);
    engine::Vec2 HitPoint(const engine::ArmatureComponent& figure, const std::string& heroId) const;

    std::string enemyId_;
    std::string finisher_;      // the animation that ends the enemy of this pass, while it plays
    bool killDealt_ = false;    // the finisher has dealt its killing blow
    engine::Scene* scenery_ = nullptr;  // the scene this show counted itself into
};
