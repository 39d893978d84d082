// Every view name the code opens or makes, and every tab of the main frame, names a registered
// view or an announced one: a misspelt or forgotten name fails here, not in front of a player.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ScreenFixture.h"
#include "game/UI/main/MainView.h"

namespace {
namespace fs = std::filesystem;

// The string literals in the first argument of every OpenFull, OpenWindow and MakeView call of
// the game's sources, with the file each stands in.
std::map<std::string, std::string> NamesInCode() {
    static const std::regex call(R"(\b(OpenFull|OpenWindow|MakeView)\s*\()");
    static const std::regex literal(R"rx("([A-Za-z_][A-Za-z0-9_]*)")rx");
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(EMBERLINE_SOURCE_DIR) / "src" / "game")) {
        if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it) {
            // The first argument: up to the comma or parenthesis that closes it.
            size_t at = static_cast<size_t>(it->position() + it->length());
            size_t end = at;
            for (int depth = 0; end < s.size(); ++end) {
                const char c = s[end];
                if (c == '(') ++depth;
                if ((c == ')' && depth-- == 0) || (c == ',' && depth == 0)) break;
            }
            const std::string arg = s.substr(at, end - at);
            for (auto m = std::sregex_iterator(arg.begin(), arg.end(), literal); m != std::sregex_iterator(); ++m)
                names.emplace((*m)[1], fs::relative(entry.path(), EMBERLINE_SOURCE_DIR).string());
        }
    }
    return names;
}
}  // namespace

using ViewNames = ScreenFixture;

TEST_F(ViewNames, EveryNameTheCodeOpensIsRegisteredOrAnnounced) {
    const auto names = NamesInCode();
    // The walk reaches the rules, the scenes and the screens alike.
    for (const char* sure : {"SummarySuccessView", "LessonDetailView", "BackPackView", "ConfirmView", "SetColorView"})
        EXPECT_TRUE(names.count(sure)) << sure << " not found: the walk over the sources is broken";
    for (const auto& [name, file] : names)
        EXPECT_TRUE(UIManager::HasView(name) || UIManager::IsComingSoon(name))
            << "\"" << name << "\" (" << file << ") is neither registered nor announced";
}

TEST_F(ViewNames, EveryTabOfTheMainFrameIsRegisteredOrAnnounced) {
    for (const MainView::Tab& tab : MainView::Tabs())
        EXPECT_TRUE(UIManager::HasView(tab.view) || UIManager::IsComingSoon(tab.view)) << tab.view;
}

TEST_F(ViewNames, AButtonWhoseScreenIsComingShowsTheTipWithoutAnError) {
    std::vector<std::string> errors;
    LogUtils::SetListener([&](LogUtils::Kind kind, std::string_view line) {
        if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
    });
    for (const std::string& name : UIManager::KnownViews()) {
        if (!UIManager::IsComingSoon(name)) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(UIManager::inst().OpenWindow(name), nullptr);
        EXPECT_EQ(TopName(), "CommonBayWindowTipsView");
        UIManager::inst().CloseAll();
        Frames(0.1f);
    }
    // An unknown name says so once, and the player still sees the tip.
    UIManager::inst().OpenFull("NoSuchScreenView");
    EXPECT_EQ(TopName(), "CommonBayWindowTipsView");
    LogUtils::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchScreenView"), std::string::npos);
}
