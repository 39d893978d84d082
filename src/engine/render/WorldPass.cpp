#include "engine/render/WorldPass.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

void DrawWorld(Scene& scene, Renderer& r, float aspect) {
    const Camera& cam = scene.MainCamera();
    float halfH = cam.orthographicSize;
    float halfW = halfH * aspect;
    r.SetProjection(cam.position.x - halfW, cam.position.x + halfW, cam.position.y - halfH,
                    cam.position.y + halfH);
    std::vector<Component*> drawables;
    scene.Root().CollectDrawables(drawables);
    std::stable_sort(drawables.begin(), drawables.end(), [](Component* a, Component* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (Component* c : drawables) c->Draw(r);
    r.Flush();
}

}  // namespace engine
