#include <string>

#include "engine/ui/ColorFilter.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GSlider.h"
#include "game/UI/main/BackPackView.h"
#include "game/UI/main/SetColorView.h"
#include "game/screens/ScreenFixture.h"

namespace {

class ColorWindow : public ScreenFixture {
protected:
    static engine::ColorMatrix Brightness(float v) {
        engine::ui::ColorFilter f;
        f.AdjustBrightness(v);
        return f.Matrix();
    }
    // The backpack's frame: a view under the window that must not change before Apply.
    engine::ui::GObject* BackpackFrame() {
        auto* view = dynamic_cast<BackPackView*>(Stack().front().get());
        return view && view->ui ? view->ui->GetChild("bg") : nullptr;
    }
    UISetColor* OpenWindow() {
        auto* view = dynamic_cast<SetColorView*>(UIManager::inst().OpenWindow("SetColorView"));
        Frames(0.1f);
        return view ? view->ui : nullptr;
    }
    // A finger tap on the bar at the place of `share` of its length.
    void TapBrightness(UISetColor& ui, double share) {
        const engine::Rect r = ui.sliderBrightness->GlobalRect();
        for (auto type : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
            engine::PointerEvent e;
            e.type = type;
            e.pos = {static_cast<float>(r.x + r.w * share + 0.3), r.y + r.h / 2};
            root_->HandlePointer(e);
        }
    }
};

TEST_F(ColorWindow, TheSliderPreviewsOnThePictureOnlyUntilApplied) {
    UIManager::inst().OpenFull("BackPackView");
    UISetColor* ui = OpenWindow();
    ASSERT_TRUE(ui && ui->preview && ui->sliderBrightness && BackpackFrame());
    EXPECT_DOUBLE_EQ(ui->sliderBrightness->Value(), 50);

    TapBrightness(*ui, 0.75);
    ASSERT_TRUE(ui->preview->ColorFilter());
    EXPECT_EQ(*ui->preview->ColorFilter(), Brightness(0.5f));
    EXPECT_EQ(ui->brightnessNum->Text(), "75");
    EXPECT_FALSE(ui->bg->ColorFilter());  // the window's own frame stays as it is
    EXPECT_FALSE(BackpackFrame()->ColorFilter());

    // Closed without Apply: nothing changed, and a window opened later starts from 50 again.
    ASSERT_TRUE(Click(ui->closeBtn));
    EXPECT_FLOAT_EQ(UIManager::inst().filters()[0], 50);
    ui = OpenWindow();
    ASSERT_TRUE(ui);
    EXPECT_DOUBLE_EQ(ui->sliderBrightness->Value(), 50);
    EXPECT_FALSE(ui->preview->ColorFilter());

    TapBrightness(*ui, 0.75);
    ASSERT_TRUE(Click(ui->applyBtn));
    EXPECT_EQ(TopName(), "BackPackView");
    EXPECT_FLOAT_EQ(UIManager::inst().filters()[0], 75);
    ASSERT_TRUE(BackpackFrame()->ColorFilter());
    EXPECT_EQ(*BackpackFrame()->ColorFilter(), Brightness(0.5f));
}

}  // namespace
