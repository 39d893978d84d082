/*
 * Projects a scene position onto the UI and keeps a widget there. Update runs Place, which passes
 * the owner's world position through WorldToScreen and then offsets it by the anchor. The widget
 * is held only weakly, so once it is gone Place and OnDisable do nothing.
 */
#include "game/UI/battle/SceneUIPanel.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Root.h"

namespace {
constexpr const char* kLayerName = "sceneHud";
}

engine::ui::GComponent* SceneUIPanel::Layer() {
    engine::ui::Root* root = engine::ui::Root::Main();
    if (!root) return nullptr;
    engine::ui::GComponent& stage = root->Stage();
    // Looked up by name each time, so repeated calls share one layer.
    if (auto* layer = stage.GetChild<engine::ui::GComponent>(kLayerName)) return layer;
    auto layer = std::make_unique<engine::ui::GComponent>();
    layer->SetName(kLayerName);
    layer->SetSize(engine::ui::Root::kWidth, engine::ui::Root::kHeight);
    layer->SetTouchable(false);
    layer->SetOpaque(false);
    // Beneath every panel and view: what the scene shows is covered by the screens over it.
    return static_cast<engine::ui::GComponent*>(&stage.AddChildAt(std::move(layer), 0));
}

engine::Vec2 SceneUIPanel::WorldToScreen(engine::Vec2 world) {
    engine::Scene* scene = engine::Scene::Main();
    const engine::Camera cam = scene ? scene->MainCamera() : engine::Camera{};
    const float halfH = cam.orthographicSize;
    const float halfW = halfH * engine::ui::Root::kWidth / engine::ui::Root::kHeight;
    if (halfH <= 0) return {};
    // With the camera at 0,0 and orthographicSize 5, world y 5 gives (0 + 5 - 5) / 10 = 0, the top
    // edge, and y -5 gives the full height.
    return {(world.x - cam.position.x + halfW) / (2 * halfW) * engine::ui::Root::kWidth,
            (cam.position.y + halfH - world.y) / (2 * halfH) * engine::ui::Root::kHeight};
}

void SceneUIPanel::Place() {
    engine::ui::GObject* o = target_.Get();
    if (!o) return;
    const engine::Vec2 at = WorldToScreen(Owner().WorldPosition());
    o->SetPosition(at.x - anchor_.x * o->Width(), at.y - anchor_.y * o->Height());
}

void SceneUIPanel::Update(float) { Place(); }

void SceneUIPanel::OnDisable() {
    if (engine::ui::GObject* o = target_.Get()) o->SetVisible(false);
}
