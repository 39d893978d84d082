// A screen checks the children its component class binds once, when it is built: a package that
// lacks a required one gives one line and the screen does not open; an optional one (a tab page
// of another package) may be missing without a word.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/UI/hero/HeroPanelView.h"
#include "game/UI/hero/HeroView.h"
#include "game/UI/main/MainView.h"
#include "game/base/LogUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/PanelRoot.h"

namespace {
// The hero panel over a component as a package without some of its children would build it: the
// generated class leaves such a child's field empty.
class DamagedPanel : public HeroPanelView {
public:
    static std::function<void(UIHeroPanel&)> damage;

protected:
    UIHeroPanel* InitUI() override {
        UIHeroPanel* built = HeroPanelView::InitUI();
        if (built && damage) damage(*built);
        return built;
    }
};
std::function<void(UIHeroPanel&)> DamagedPanel::damage;

// The main frame over a package version whose hero page is a plain stand-in.
class FrameWithoutHeroPage : public MainView {
protected:
    UIMain* InitUI() override {
        UIMain* built = MainView::InitUI();
        if (built) built->hero = nullptr;
        return built;
    }
};

class RequiredChildren : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        LogUtils::SetListener([this](LogUtils::Kind kind, std::string_view line) {
            if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        LogUtils::SetListener(nullptr);
        DamagedPanel::damage = nullptr;
        ScreenFixture::TearDown();
    }
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(RequiredChildren, AScreenWhosePackageLacksARequiredChildSaysWhichOnceAndDoesNotOpen) {
    HeroUtils::AddHero("3201");
    const std::int32_t rowId = Data::inst().heroes()[0].id;
    UIManager::RegisterView("HeroPanelView", [] { return std::make_unique<DamagedPanel>(); });
    struct Case {
        std::function<void(UIHeroPanel&)> damage;
        const char* line;
    };
    const Case cases[] = {
        {[](UIHeroPanel& ui) { ui.levelUpBtn = nullptr; }, "HeroPanelView: UI package 'hero' lacks child 'levelUpBtn'"},
        {[](UIHeroPanel& ui) { ui.heroUpType = nullptr; }, "HeroPanelView: UI package 'hero' lacks child 'heroUpType'"},
        // A child of a nested component is named by its path.
        {[](UIHeroPanel& ui) { ui.equipItem3->equipGroup = nullptr; },
         "HeroPanelView: UI package 'hero' lacks child 'equipItem3/equipGroup'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        errors.clear();
        DamagedPanel::damage = c.damage;
        auto p = std::make_shared<Params>();
        (*p)["heroId"] = rowId;
        EXPECT_EQ(UIManager::inst().OpenFull("HeroPanelView", p), nullptr);
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(errors, std::vector<std::string>{c.line});
        // The game goes on, and nothing refreshes the view that was not built.
        Frames(0.1f);
        Data::inst().heroes()[0].Save();
        Frames(0.1f);
    }
    // A whole package component, as the package gives it, opens.
    errors.clear();
    DamagedPanel::damage = nullptr;
    auto p = std::make_shared<Params>();
    (*p)["heroId"] = rowId;
    EXPECT_NE(UIManager::inst().OpenFull("HeroPanelView", p), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RequiredChildren, AnOptionalTabPageMayBeMissingWithoutAWord) {
    UIManager::RegisterView("MainView", [] { return std::make_unique<FrameWithoutHeroPage>(); });
    PanelRoot<MainView> frame("MainView");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->Built());
    EXPECT_TRUE(errors.empty());
    // The other tabs stand; the hero tab, with no page to fill, is left out.
    std::vector<std::string> tabs;
    for (const auto& sub : frame->subViews()) tabs.emplace_back(sub->ClassName());
    EXPECT_EQ(tabs, (std::vector<std::string>{"AdventureView", "MarketView", "LessonView", "SummonView"}));
    Frames(0.5f);
}
