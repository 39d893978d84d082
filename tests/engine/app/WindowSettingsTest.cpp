/*
 * Checks how a window's place is saved and loaded, and where its file is kept. The fixture works
 * in a temporary folder named after the process. A test either saves a place and reads it back, or
 * writes a text by hand and expects the loader to return nothing, so that the caller uses its
 * defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/WindowSettings.h"

namespace fs = std::filesystem;

namespace {
class WindowSettings : public ::testing::Test {
protected:
    // The folder is removed and not created again, so SaveWindowPlace has to make the parent
    // folders itself.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ember-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        file = dir / "emberline" / "window.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path dir, file;
};

TEST_F(WindowSettings, APlaceWrittenIsThePlaceRead) {
    EXPECT_FALSE(engine::LoadWindowPlace(file));  // nothing yet: the defaults
    ASSERT_TRUE(engine::SaveWindowPlace(file, {-40, 25, 450, 800, true}));
    auto p = engine::LoadWindowPlace(file);
    ASSERT_TRUE(p);
    // A negative position is valid and must survive the round trip.
    EXPECT_EQ(p->x, -40);
    EXPECT_EQ(p->y, 25);
    EXPECT_EQ(p->w, 450);
    EXPECT_EQ(p->h, 800);
    EXPECT_TRUE(p->fullscreen);
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(WindowSettings, AFileThatIsNotOursGivesTheDefaults) {
    // Spaces after valid JSON change nothing in its meaning, so the size of the file is the one
    // reason to refuse that case.
    const std::string big(5000, ' ');
    for (const std::string& text : {
             std::string("not json"),
             std::string("[540, 960]"),
             std::string(R"({"x":0,"y":0,"w":540})"),                       // no height
             std::string(R"({"x":0,"y":0,"w":540,"h":"960"})"),             // a text
             std::string(R"({"x":0,"y":0,"w":12,"h":960})"),                // too small to use
             std::string(R"({"x":0,"y":0,"w":540,"h":99999999999})"),       // beyond any screen
             std::string(R"({"x":0,"y":0,"w":540,"h":960,"more":{"a":[1]}})"),  // nested
             std::string(R"({"x":0,"y":0,"w":540,"h":960})") + big,         // too large a file
         }) {
        Write(text);
        EXPECT_FALSE(engine::LoadWindowPlace(file)) << text.substr(0, 60);
    }
}

TEST_F(WindowSettings, TheFileLivesInTheUsersConfigFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied, because a later setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(engine::WindowSettingsPath("emberline"), dir / "emberline" / "window.json");
    ::setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);  // the XDG rule: only absolute paths count
    EXPECT_EQ(engine::WindowSettingsPath("emberline").filename(), "window.json");
    EXPECT_NE(engine::WindowSettingsPath("emberline").parent_path().parent_path().filename(), "not");
    // An unset variable is unset again, which is not the same as setting it to an empty text.
    if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}
}  // namespace
