/*
 * Edits a private copy of the colour values. Moving a slider changes the copy and the preview
 * picture only; the manager's values change on Apply, so closing the window otherwise drops the
 * edits.
 */
#include "game/UI/main/SetColorView.h"

#include <cmath>
#include <string>

#include "engine/ui/ColorFilter.h"
#include "engine/ui/GSlider.h"
#include "game/base/NotifyCenter.h"
#include "game/view/UIManager.h"

UISetColor* SetColorView::InitUI() { return static_cast<UISetColor*>(Own(UISetColor::CreateInstance())); }

void SetColorView::BeforeData() {
    _filters = uiManager().filters();
    // Sliders, numbers and _filters share one order, and _Adjust reads the values by the same
    // index.
    engine::ui::GSlider* sliders[] = {ui->sliderBrightness, ui->sliderContrast, ui->sliderSaturation, ui->sliderHue};
    engine::ui::GTextField* numbers[] = {ui->brightnessNum, ui->contrastNum, ui->saturationNum, ui->hueNum};
    for (size_t i = 0; i < 4; ++i) {
        engine::ui::GSlider* slider = sliders[i];
        engine::ui::GTextField* number = numbers[i];
        if (!slider) continue;
        slider->SetValue(_filters[i]);
        if (number) number->SetText(std::to_string(std::lround(_filters[i])));
        slider->onChanged.Set([this, slider, number, i] {
            _filters[i] = static_cast<float>(slider->Value());
            if (number) number->SetText(std::to_string(std::lround(_filters[i])));
            _Adjust();
        });
    }
    ui->applyBtn->onClick.Set([this] { ClickApplyBtn(); });
    _Adjust();
}

void SetColorView::_Adjust() {
    // Centres the value on 50: 0 becomes -1, 50 becomes 0 and 75 becomes 0.5. With all four at 50
    // the filter is an identity and the preview carries none.
    auto adjust = [](float v) { return (v - 50.0f) / 50.0f; };
    engine::ui::ColorFilter filter;
    filter.AdjustBrightness(adjust(_filters[0]))
        .AdjustContrast(adjust(_filters[1]))
        .AdjustSaturation(adjust(_filters[2]))
        .AdjustHue(adjust(_filters[3]));
    ui->preview->SetColorFilter(filter.IsIdentity() ? std::nullopt : std::optional(filter.Matrix()));
}

void SetColorView::ClickApplyBtn() {
    // Copied to locals because the window closes before the notification goes out. The new values
    // are stored first, so listeners find them.
    const auto values = _filters;
    UIManager& manager = uiManager();
    manager.filters() = values;
    manager.CloseCurrent();
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::AdjustColor);
}
