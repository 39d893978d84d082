/*
 * Colours a whole component tree according to four configured values. Load reads them into
 * filters, and Apply combines them into one colour matrix that ApplyMatrix hands to the drawable
 * leaves. Loading alone changes nothing on screen: components already built keep their colours
 * until Apply runs on them again.
 */
#include "game/view/ColorSetting.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/BoundedInput.h"
#include "engine/ui/ColorFilter.h"
#include "engine/ui/GComponent.h"
#include "game/base/ConvertUtils.h"

namespace {
std::unique_ptr<ColorSetting>& Instance() {
    static std::unique_ptr<ColorSetting> inst;
    return inst;
}
// Maps 0..100 onto -1..1 with 50 as the neutral middle, so 75 becomes 0.5.
float Adjust(float v) { return (v - 50.0f) / 50.0f; }

// Nested components get no filter themselves but are walked down to their leaves. An empty m is
// passed on as well, clearing a filter set earlier.
void ApplyMatrix(engine::ui::GComponent& component, const std::optional<engine::ColorMatrix>& m) {
    using engine::ui::ObjectKind;
    for (int i = 0; i < component.NumChildren(); ++i) {
        engine::ui::GObject* child = component.GetChildAt(i);
        if (!child) continue;
        if (child->IsComponent()) {
            ApplyMatrix(static_cast<engine::ui::GComponent&>(*child), m);
            continue;
        }
        switch (child->Kind()) {
            case ObjectKind::Image:
            case ObjectKind::Loader:
            case ObjectKind::Text:
            case ObjectKind::RichText:
            case ObjectKind::Input: child->SetColorFilter(m); break;
            default: break;
        }
    }
}
}  // namespace

ColorSetting& ColorSetting::inst() {
    auto& p = Instance();
    if (!p) p = std::make_unique<ColorSetting>();
    return *p;
}

void ColorSetting::Reset() { Instance().reset(); }

void ColorSetting::Load() {
    auto json = engine::ReadSettingJson("Setting/color_setting");
    const nlohmann::ordered_json* arr = json.is_object() ? ConvertUtils::Member(json, "filter") : nullptr;
    // Entries missing from the array stay neutral: [60, 40] yields brightness 0.2, contrast -0.2,
    // and 0 for saturation and hue.
    std::array<float, 4> f{50, 50, 50, 50};
    if (arr && arr->is_array()) {
        for (size_t i = 0; i < f.size(); ++i)
            if (i < arr->size()) f[i] = ConvertUtils::GetArrayFloatNotNull(static_cast<int>(i), arr);
    }
    // All four are replaced together, so a missing or malformed setting returns to neutral instead
    // of keeping old values.
    filters = f;
}

void ColorSetting::Apply(engine::ui::GComponent* component) const {
    if (!component) return;
    engine::ui::ColorFilter filter;
    // The positions in filters are fixed as brightness, contrast, saturation, hue. Keep the order
    // of the calls too, since combining colour matrices in another order generally gives another
    // picture.
    filter.AdjustBrightness(Adjust(filters[0]))
        .AdjustContrast(Adjust(filters[1]))
        .AdjustSaturation(Adjust(filters[2]))
        .AdjustHue(Adjust(filters[3]));
    // A neutral setting leaves the children without a filter, so they draw as they are.
    ApplyMatrix(*component, filter.IsIdentity() ? std::nullopt : std::optional<engine::ColorMatrix>{filter.Matrix()});
}
