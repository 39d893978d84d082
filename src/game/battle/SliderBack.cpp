/*
 * Builds the four landscape layers as child objects and forwards scroll and stop orders to them
 * through the pointers stored at Start.
 */
#include "game/battle/SliderBack.h"

#include <string>
#include <vector>

#include "engine/core/BoundedInput.h"
#include "engine/core/Text.h"

namespace {
// The four numbers of "HangSceneBg/offset"; a missing or unreadable one is 0.
std::array<float, 4> ReadOffsets() {
    std::array<float, 4> offsets{};
    const std::string text = engine::ReadSettingText("HangSceneBg/offset");
    const std::vector<std::string> items = engine::text::Split(text);
    for (size_t i = 0; i < offsets.size() && i < items.size(); ++i) offsets[i] = engine::text::ParseFloat(items[i]).value_or(0);
    return offsets;
}
}  // namespace

void SliderBack::Start() {
    const std::array<float, 4> offsets = ReadOffsets();
    for (int i = 1; i <= 4; ++i) {
        auto& layerObj = Owner().CreateChild("bg" + std::to_string(i));
        auto& layer = layerObj.AddComponent<SliderBackIndex>();
        layer.index = i;
        layer.folder = folder;
        // The setting counts downwards: 50 becomes -50, and the layer then puts its top edge at
        // (-50 + 640) / 100 = 5.9 units instead of 6.4.
        layer.offsetY = -offsets[static_cast<size_t>(i - 1)];
        layer.scale = kLayers[static_cast<size_t>(i - 1)].scale;
        layer.speed = kLayers[static_cast<size_t>(i - 1)].speed;
        SliderBackIndexs[static_cast<size_t>(i - 1)] = &layer;
    }
}

// Before Start the slots are null and this does nothing. A layer's own Start ends standing still,
// so an earlier order to scroll is lost.
void SliderBack::Scroll() {
    for (auto* layer : SliderBackIndexs)
        if (layer) layer->Scroll();
}

void SliderBack::Stop() {
    for (auto* layer : SliderBackIndexs)
        if (layer) layer->Stop();
}
