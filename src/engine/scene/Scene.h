#pragma once
// The one scene: a root object and a camera. The world pass (render/WorldPass.h) draws it.
#include <memory>

#include "engine/scene/GameObject.h"

namespace engine {

struct Camera {
    float orthographicSize = 6.4f;  // half the visible height in world units
    Vec2 position{};
};

class Scene {
public:
    Scene();
    GameObject& Root() { return *root_; }
    Camera& MainCamera() { return camera_; }

    void Update(float dt);
    // Ends every object now (restart, shutdown).
    void Clear();
    // Objects that are only scenery (a show nobody plays) count themselves in while they live:
    // a window may then draw the world at a lower rate while nothing else on screen moves.
    void AddScenery(int n) { scenery_ += n; }
    bool Scenery() const { return scenery_ > 0; }

    static Scene* Main();
    static void SetMain(Scene* s);

private:
    int scenery_ = 0;  // before the root: its objects count themselves out as it goes
    std::unique_ptr<GameObject> root_;
    Camera camera_;
};

}  // namespace engine
