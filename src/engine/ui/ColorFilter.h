#pragma once
// Builds a colour filter from the four adjustments of the colour setting, each in -1..+1 and
// applied after the ones before it.
#include "engine/render/Renderer.h"

namespace engine::ui {

class ColorFilter {
public:
    ColorFilter& AdjustBrightness(float v);
    ColorFilter& AdjustContrast(float v);
    ColorFilter& AdjustSaturation(float v);
    ColorFilter& AdjustHue(float v);
    void Reset() { m_ = ColorMatrix::Identity(); }
    const ColorMatrix& Matrix() const { return m_; }
    bool IsIdentity() const { return m_ == ColorMatrix::Identity(); }

private:
    ColorMatrix m_;
};

}  // namespace engine::ui
