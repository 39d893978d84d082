#include "engine/render/WorldPass.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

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
    // Opaque pictures hide what is behind them: each drawable is cut by the UI over the world
    // and by the opaque pictures in front of it.
    const std::vector<Rect> over = r.Occluders();
    std::vector<std::pair<size_t, Rect>> opaque;
    for (size_t i = 0; i < drawables.size(); ++i)
        if (auto* s = dynamic_cast<Sprite*>(drawables[i])) {
            Rect box;
            if (!s->OpaqueRect(box)) continue;
            Rect share = r.ToShare(box);
            // A pixel in on every side, so that no seam opens where the cut meets its edge.
            const float ix = 1.0f / std::max(1, r.ViewWidth()), iy = 1.0f / std::max(1, r.ViewHeight());
            share = {share.x + ix, share.y + iy, share.w - 2 * ix, share.h - 2 * iy};
            if (share.w > 0 && share.h > 0) opaque.emplace_back(i, share);
        }
    std::vector<Rect> cut;
    for (size_t i = 0; i < drawables.size(); ++i) {
        if (!opaque.empty()) {
            cut = over;
            for (const auto& [k, share] : opaque)
                if (k > i) cut.push_back(share);
            r.SetOccluders(cut);
        }
        drawables[i]->Draw(r);
    }
    r.SetOccluders(over);
    r.Flush();
}

}  // namespace engine
