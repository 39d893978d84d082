/*
 * Ticks the whole tree before reaping it, so objects marked during a frame stay allocated until
 * the walk ends.
 */
#include "engine/scene/Scene.h"


namespace engine {
namespace {
Scene* g_main = nullptr;
}

Scene::Scene() : root_(std::make_unique<GameObject>("Scene")) {}

void Scene::Update(float dt) {
    root_->Tick(dt);
    root_->Reap();
}

void Scene::Clear() { root_ = std::make_unique<GameObject>("Scene"); }

Scene* Scene::Main() { return g_main; }
void Scene::SetMain(Scene* s) { g_main = s; }

}  // namespace engine
