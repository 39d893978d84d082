#pragma once
// What the battle scene, its fighters and the idle scene share: armatures built by bare name,
// the hero tables of ranged flags and figure heights, and the small geometry of shots and hits.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/ArmatureComponent.h"
#include "engine/core/Math.h"
#include "engine/render/Textures.h"
#include "engine/scene/GameObject.h"

class BattleArmature {
public:
    using Json = nlohmann::ordered_json;

    // An object named `name` carrying the armature of "<name>_ske" (at 0.01 units per pixel) and
    // "<name>_tex"; nothing when either cannot be loaded.
    static std::unique_ptr<engine::GameObject> Build(const std::string& name);
    // A hidden effect under `scene` at the given sorting order; nothing when it cannot be built.
    static engine::ArmatureComponent* BuildEffect(engine::GameObject& scene, const std::string& name,
                                                  int sortingOrder);
    // The same for a figure, which starts in "idle" as often as its data says.
    static std::unique_ptr<engine::GameObject> BuildFigure(const std::string& heroId);

    // A JSON text resource; an empty object when it is missing or unreadable.
    static Json ReadJson(std::string_view resource);
    // "Heros/hero_remote" and "Heros/hero_height" by hero id; false and 0 for a missing id.
    static bool IsRemote(const Json& heroRemote, const std::string& heroId);
    static float Height(const Json& heroHeight, const std::string& heroId);

    // A child "shadow" at the figure's feet showing `shadow`.
    static void AddShadow(engine::GameObject& figure, const engine::Picture& shadow, int sortingOrder);

    // Degrees from the positive x axis to the line from `from` to `to`, positive upwards.
    static float SignedAngle(engine::Vec2 from, engine::Vec2 to);
    // Shows an effect at a world point and plays its default animation once.
    static void PlayEffectAt(engine::ArmatureComponent& effect, engine::Vec2 at);
    // Stops, resets and hides an effect.
    static void HideEffect(engine::ArmatureComponent& effect);

    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.substr(0, prefix.size()) == prefix;
    }
};
