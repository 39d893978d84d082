#include "game/manager/CameraAdjust.h"

#include "engine/scene/Scene.h"

float CameraAdjust::OrthographicSize(float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 0;
    return screenHeight * 720.0f / screenWidth / 200.0f;
}

void CameraAdjust::Awake() {
    // The drawing area is letterboxed to the 720 x 1280 design, so this is its shape.
    if (auto* scene = engine::Scene::Main())
        scene->MainCamera().orthographicSize = OrthographicSize(720.0f, 1280.0f);
}
