/*
 * Builds a small tree on disk, one root and one folder beside it, then checks that logical paths
 * resolve inside the root and that the listed ways out of it are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ember-res-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "root/Configs");
        fs::create_directories(dir / "outside");
        std::ofstream(dir / "root/Configs/Hero.json") << "{}";
        std::ofstream(dir / "root/Setting.txt") << "cn";
        std::ofstream(dir / "outside/secret.txt") << "no";
        // The link lies inside the root and only its target is outside, so a check on the path's
        // text alone would let it through.
        fs::create_symlink(dir / "outside/secret.txt", dir / "root/link.txt");
        res.SetRoots({dir / "root"});
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    engine::Resources res;
};

TEST_F(ResourcesTest, ResolvesLogicalPathsWithTheUsualExtensions) {
    EXPECT_EQ(res.LoadText("Configs/Hero").value_or("?"), "{}");
    EXPECT_EQ(res.LoadText("Setting").value_or("?"), "cn");
    EXPECT_FALSE(res.LoadText("Configs/Missing"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoots) {
    // secret.txt and link.txt do exist, so once the extension is added these names would load if
    // nothing checked the bounds.
    for (const char* p : {"../outside/secret", "Configs/../../outside/secret", "/etc/passwd", "link", ""}) {
        EXPECT_FALSE(res.LoadText(p)) << p;
    }
}
