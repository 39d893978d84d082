#pragma once
// Shows a UI object over the scene where its scene object stands: every frame the object is put
// at the scene object's place on screen, and it is hidden with the scene object. The object
// lives on the UI root's scene layer, beneath every view.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WeakRef.h"

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

class SceneUIPanel : public engine::Component {
public:
    // `anchor`: the point of the UI object (0..1 of its size) that sits on the scene object.
    SceneUIPanel(engine::ui::GObject* target, engine::Vec2 anchor) : target_(target), anchor_(anchor) {}

    void Update(float dt) override;
    void OnDisable() override;

    // The layer of the main UI root that carries the scene's UI, made on first use; none
    // without a root.
    static engine::ui::GComponent* Layer();
    // A point of the scene in design pixels of the screen (y down), through the main camera.
    static engine::Vec2 WorldToScreen(engine::Vec2 world);
    void Place();

private:
    engine::ui::WeakRef target_;
    engine::Vec2 anchor_;
};
