/*
 * Gives a fighter its health bar and damage number. Both are UI objects on the shared scene layer,
 * each tied to a small child object of the fighter. The layer owns them, while the hud holds weak
 * references, so each method must cope with either being gone. Calls go to the FighterHud base
 * first and then to the display. Install makes this class the one that fighters get.
 */
#include "game/UI/battle/BattleHud.h"

#include <algorithm>
#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"
#include "game/UI/battle/SceneUIPanel.h"
#include "game/UI/battle/UIblood.h"
#include "game/UI/battle/UIbloodNum.h"
#include "game/battle/SoldierAction.h"

namespace {

// Puts a new UI object on the scene layer, tied to a child of the fighter at `local`.
template <typename T>
T* Attach(std::unique_ptr<T> ui, engine::GameObject& fighter, const char* name, engine::Vec2 local,
          engine::Vec2 anchor) {
    engine::ui::GComponent* layer = SceneUIPanel::Layer();
    // Without a scene layer nothing is created, and the hud goes on without that element.
    if (!ui || !layer) return nullptr;
    // The bar and number lie over the battle and must not take touches meant for what is beneath.
    ui->SetTouchable(false);
    // The layer takes ownership here; the raw pointer is only borrowed.
    T* raw = &layer->Add(std::move(ui));
    engine::GameObject& holder = fighter.CreateChild(name);
    holder.position = local;
    holder.AddComponent<SceneUIPanel>(raw, anchor).Place();
    return raw;
}

}  // namespace

BattleHud::BattleHud(engine::GameObject& fighter, float height) : fighter_(&fighter) {
    // The side is read once, so isEnemy must be set on the soldier before its hud is made. A
    // fighter without a SoldierAction counts as the player's.
    if (const auto* soldier = fighter.GetComponent<SoldierAction>()) enemy_ = soldier->isEnemy;
    // The bar stands a little above the head, the number in the middle of the figure.
    UIblood* bar = Attach(UIblood::CreateInstance(), fighter, "blood", {0, height}, {0.5f, 1.4f});
    // For a height of 2 the bar is tied at 2 and the number at 1.
    UIbloodNum* number = Attach(UIbloodNum::CreateInstance(), fighter, "bloodNum", {0, height * 0.5f}, {0.5f, 0.5f});
    // The layer may destroy these objects before the hud goes, and a weak reference then reads as
    // null.
    bar_ = engine::ui::WeakRef(bar);
    number_ = engine::ui::WeakRef(number);
    // An enemy's bar keeps its own sprite; so does the player's if the green one cannot be found.
    if (bar && bar->bar && !enemy_)
        if (const auto* green = engine::ui::UIPackage::GetItemByURL("ui://common/bar_green")) bar->bar->SetSprite(green);
    if (number) {
        // Hidden until the first ShowDamage.
        number->SetVisible(false);
        if (number->side) number->side->SetSelectedPage(enemy_ ? "enemy" : "own");
    }
}

BattleHud::~BattleHud() {
    // The layer does not know when the fighter's hud ends, so the hud disposes of both here. One
    // already destroyed reads as null and is skipped.
    if (auto* o = bar_.Get()) o->Dispose();
    if (auto* o = number_.Get()) o->Dispose();
}

// The casts hold because only the constructor sets these references, each with its own type.
UIblood* BattleHud::Bar() const { return static_cast<UIblood*>(bar_.Get()); }
UIbloodNum* BattleHud::Number() const { return static_cast<UIbloodNum*>(number_.Get()); }

void BattleHud::Init(int fighterLevel, float fighterMaxHp) {
    FighterHud::Init(fighterLevel, fighterMaxHp);
    UIblood* bar = Bar();
    if (!bar) return;
    if (bar->level) bar->level->SetText(std::to_string(fighterLevel));
    // The range is set before the value, so the full bar is measured against this fighter's
    // maximum.
    bar->SetMin(0);
    bar->SetMax(fighterMaxHp);
    bar->SetValue(fighterMaxHp);
}

void BattleHud::SetHp(float value) {
    FighterHud::SetHp(value);
    // A blow can take more than is left: -15 goes to the base as it is, but the bar shows 0.
    if (UIblood* bar = Bar()) bar->SetValue(std::max(0.0f, value));
}

void BattleHud::ShowDamage(int damage) {
    FighterHud::ShowDamage(damage);
    UIbloodNum* number = Number();
    // A blow already under way may land on a fighter that is gone from the field.
    if (!number || !fighter_->ActiveInHierarchy()) return;
    if (number->bloodNum) number->bloodNum->SetText(std::to_string(damage));
    number->SetVisible(true);
    if (number->t0) number->t0->Play();
}

void BattleHud::HideDamage() {
    FighterHud::HideDamage();
    if (UIbloodNum* number = Number()) number->SetVisible(false);
}

void BattleHud::Install() {
    // Only huds created through the factory after this call are affected.
    FighterHud::factory = [](engine::GameObject& fighter, float height) -> std::unique_ptr<FighterHud> {
        return std::make_unique<BattleHud>(fighter, height);
    };
}
