/*
 * Builds armature objects from bare resource names and supplies the lookups, geometry and effect
 * handling used around them. Building passes a null result up to the caller instead of failing, so
 * each result needs a test. Effects are built hidden, shown by PlayEffectAt and put away by
 * HideEffect, so one object can serve many hits.
 */
#include "game/battle/BattleArmature.h"

#include <cmath>
#include <numbers>

#include "engine/core/BoundedInput.h"
#include "engine/render/Sprite.h"
#include "game/base/ConvertUtils.h"

std::unique_ptr<engine::GameObject> BattleArmature::Build(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::ArmatureComponent::CreateObject(name, name + "_ske", name + "_tex", 0.01f);
}

std::unique_ptr<engine::GameObject> BattleArmature::BuildFigure(const std::string& heroId) {
    auto figure = Build(heroId);
    if (figure) figure->GetComponent<engine::ArmatureComponent>()->Get().Play("idle");
    return figure;
}

BattleArmature::Json BattleArmature::ReadJson(std::string_view resource) {
    Json json = engine::ReadSettingJson(resource);
    // Valid JSON of another kind, such as an array, also becomes an empty object, so lookups by
    // hero id can count on an object.
    return json.is_object() ? json : Json::object();
}

bool BattleArmature::IsRemote(const Json& heroRemote, const std::string& heroId) {
    return ConvertUtils::GetDictBoolNotNull(heroId, heroRemote);
}

float BattleArmature::Height(const Json& heroHeight, const std::string& heroId) {
    return ConvertUtils::GetDictFloatNotNull(heroId, heroHeight);
}

void BattleArmature::AddShadow(engine::GameObject& figure, const engine::Picture& shadow, int sortingOrder) {
    auto& sprite = figure.CreateChild("shadow").AddComponent<engine::Sprite>();
    sprite.picture = shadow;
    // Pixels become world units: at 100 pixels per unit a 50 pixel wide picture is 0.5 units wide.
    // A picture that did not load leaves the size as it was.
    if (shadow.ok())
        sprite.size = {shadow.width / sprite.pixelsPerUnit, shadow.height / sprite.pixelsPerUnit};
    sprite.sortingOrder = sortingOrder;
}

float BattleArmature::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    // atan2 uses the signs of both differences and so covers the full circle: from (0, 0) to (-1,
    // 1) gives 135 degrees, to (0, -1) gives -90.
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

void BattleArmature::PlayEffectAt(engine::ArmatureComponent& effect, engine::Vec2 at) {
    effect.Owner().SetWorldPosition(at);
    effect->SetVisible(true);
    effect->PlayDefault(1);
}

void BattleArmature::HideEffect(engine::ArmatureComponent& effect) {
    effect->Stop();
    effect->Reset();
    effect->SetVisible(false);
}

engine::ArmatureComponent* BattleArmature::BuildEffect(engine::GameObject& scene, const std::string& name,
                                                       int sortingOrder) {
    auto object = Build(name);
    if (!object) return nullptr;
    // The scene takes ownership here; the pointer returned is borrowed and lasts only as long as
    // that child.
    auto* effect = scene.AddChild(std::move(object)).GetComponent<engine::ArmatureComponent>();
    effect->Get().SetSortingOrder(sortingOrder);
    effect->Get().SetVisible(false);
    return effect;
}
