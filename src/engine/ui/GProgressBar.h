#pragma once
// A bar from min to max. Its child "bar" (or "bar_v", vertical) shows the ratio: a filled image
// gets the ratio as fill amount, anything else is resized from its full length. The child text
// "title" shows the value as the title type says.
#include "engine/ui/GComponent.h"

namespace engine::ui {

enum class TitleType { Percent, ValueAndMax, Value, Max };

class GProgressBar : public GComponent {
public:
    ObjectKind Kind() const override { return ObjectKind::ProgressBar; }

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void SetMin(double v);
    void SetMax(double v);
    void SetValue(double v);
    // Moves the value there over `duration` seconds.
    void TweenValue(double v, float duration);
    double Ratio() const;
    void SetTitleType(TitleType t);
    void SetReverse(bool r);

    std::string Text() const override;
    void Update(float dt) override;

protected:
    void ConstructExtra(const Json& desc, const BuildContext& ctx) override;
    void SetupOverrides(const Json& e, const BuildContext& ctx) override;
    void OnSizeChanged(Vec2 old) override;
    virtual void Refresh();
    // Lengths of the bars at ratio 1, measured when the component was built.
    float barFull_ = 0, barVFull_ = 0;
    float barX_ = 0, barVY_ = 0;

    double min_ = 0, max_ = 100, value_ = 50;
    TitleType titleType_ = TitleType::Percent;
    bool reverse_ = false;
    bool tweening_ = false;
    double tweenFrom_ = 0, tweenTo_ = 0;
    float tweenTime_ = 0, tweenDuration_ = 0;
};

}  // namespace engine::ui
