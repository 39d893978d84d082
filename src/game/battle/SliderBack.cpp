#include "game/battle/SliderBack.h"

#include <charconv>
#include <string>

#include "engine/core/BoundedInput.h"

namespace {
// The four numbers of "HangSceneBg/offset"; a missing or unreadable one is 0.
std::array<float, 4> ReadOffsets() {
    std::array<float, 4> offsets{};
    const std::string text = engine::ReadSettingText("HangSceneBg/offset");
    size_t from = 0;
    for (size_t i = 0; i < offsets.size() && from <= text.size(); ++i) {
        const size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const size_t b = item.find_first_not_of(" \t\r\n+");
        if (b != std::string::npos) {
            float value = 0;
            auto [end, ec] = std::from_chars(item.data() + b, item.data() + item.size(), value);
            if (ec == std::errc()) offsets[i] = value;
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return offsets;
}
}  // namespace

void SliderBack::Start() {
    const std::array<float, 4> offsets = ReadOffsets();
    for (int i = 1; i <= 4; ++i) {
        auto& layerObj = Owner().CreateChild("bg" + std::to_string(i));
        auto& layer = layerObj.AddComponent<SliderBackIndex>();
        layer.index = i;
        layer.offsetY = -offsets[static_cast<size_t>(i - 1)];
        layer.scale = kLayers[static_cast<size_t>(i - 1)].scale;
        layer.speed = kLayers[static_cast<size_t>(i - 1)].speed;
        SliderBackIndexs[static_cast<size_t>(i - 1)] = &layer;
    }
}

void SliderBack::Scroll() {
    for (auto* layer : SliderBackIndexs)
        if (layer) layer->Scroll();
}

void SliderBack::Stop() {
    for (auto* layer : SliderBackIndexs)
        if (layer) layer->Stop();
}
