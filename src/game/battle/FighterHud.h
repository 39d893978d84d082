#pragma once
// The health bar over a fighter and its floating damage number. This base keeps what it is told
// and draws nothing, which is all a headless battle needs; the battle package's bar and number
// take its place through `factory`.
#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

class FighterHud {
public:
    virtual ~FighterHud() = default;

    // The bar: the fighter's level as its text, from 0 to `maxHp`, full.
    virtual void Init(int fighterLevel, float fighterMaxHp) {
        level = fighterLevel;
        maxHp = fighterMaxHp;
        hp = fighterMaxHp;
    }
    virtual void SetHp(float value) { hp = value; }
    virtual void ShowDamage(int damage) {
        shownDamage = damage;
        damageVisible = true;
    }
    virtual void HideDamage() { damageVisible = false; }

    float Fraction() const { return maxHp > 0 ? hp / maxHp : 0.0f; }

    int level = 0;
    float maxHp = 0;
    float hp = 0;
    int shownDamage = 0;
    bool damageVisible = false;

    // Makes the hud of a fighter whose figure is `height` units tall; unset, the plain one.
    using Factory = std::function<std::unique_ptr<FighterHud>(engine::GameObject& fighter, float height)>;
    static inline Factory factory;
    static std::unique_ptr<FighterHud> Make(engine::GameObject& fighter, float height) {
        if (factory)
            if (auto hud = factory(fighter, height)) return hud;
        return std::make_unique<FighterHud>();
    }
};
