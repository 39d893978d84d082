#pragma once
// Keeps the visible width of the world at 7.2 units, whatever the screen's shape.
#include "engine/scene/GameObject.h"

class CameraAdjust : public engine::Component {
public:
    // Half the visible height for a screen of w x h pixels, in 32-bit floats.
    static float OrthographicSize(float screenWidth, float screenHeight);
    void Awake() override;
};
