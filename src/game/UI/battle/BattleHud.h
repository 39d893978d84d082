#pragma once
// A fighter's health bar and floating damage number, drawn with the battle package's "blood"
// and "bloodNum" over the battle scene: the bar above the figure's head, the number at its
// middle. Enemies' bars are red, the player's green.
#include <memory>

#include "engine/ui/WeakRef.h"
#include "game/battle/FighterHud.h"

namespace engine {
class GameObject;
}
class UIblood;
class UIbloodNum;

class BattleHud : public FighterHud {
public:
    BattleHud(engine::GameObject& fighter, float height);
    ~BattleHud() override;

    void Init(int fighterLevel, float fighterMaxHp) override;
    void SetHp(float value) override;
    void ShowDamage(int damage) override;
    void HideDamage() override;

    UIblood* Bar() const;
    UIbloodNum* Number() const;

    // Makes the battle scene's fighters carry this hud.
    static void Install();

private:
    engine::ui::WeakRef bar_;
    engine::ui::WeakRef number_;
    engine::GameObject* fighter_ = nullptr;  // the fighter, whose component owns this hud
    bool enemy_ = false;
};
