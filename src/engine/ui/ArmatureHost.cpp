#include "engine/ui/ArmatureHost.h"

namespace engine::ui {

void HostArmature(GLoader3D& loader, std::shared_ptr<Armature> armature, float pixelsPerUnit) {
    if (!armature) {
        ClearArmature(loader);
        return;
    }
    // UI y runs down, armature y up: mirror the y axis and scale units to pixels.
    const Affine toUi = Affine::Scale(pixelsPerUnit, -pixelsPerUnit);
    loader.SetDrawable([armature, toUi](Renderer& r, const Affine& at) { armature->Draw(r, at * toUi); });
    loader.SetUpdater([armature](float dt) { armature->Advance(dt); });
}

void ClearArmature(GLoader3D& loader) {
    loader.SetDrawable(nullptr);
    loader.SetUpdater(nullptr);
}

}  // namespace engine::ui
