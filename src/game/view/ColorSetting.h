#pragma once
// The player's colour setting (brightness, contrast, saturation, hue) and how it is applied to a
// component. The view manager loads it; every view applies it to its component; the colour
// settings screen edits it.
#include <array>

namespace engine::ui {
class GComponent;
}

class ColorSetting {
public:
    static ColorSetting& inst();
    static void Reset();

    // Reads "Setting/color_setting": {"filter": [brightness, contrast, saturation, hue]}. A
    // missing or short setting leaves those values neutral.
    void Load();
    // Gives every image, loader and text inside the component (not the component itself) a
    // filter made of the current values; list items made later need another call.
    void Apply(engine::ui::GComponent* component) const;

    // Each value on the sliders' scale, 50 neutral; the filter takes (value - 50) / 50.
    std::array<float, 4> filters{50, 50, 50, 50};
};
