/*
 * Collects colour adjustments in one matrix: each call clamps its value, so 1.5 counts as 1, and
 * multiplies its own matrix onto the left of the held one, which makes the call order matter.
 */
#include "engine/ui/ColorFilter.h"

#include <algorithm>

namespace engine::ui {

ColorFilter& ColorFilter::AdjustBrightness(float v) {
    m_ = ColorMatrix::Brightness(std::clamp(v, -1.0f, 1.0f)) * m_;
    return *this;
}
ColorFilter& ColorFilter::AdjustContrast(float v) {
    m_ = ColorMatrix::Contrast(std::clamp(v, -1.0f, 1.0f)) * m_;
    return *this;
}
ColorFilter& ColorFilter::AdjustSaturation(float v) {
    m_ = ColorMatrix::Saturation(std::clamp(v, -1.0f, 1.0f)) * m_;
    return *this;
}
ColorFilter& ColorFilter::AdjustHue(float v) {
    m_ = ColorMatrix::Hue(std::clamp(v, -1.0f, 1.0f)) * m_;
    return *this;
}

}  // namespace engine::ui
