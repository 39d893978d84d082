// Draws the equipment windows through the real GL renderer over a backdrop and writes PNGs to
// the build folder (equip_<window>_<language>.png) so that they can be looked at. Skipped where
// no GL context can be made (and one is not required: support/GlContext.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIObjectFactory.h"
#include "engine/ui/UIPackage.h"
#include "game/UI/equip/RefiningEquipmentView.h"
#include "game/UI/screens/Screens.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/view/BaseView.h"
#include "game/view/GameSingletons.h"
#include "game/view/UIManager.h"
#include "game/screens/OffscreenApp.h"
#include "game/screens/equip/EquipFixture.h"

namespace fs = std::filesystem;

namespace {

// The dark wood the windows stand on.
class BackdropView : public BaseView<engine::ui::GComponent> {
public:
    const char* ClassName() const override { return "BackdropView"; }

protected:
    // The graph is styled through the reference that Add returns, because its unique_ptr has
    // already been moved into the screen. Own then takes the screen, and the cast gives its result
    // the component type InitUI has to return.
    engine::ui::GComponent* InitUI() override {
        auto screen = std::make_unique<engine::ui::GComponent>();
        screen->SetSize(720, 1280);
        auto& back = screen->Add(std::make_unique<engine::ui::GGraph>());
        back.SetSize(720, 1280);
        back.SetFill(engine::Color::Hex(0x4A2D18));
        back.SetGradient(engine::Color::Hex(0x2E1B0F));
        return static_cast<engine::ui::GComponent*>(Own(std::move(screen)));
    }
    void SetData() override {}
};

TEST(EquipShot, ChangeDetailAndRefiningWindows) {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test body, so a build with AddressSanitizer stops here before a
    // context is asked for.
    GTEST_SKIP() << "GL drivers are not instrumented";
#endif
    OffscreenApp offscreen("ember-equip-shot");
    if (!offscreen.Ok()) EMBER_NO_GL(offscreen.Error());
    // Opens a registered view by name, lets the optional callback alter it, takes the picture and
    // closes it again, so the next window stands on the backdrop alone. The ASSERT returns from
    // this lambda and not from the test: if a view does not open, its picture is left out and the
    // loop goes on.
    auto window = [&](const char* view, std::shared_ptr<Params> p, const std::string& name,
                      const std::function<void(IView&)>& before = nullptr) {
        IView* v = UIManager::inst().OpenWindow(view, std::move(p));
        ASSERT_TRUE(v) << view;
        if (before) before(*v);
        offscreen.Shot(name);
        UIManager::inst().CloseCurrent();
    };

    // One pass takes seven pictures, so the three languages give 21 files. A pass builds its
    // singletons, packages, strings and records anew, and so takes nothing from the language
    // before it.
    for (const char* language : {"cn", "vi", "de"}) {
        // The order matters: the old singletons go first, and the language is set before anything
        // below asks for tables or strings again.
        ResetGameSingletons();
        Config::language = language;  // the tables' own texts, names of pieces among them
        engine::ui::UIPackage::RemoveAllPackages();
        engine::ui::UIObjectFactory::ClearExtensions();
        ASSERT_TRUE(engine::ui::StringSource::Load(language));
        RegisterScreens();
        // The backdrop belongs to this test alone, so it is registered by hand, and before
        // OpenFull looks it up by its name.
        UIManager::RegisterView("BackdropView", [] { return std::make_unique<BackdropView>(); });
        UIManager::inst().Init(nullptr);
        UIManager::inst().OpenFull("BackdropView");

        // Only the level 12 and the level 60 piece are given to the hero. The others are added
        // without one and vary in level and star, so that the lists have different rows to draw.
        const auto hero = equiptest::AddHero("3101", 30);
        const auto worn = equiptest::AddPiece("2021", 12, 1, hero);
        equiptest::AddPiece("2041", 5, 2);
        equiptest::AddPiece("2041", 1, 0);
        equiptest::AddPiece("2031", 10, 0);
        equiptest::AddPiece("2031", 1, 3);
        equiptest::AddPiece("2021", 1, 0);
        equiptest::AddPiece("2011", 24, 4);
        equiptest::AddPiece("2011", 1, 0);
        const auto top = equiptest::AddPiece("2043", 60, 5, hero);
        equiptest::AddPiece("2021");
        GameUtils::AddThingsItem("1006", 400, "basis");

        const std::string lang = language;
        auto change = std::make_shared<Params>();
        (*change)["id"] = worn->id;
        (*change)["equipPos"] = 1;
        (*change)["heroId"] = hero;
        window("ChangeEquipView", change, "equip_change_" + lang + ".png");
        // An id of -1 stands for a slot with nothing in it, here slot 4, so this picture has no
        // worn piece to compare with.
        auto empty = std::make_shared<Params>();
        (*empty)["id"] = -1;
        (*empty)["equipPos"] = 4;
        (*empty)["heroId"] = hero;
        window("ChangeEquipView", empty, "equip_change_empty_" + lang + ".png");
        auto detail = std::make_shared<Params>();
        (*detail)["id"] = worn->id;
        window("EquipDetailView", detail, "equip_detail_" + lang + ".png");
        // The same parameters serve two pictures: passing the shared_ptr by value leaves this one
        // set. The second picture differs only in the page chosen before the shot.
        auto refine = std::make_shared<Params>();
        (*refine)["id"] = worn->id;
        window("RefiningEquipmentView", refine, "equip_levelup_" + lang + ".png");
        // The page is switched after the window is open and before it is drawn. The static cast
        // relies on the name passed here being registered for RefiningEquipmentView.
        window("RefiningEquipmentView", refine, "equip_starup_" + lang + ".png", [](IView& v) {
            static_cast<RefiningEquipmentView&>(v).ui->tab->SetSelectedPage("starUp");
        });
        // Uses the level 60, five star piece, to show how both pages look for a piece at that
        // stage.
        auto full = std::make_shared<Params>();
        (*full)["id"] = top->id;
        window("RefiningEquipmentView", full, "equip_levelup_full_" + lang + ".png");
        window("RefiningEquipmentView", full, "equip_starup_full_" + lang + ".png", [](IView& v) {
            static_cast<RefiningEquipmentView&>(v).ui->tab->SetSelectedPage("starUp");
        });
        UIManager::inst().CloseAll();
        // Flushed here, while the packages of this pass are still loaded; the next pass begins by
        // removing them.
        engine::ui::GObject::FlushDisposed();
    }
    // The language and the strings are static and outlive the test. Without this, later tests in
    // the same process would start with the German ones.
    ResetGameSingletons();
    Config::language.clear();
    engine::ui::StringSource::Clear();
}

}  // namespace
