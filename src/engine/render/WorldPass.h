#pragma once
#include "engine/scene/Scene.h"

namespace engine {
class Renderer;
// Draws the scene's drawables through its camera, by sorting order then tree order, into a
// drawing area whose width / height is `aspect`.
void DrawWorld(Scene& scene, Renderer& r, float aspect);
}  // namespace engine
