#pragma once
// A progress bar the finger can set: drag its child "grip", or tap the bar to jump there.
// onChanged fires when the finger changes the value (not when code sets it).
#include "engine/ui/GProgressBar.h"

namespace engine::ui {

class GSlider : public GProgressBar {
public:
    ObjectKind Kind() const override { return ObjectKind::Slider; }

    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool w) { wholeNumbers_ = w; }

    bool CaptureBegin(EventContext& ctx, GObject* target) override;
    void CaptureMove(EventContext& ctx) override;
    void CaptureEnd(EventContext& ctx) override;

protected:
    void ConstructExtra(const Json& desc, const BuildContext& ctx) override;
    void Refresh() override;
    void PlaceGrip();

private:
    bool Vertical() const;
    double ValueAt(Vec2 global) const;
    void SetFromFinger(double v, EventContext& ctx);
    bool wholeNumbers_ = false;
    bool clickable_ = true;
    double grabOffset_ = 0;
    float gripX_ = 0, gripY_ = 0;
};

}  // namespace engine::ui
