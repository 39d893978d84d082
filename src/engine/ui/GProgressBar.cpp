/*
 * Maps a value within a range to the length or fill of its bar children and to a title text.
 * Changes of value, range or style end in Refresh, which works everything out again from the
 * stored numbers. The full bar lengths are measured once in ConstructExtra and adjusted on resize,
 * since a bar's current length already reflects the value. A tween only moves the value over time
 * and uses the same path.
 */
#include "engine/ui/GProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Ease.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Root.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
TitleType ParseTitleType(const std::string& s, TitleType d) {
    if (s == "percent") return TitleType::Percent;
    if (s == "valueAndMax") return TitleType::ValueAndMax;
    if (s == "value") return TitleType::Value;
    if (s == "max") return TitleType::Max;
    // An absent or unknown name keeps the caller's current type.
    return d;
}
std::string Num(double v) {
    char buf[32];
    // Values within 1e-9 of a whole number print without decimals: 50 gives "50", while 12.34
    // gives "12.3".
    if (std::abs(v - std::round(v)) < 1e-9) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

void GProgressBar::SetMin(double v) {
    min_ = v;
    Refresh();
}
void GProgressBar::SetMax(double v) {
    max_ = v;
    Refresh();
}
void GProgressBar::SetValue(double v) {
    // A value set directly ends a running tween, which would otherwise overwrite it on the next
    // update.
    tweening_ = false;
    value_ = v;
    Refresh();
}
void GProgressBar::SetTitleType(TitleType t) {
    titleType_ = t;
    Refresh();
}
void GProgressBar::SetReverse(bool r) {
    reverse_ = r;
    Refresh();
}

void GProgressBar::TweenValue(double v, float duration) {
    if (duration <= 0) {
        SetValue(v);
        return;
    }
    tweening_ = true;
    // Starts from the value reached so far, so a tween begun during another continues without a
    // jump.
    tweenFrom_ = value_;
    tweenTo_ = v;
    tweenTime_ = 0;
    tweenDuration_ = duration;
}

double GProgressBar::Ratio() const {
    // An empty or inverted range counts as no progress, which also avoids dividing by zero.
    if (max_ <= min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

std::string GProgressBar::Text() const {
    GTextField* t = GetChild<GTextField>("title");
    return t ? t->Text() : std::string();
}

void GProgressBar::Update(float dt) {
    if (tweening_) {
        Root::NoteMotion();
        tweenTime_ += dt;
        // Capped at 1 so that a long frame cannot carry the value past the target.
        float p = std::min(1.0f, tweenTime_ / tweenDuration_);
        value_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * EaseValue(EaseType::QuadOut, p);
        if (p >= 1) tweening_ = false;
        Refresh();
    }
    GComponent::Update(dt);
}

void GProgressBar::Refresh() {
    float r = static_cast<float>(Ratio());
    if (GObject* bar = GetChild("bar")) {
        auto* img = dynamic_cast<GImage*>(bar);
        // An image with a fill method keeps its size and shows the ratio by its fill; other bars
        // are resized.
        if (img && img->Fill() != FillMethod::None) {
            img->SetFillAmount(r);
        } else {
            float w = std::round(barFull_ * r);
            bar->SetSize(w, bar->Height());
            // Reversed, the right edge stays in place: a bar at x 10 with full width 200 and ratio
            // 0.25 is 50 wide and starts at 160.
            if (reverse_) bar->SetPosition(barX_ + barFull_ - w, bar->Y());
        }
    }
    if (GObject* bar = GetChild("bar_v")) {
        auto* img = dynamic_cast<GImage*>(bar);
        if (img && img->Fill() != FillMethod::None) {
            img->SetFillAmount(r);
        } else {
            float h = std::round(barVFull_ * r);
            // For a full height of 80 at y 0, a ratio of 0.25 gives height 20, and growing upwards
            // puts the top at 60.
            bar->SetSize(bar->Width(), h);
            // Vertical bars grow upwards unless reversed.
            if (!reverse_) bar->SetPosition(bar->X(), barVY_ + barVFull_ - h);
        }
    }
    if (GTextField* t = GetChild<GTextField>("title")) {
        switch (titleType_) {
            // The percentage comes from the clamped ratio and stays within 0 to 100, while the
            // other types print the stored numbers even when they are out of range.
            case TitleType::Percent: t->SetText(Num(std::round(r * 100)) + "%"); break;
            case TitleType::ValueAndMax: t->SetText(Num(value_) + "/" + Num(max_)); break;
            case TitleType::Value: t->SetText(Num(value_)); break;
            case TitleType::Max: t->SetText(Num(max_)); break;
        }
    }
}

void GProgressBar::OnSizeChanged(Vec2 old) {
    float dw = Width() - old.x, dh = Height() - old.y;
    GComponent::OnSizeChanged(old);
    // Only a bar that stretches with the parent gains the difference: a full width of 200 becomes
    // 240 when the parent grows by 40, and at ratio 0.5 Refresh makes the bar 120. Refresh comes
    // after the base class so that its lengths are the ones that remain.
    if (GObject* bar = GetChild("bar"); bar && (bar->Relations() & kRelWidth)) barFull_ += dw;
    if (GObject* bar = GetChild("bar_v"); bar && (bar->Relations() & kRelHeight)) barVFull_ += dh;
    Refresh();
}

void GProgressBar::ConstructExtra(const Json& desc, const BuildContext&) {
    // Must come before the first Refresh, which shortens the bars; the lengths they were built
    // with stand for a full bar.
    if (GObject* bar = GetChild("bar")) barFull_ = bar->Width(), barX_ = bar->X();
    if (GObject* bar = GetChild("bar_v")) barVFull_ = bar->Height(), barVY_ = bar->Y();
    if (const Json* p = js::Get(desc, "progress"); p && p->is_object()) {
        min_ = js::Num(*p, "min", 0);
        max_ = js::Num(*p, "max", 100);
        value_ = js::Num(*p, "value", 50);
        titleType_ = ParseTitleType(js::Str(*p, "titleType"), titleType_);
        reverse_ = js::Bool(*p, "reverse", false);
    }
    Refresh();
}

void GProgressBar::SetupOverrides(const Json& e, const BuildContext&) {
    // Keys missing from the element keep the values the component was built with. The fields are
    // written directly so that one Refresh at the end covers them all.
    min_ = js::Num(e, "min", static_cast<float>(min_));
    max_ = js::Num(e, "max", static_cast<float>(max_));
    value_ = js::Num(e, "value", static_cast<float>(value_));
    titleType_ = ParseTitleType(js::Str(e, "titleType"), titleType_);
    Refresh();
}

}  // namespace engine::ui
