// Draws a confirmation over a full screen through the real GL renderer and writes PNGs to the
// build folder (widgets_shot_<language>.png, dialog_shot_<language>.png), so that the dialogs and widgets can be looked at.
// Skipped where no GL context can be made (and one is not required: support/GlContext.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIObjectFactory.h"
#include "engine/ui/UIPackage.h"
#include "game/view/GameSingletons.h"
#include "game/view/BaseView.h"
#include "game/view/UIManager.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CommonItemShow.h"
#include "game/UI/hashicons/IconHero.h"
#include "game/UI/hashicons/IconHeroQuality.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/screens/Screens.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/screens/OffscreenApp.h"

namespace fs = std::filesystem;
using engine::ui::GComponent;
using engine::ui::GObject;
using engine::ui::UIPackage;

namespace {

void ResetGame() { ResetGameSingletons(); }

// A full screen made of the shared pieces: title plaque, currency bars, a frame of hero and
// item icons, and a cost label.
class ShowcaseView : public BaseView<GComponent> {
public:
    // The same string is the name the test registers the view under and opens it by.
    const char* ClassName() const override { return "ShowcaseView"; }

protected:
    // Builds the screen in code, without a package component of its own. Children are added back
    // to front, so the backdrop goes in first and the frame before the icons that lie on it. The
    // finished tree is handed over through Own, and the pointer that comes back is cast to the
    // component type again.
    GComponent* InitUI() override {
        auto screen = std::make_unique<GComponent>();
        screen->SetSize(720, 1280);
        auto& back = screen->Add(std::make_unique<engine::ui::GGraph>());
        back.SetSize(720, 1280);
        back.SetFill(engine::Color::Hex(0x4A2D18));
        back.SetGradient(engine::Color::Hex(0x2E1B0F));
        Place(*screen, UIPackage::CreateObject("common", "通用底框"), 30, 150, 660, 1000).SetText("英雄");
        Place(*screen, UIPackage::CreateObject("common", "全屏标题"), 0, 0, 720, 92).SetText("英雄");
        auto& diamonds = Place(*screen, CommonItemShow::CreateInstance(), 230, 96);
        static_cast<CommonItemShow&>(diamonds).InitWitnItemId(1001, false);
        auto& gold = Place(*screen, CommonItemShow::CreateInstance(), 476, 96);
        static_cast<CommonItemShow&>(gold).InitWitnItemId(1002, false);
        const char* heroes[] = {"3101", "3203", "3302", "3401"};
        for (int i = 0; i < 4; ++i) {
            // The lefts are 62, 214, 366 and 518, with a gap of 12 between icons 140 wide. The
            // last one ends at 658, which leaves 62 on the right as on the left of the 720 wide
            // screen.
            auto& hero = static_cast<IconHero&>(Place(*screen, IconHero::CreateInstance(), 62.f + i * 152, 270, 140, 187));
            // The two ways to fill a hero icon alternate, so one picture shows both: heroes 0 and
            // 2 pass 3, 10 and 7, 40, while heroes 1 and 3 pass 12 and 36.
            if (i % 2 == 0)
                hero.InitWithStar(heroes[i], 3 + i * 2, 10 + i * 15);
            else
                hero.InitWithName(heroes[i], 0, true, 12 * i);
            // The badge sits under its hero: the icon ends at 270 + 187 = 457 and the badge starts
            // at 470.
            auto& badge = Place(*screen, IconHeroQuality::CreateInstance(), 76.f + i * 152, 470);
            static_cast<IconHeroQuality&>(badge).InitWithHeroQuality(heroes[i]);
        }
        // Three different types are in the list, and the counts run from one digit to five, so
        // that the icon is seen with short and long numbers.
        struct {
            const char* id;
            const char* type;
            int num;
        } things[] = {{"1001", "basis", 12345}, {"1005", "basis", 8}, {"2034", "equip", 1}, {"3205", "heroPiece", 30}};
        for (int i = 0; i < 4; ++i) {
            auto& icon = static_cast<IconThing&>(Place(*screen, IconThing::CreateInstance(), 92.f + i * 140, 560));
            icon.InitWithThingId(things[i].id, things[i].type, things[i].num);
        }
        auto& cost = Place(*screen, CommonCostItem::CreateInstance(), 270, 1040);
        static_cast<CommonCostItem&>(cost).InitCostItem("1002", 2500);
        return static_cast<GComponent*>(Own(std::move(screen)));
    }
    // Nothing is left to fill here, because InitUI has already given the pieces their fixed
    // contents.
    void SetData() override {}

private:
    // Puts an object of whatever class into the parent, which takes ownership, and returns it as
    // the base type; callers cast it back to the class they created. A width of 0 leaves the
    // object at its own size.
    template <typename T>
    static GObject& Place(GComponent& parent, std::unique_ptr<T> o, float x, float y, float w = 0, float h = 0) {
        // An EXPECT is used because a fatal ASSERT can stand only in a function that returns void.
        EXPECT_TRUE(o);
        if (!o) return parent;
        o->SetPosition(x, y);
        if (w > 0) o->SetSize(w, h);
        return parent.AddChild(std::move(o));
    }
};

TEST(DialogShot, ConfirmationOverAFullScreen) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver is loaded and unloaded behind the sanitizer's back and its allocations read
    // as leaks from an unknown module; the release run takes the picture.
    GTEST_SKIP() << "GL drivers are not instrumented";
#endif
    OffscreenApp offscreen("ember-shot");
    if (!offscreen.Ok()) EMBER_NO_GL(offscreen.Error());

