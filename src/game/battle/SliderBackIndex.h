#pragma once
#include <string>
// One layer of the idle scene's landscape: a picture drawn twice side by side that stands still
// or scrolls to the left, the copy that has left on the left placed again behind the other.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class SliderBackIndex : public engine::Component {
public:
    int index = 1;          // layer 1 to 4; 1 is drawn in front
    std::string folder = "HangSceneBg";  // where the layer's picture lies: folder + "/" + index
    float speed = 0;        // units per second while scrolling
    float scale = 1;        // of the picture
    float offsetY = 0;      // pixels, lowering the picture
    engine::GameObject* spriteObj1 = nullptr;
    engine::GameObject* spriteObj2 = nullptr;
    engine::Vec2 velocity{};
    float offsetX = 0;      // width of one copy, scaled
    float y = 0;            // local height of both copies

    void Start() override;
    void Update(float dt) override;

    void Scroll() { velocity = {-speed, 0}; }
    void Stop() { velocity = {0, 0}; }

    // Copies overlap by this much so that no seam shows between them.
    static constexpr float kOverlap = 0.02f;
};
