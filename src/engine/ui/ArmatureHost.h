#pragma once
// Puts an armature into a 3D loader: drawn at the loader's origin (plus its content offset)
// with its y axis pointing up as in the world, and advanced with the UI every frame. Armature
// units are UI pixels here, so load the data at the scale the screen wants (0.02 and so on).
#include <memory>

#include "engine/anim/Armature.h"
#include "engine/ui/GLoader3D.h"

namespace engine::ui {

// The loader shares ownership: the armature lives while the loader shows it.
void HostArmature(GLoader3D& loader, std::shared_ptr<Armature> armature, float pixelsPerUnit = 100.0f);
void ClearArmature(GLoader3D& loader);

}  // namespace engine::ui
