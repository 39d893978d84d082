/*
 * Carries a fighter's turn from order to blow to return, driven by its armature's animation
 * events. Attack and Skill put a target into targets_ and start an animation; frame events of that
 * animation then deal the damage, directly or through a projectile, and its completion sends the
 * fighter home or back to idle. BeAttacked runs on the victim's own component, which weighs the
 * attack against its armor, lowers its health and may start its death. isEnemy, height and
 * heroData must be filled before Start, which derives health and hud from them.
 */
#include "game/battle/SoldierAction.h"

#include <climits>

#include "engine/core/Random.h"
#include "engine/routine/Tween.h"
#include "game/base/NotifyCenter.h"
#include "game/base/SoundCue.h"
#include "game/battle/BattleArmature.h"
#include "game/rules/HeroUtils.h"

using engine::AnimationEventKind;

void SoldierAction::Awake() {
    armature_ = Owner().GetComponent<engine::ArmatureComponent>();
    if (!armature_) return;
    armature_->Get().AddListener(AnimationEventKind::FrameEvent, {this, &SoldierAction::OnArmatureEvent});
    armature_->Get().AddListener(AnimationEventKind::Complete, {this, &SoldierAction::OnArmatureEvent});
}

// The listeners hold a pointer to this component, so they must go before it does.
void SoldierAction::OnDestroy() {
    if (armature_) armature_->Get().RemoveListeners(this);
}

void SoldierAction::Start() {
    // Without a hero an empty one stands in, because the lines below read its level and id
    // unchecked.
    if (!heroData) heroData = std::make_shared<data::Hero>(BaseListData::Unnumbered{});
    hp_ = static_cast<float>(isEnemy ? HeroUtils::GetMonsterHp(heroData->level) : HeroUtils::GetHeroHp(heroData->id));
    mySkills_.clear();
    if (armature_)
        for (auto& name : armature_->Get().AnimationNames())
            if (BattleArmature::StartsWith(name, "skill")) mySkills_.push_back(name);
    // Stays fixed while hp_ falls, as the measure of a heavy blow: with 200 here, 50 damage or
    // more sounds critical.
    fullHp_ = hp_;
    hud_ = FighterHud::Make(Owner(), height);
    hud_->Init(heroData->level, hp_);
}

int SoldierAction::GetSortingOrder() const { return armature_ ? armature_->Get().SortingOrder() : 0; }

// Collects up to num living targets, the opposite place first, then outwards with the higher index
// before the lower. From place 2 of 5 the order is 2, 3, 1, 4, 0. The search ends once both sides
// have left the array, so fewer than num, or none, may be found.
void SoldierAction::FindTarget(int num) {
    targets_.clear();
    if (!possibleTargets || num <= 0) return;
    const int size = static_cast<int>(possibleTargets->size());
    auto take = [&](int i) {
        if (i < 0 || i >= size) return;
        SoldierAction* f = (*possibleTargets)[static_cast<size_t>(i)];
        if (f && !f->isDead) targets_.push_back(f);
    };
    take(myIndex);
    for (int d = 1; static_cast<int>(targets_.size()) < num; ++d) {
        if (myIndex + d >= size && myIndex - d < 0) break;
        take(myIndex + d);
        if (static_cast<int>(targets_.size()) >= num) break;
        take(myIndex - d);
    }
}

void SoldierAction::Attack() {
    FindTarget(1);
    if (targets_.empty()) return;
    RunAt("attack");
}

void SoldierAction::Skill() {
    FindTarget(1);
    if (targets_.empty()) return;
    // A figure drawn without skills still takes its turn, with its basic attack.
    if (mySkills_.empty()) {
        RunAt("attack");
        return;
    }
    const std::string& skill =
        mySkills_[static_cast<size_t>(engine::MainRandom().Range(0, static_cast<int>(mySkills_.size())))];
    // A ranged figure stays in its place; targets_ must last until the animation's frame event
    // sends the projectile.
    if (isRemote) {
        if (armature_) armature_->Get().Play(skill, 1);
    } else {
        RunAt(skill);
    }
}

void SoldierAction::RunAt(const std::string& animation) {
    if (!armature_ || targets_.empty()) return;
    engine::Armature& a = armature_->Get();
    // Called again before it got back, it keeps the place it came from.
    if (!away_) {
        originalPos_ = Owner().WorldPosition();
        originalSorting_ = a.SortingOrder();
    }
    away_ = true;
    SoldierAction* target = targets_.front();
    engine::Vec2 dest = target->Owner().WorldPosition();
    // Stops 1.5 units short, on the attacker's own side: an enemy running at a target at x = -2
    // halts at -0.5.
    dest.x += isEnemy ? 1.5f : -1.5f;
    a.SetSortingOrder(target->GetSortingOrder() + 1);
    engine::Tween::MoveTo(Owner(), dest, 0.2f);
    if (!a.Play(animation, 1)) RunBack();  // the figure lacks it: nothing to wait for
}