    for (const char* language : {"cn", "de"}) {
        // The second language starts as the first did: singletons, packages and extensions are
        // dropped before the strings are loaded and the screens registered again.
        ResetGame();
        engine::ui::UIPackage::RemoveAllPackages();
        engine::ui::UIObjectFactory::ClearExtensions();
        ASSERT_TRUE(engine::ui::StringSource::Load(language));
        RegisterScreens();
        UIManager::RegisterView("ShowcaseView", [] { return std::make_unique<ShowcaseView>(); });
        UIManager::inst().Init(nullptr);
        // Fixed balances, set before the screen is built, keep the pictures alike from run to run.
        Data::inst().user().diamond = 3260;
        Data::inst().user().money = 1284000;

        UIManager::inst().OpenFull("ShowcaseView");
        // Taken before the dialog opens, so the widgets are seen uncovered. Five frames of 1/30 s
        // are about 0.17 s; the dialog's shot below keeps the default 20, about 0.67 s.
        offscreen.Shot(std::string("widgets_shot_") + language + ".png", 5);
        // The message takes {num} from the nested varDict map, so the 30 there has to agree with
        // thingNum, while the price of 90 is written into the text itself.
        auto p = std::make_shared<Params>();
        auto vars = std::make_shared<Params>();
        (*vars)["num"] = 30;
        (*p)["tips"] = std::string(language) == "cn" ? "花费 [color=#b8392b]90[/color] 钻石购买进阶卡 ×{num}？"
                                                     : "Für [color=#b8392b]90[/color] Diamanten {num} Entwicklungskarten kaufen?";
        (*p)["varDict"] = vars;
        (*p)["thingId"] = std::string("1005");
        (*p)["thingType"] = std::string("basis");
        (*p)["thingNum"] = 30;
        UIManager::inst().OpenWindow("ConfirmView", p);
        offscreen.Shot(std::string("dialog_shot_") + language + ".png");
        // The views are closed and the disposal queue emptied before the next pass removes the
        // packages.
        UIManager::inst().CloseAll();
        GObject::FlushDisposed();
    }
    // Runs while the offscreen application still exists, since its destructor comes at the end of
    // the scope. Clearing the strings keeps the last language out of later tests in the process.
    ResetGame();
    engine::ui::StringSource::Clear();
}

}  // namespace
