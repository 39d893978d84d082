#pragma once
// The idle scene's landscape: four picture layers scrolling to the left at four speeds, or
// standing still.
#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/battle/SliderBackIndex.h"

class SliderBack : public engine::Component {
public:
    std::array<SliderBackIndex*, 4> SliderBackIndexs{};
    // The folder of the four pictures: a region's own set, or the common one.
    std::string folder = "HangSceneBg";

    void Start() override;
    void Scroll();
    void Stop();

    struct Layer {
        float speed;
        float scale;
    };
    // Layer 1 to 4, front to back.
    static constexpr std::array<Layer, 4> kLayers{{{2.5f, 1.4f}, {3.0f, 1.4f}, {3.5f, 2.0f}, {4.0f, 2.0f}}};
};
