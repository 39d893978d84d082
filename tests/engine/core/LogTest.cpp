/*
 * Drives the log's file output through real files in a temporary folder named after the process:
 * filtering by level, rotation by size, and the default path taken from the environment. The log's
 * settings outlive a single test, so the fixture resets them after each one.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using namespace engine;

// A file that cannot be opened reads as empty text, so checks that a line is absent mean something
// only beside checks that others are present.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("emberline-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The log lets go of its file before the folder under it is removed.
        log::SetFile({});
        log::SetMinimum(log::Level::Info);
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Warnings and errors reach the file, debug lines only when asked; past its size the file turns
// into ".1" and a new one starts, so the two never hold much more than twice the limit.
TEST_F(LogFileTest, KeepsWarningsAndRotates) {
    const fs::path file = dir / "emberline" / "emberline.log";
    log::SetMinimum(log::Level::Error);  // standard error is not what this test reads
    // SetUp removed the folder and did not make it again, so SetFile has to create the missing
    // folders itself.
    ASSERT_TRUE(log::SetFile(file, log::Level::Warn, 1000));
    log::Debug("a debug line");
    log::Info("an info line");
    log::Warn("a warning line");
    log::Error("an error line");
    const std::string first = Read(file);
    EXPECT_EQ(first.find("debug line"), std::string::npos);
    EXPECT_EQ(first.find("info line"), std::string::npos);
    EXPECT_NE(first.find("warning: a warning line"), std::string::npos);
    EXPECT_NE(first.find("error: an error line"), std::string::npos);

    // 200 messages of 47 to 49 characters come to more than 9,000, so a limit of 1,000 is passed
    // several times.
    for (int i = 0; i < 200; ++i) log::Error("line " + std::to_string(i) + " " + std::string(40, 'x'));
    // The 100 above the limit leaves room for one line to overshoot it.
    EXPECT_LE(fs::file_size(file), 1100u);
    EXPECT_LE(fs::file_size(fs::path(file.string() + ".1")), 1100u);
    EXPECT_NE(Read(file).find("line 199 "), std::string::npos);
    // Later rotations replace ".1" instead of numbering upwards.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".2")));

    ASSERT_TRUE(log::SetFile(file, log::Level::Debug, 1000));
    log::Debug("now a debug line");
    EXPECT_NE(Read(file).find("debug: now a debug line"), std::string::npos);
}

TEST(LogDefaultFile, FollowsTheXdgStateFolder) {
    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv gave.
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", "/state/me", 1);
    EXPECT_EQ(log::DefaultFile(), fs::path("/state/me/emberline/emberline.log"));
    // A relative value is ignored and the path falls back to the one under HOME.
    setenv("XDG_STATE_HOME", "relative", 1);
    // HOME gets a value if it has none, since the expected path below cannot be built from a null
    // pointer.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/me", 1);
    EXPECT_EQ(log::DefaultFile(), fs::path(std::getenv("HOME")) / ".local/state/emberline/emberline.log");
    if (old) {
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

}  // namespace
