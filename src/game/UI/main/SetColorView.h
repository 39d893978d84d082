#pragma once
// The colour window: four sliders (brightness, contrast, saturation, hue) previewed on one
// picture; Apply hands them to every view.
#include <array>

#include "game/UI/main/UISetColor.h"
#include "game/view/BaseView.h"

class SetColorView : public BaseView<UISetColor> {
public:
    const char* ClassName() const override { return "SetColorView"; }

protected:
    UISetColor* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void _Adjust();
    void ClickApplyBtn();

    std::array<float, 4> _filters{50, 50, 50, 50};
};