void SoldierAction::RunBack() {
    engine::Tween::MoveTo(Owner(), originalPos_, 0.2f, [this] {
        away_ = false;
        if (!armature_) return;
        armature_->Get().SetSortingOrder(originalSorting_);
        // Killed on the way back: its death is playing and must be left to finish.
        if (!isDead) armature_->Get().Play("idle");
    });
}

float SoldierAction::CurrentAttack() const {
    if (!heroData) return 0;
    return static_cast<float>(isEnemy ? HeroUtils::GetMonsterAttack(heroData->level)
                                      : HeroUtils::GetHeroAttack(heroData->id));
}

void SoldierAction::OnArmatureEvent(const engine::AnimationEvent& e) {
    if (e.kind == AnimationEventKind::Complete) {
        OnComplete(e.animation);
        return;
    }
    if (e.kind != AnimationEventKind::FrameEvent) return;
    // Damage waits for the frame where the blow lands, and the attack value is read at that
    // moment.
    if (BattleArmature::StartsWith(e.name, "HitEvent")) {
        if (!targets_.empty()) targets_.front()->BeAttacked(CurrentAttack());
    } else if (BattleArmature::StartsWith(e.name, "EffectEvent")) {
        // In the basic attack this event is a direct hit; in other animations it launches a
        // projectile.
        if (e.animation == "attack") {
            if (!targets_.empty()) targets_.front()->BeAttacked(CurrentAttack());
        } else {
            SendProjector();
        }
    }
}

void SoldierAction::OnComplete(const std::string& animation) {
    if (animation == "attack") {
        RunBack();
    } else if (BattleArmature::StartsWith(animation, "skill")) {
        if (isRemote) {
            if (armature_) armature_->Get().Play("idle");
        } else {
            RunBack();
        }
    } else if (animation == "death") {
        // isDead was set before the death animation began, so the check below counts this fighter
        // as fallen too. Empty places are skipped, and one living ally is enough to keep the
        // battle going.
        Owner().SetActive(false);
        if (!mySides) return;
        for (const SoldierAction* f : *mySides)
            if (f && !f->isDead) return;
        NotifyCenter::GlobalCenter().SendNotifiaction(isEnemy ? NotifyType::BattleWin : NotifyType::BattleFail);
    }
}

void SoldierAction::SendProjector() {
    engine::ArmatureComponent* projector = engine::MainRandom().Range(0, 2) == 0 ? linkProjector : missleProjector;
    if (!projector) return;
    const engine::Vec2 start = Owner().WorldPosition() + engine::Vec2{isEnemy ? -0.5f : 0.5f, height * 0.5f};
    for (SoldierAction* target : targets_) {
        const engine::Vec2 end = target->Owner().WorldPosition() + engine::Vec2{0, height * 0.5f};
        engine::GameObject& shot = projector->Owner();
        shot.rotation = BattleArmature::SignedAngle(start, end);
        shot.SetWorldPosition(start);
        (*projector)->SetVisible(true);
        (*projector)->PlayDefault();
        // The blow counts on arrival, 0.2 seconds after the launch, not when the shot leaves.
        engine::Tween::MoveTo(shot, end, 0.2f, [this, projector, target] {
            BattleArmature::HideEffect(*projector);
            target->BeAttacked(CurrentAttack());
        });
    }
}

void SoldierAction::BeAttacked(float attack) {
    if (!heroData) return;
    const int armor = isEnemy ? HeroUtils::GetMonsterArmor(heroData->level) : HeroUtils::GetHeroArmor(heroData->id);
    const float damage = HeroUtils::Damage(attack, armor, heroData->level);
    if (hit)
        BattleArmature::PlayEffectAt(*hit, Owner().WorldPosition() + engine::Vec2{0, height * 0.5f});
    // Runs as a routine because the number stays up for a second while the rest of the blow is
    // settled at once.
    engine::StartRoutine(Owner(), ShowDamage(damage));
    // A blow that takes a quarter of a fighter's life is heard as a critical one.
    SoundCue::Play(damage >= 0.25f * fullHp_ ? SoundCue::crit : SoundCue::hit);
    hp_ -= damage;
    if (hud_) hud_->SetHp(hp_);
    if (hp_ <= 0) Die();
}

void SoldierAction::Die() {
    if (!isDead) SoundCue::Play(SoundCue::fall);
    // Set before the animation starts, so that FindTarget passes over a fighter that is still
    // falling.
    isDead = true;
    // A figure drawn without a death still leaves the field, or its side would never fall.
    if (!armature_ || !armature_->Get().Play("death", 1)) OnComplete("death");
}

engine::Routine SoldierAction::ShowDamage(float damage) {
    // Converting a float beyond the int range is undefined, so huge damage is capped first.
    // Otherwise the fraction is dropped: 12.9 shows as 12, while hp_ loses the full 12.9.
    const int shown = damage >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(damage);
    if (hud_) hud_->ShowDamage(shown);
    co_await engine::Wait(1.0f);
    if (hud_) hud_->HideDamage();
}
