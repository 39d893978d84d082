// A store whose file goes away while the game runs: noticed at the first commit after, said in
// one line, kept whole in the open file, and written again where it was on request.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;
using Lost = PrefStore::Lost;

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

struct LostCase {
    const char* name;
    void (*take)(const fs::path& folder, const fs::path& file);  // what happens while it runs
    Lost expected;
};

void RemoveFolder(const fs::path& folder, const fs::path&) { fs::remove_all(folder); }
void RemoveFile(const fs::path&, const fs::path& file) { fs::remove(file); }
void PutAnother(const fs::path& folder, const fs::path& file) {
    std::ofstream(folder / "other") << "someone else's";
    fs::rename(folder / "other", file);
}

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreLostTest : public ::testing::TestWithParam<LostCase> {
protected:
    enginetest::TempFolder dir;
};

TEST_P(PrefStoreLostTest, NoticedAtTheFirstCommitAfterAndWrittenAgainWhole) {
    const LostCase& c = GetParam();
    const fs::path folder = dir / "save";
    const fs::path file = folder / "prefs.sqlite";
    std::string error;
    auto store = PrefStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    std::vector<Lost> heard;
    store->SetLostHandler([&](Lost l) { heard.push_back(l); });
    ASSERT_TRUE(store->SetString("before", "1"));
    // Pages in use here and there, so that a copy is laid out unlike the file it copies.
    for (int i = 0; i < 200; ++i) store->SetString("filler" + std::to_string(i), std::string(900, 'f'));
    for (int i = 0; i < 200; i += 2) store->DeleteKey("filler" + std::to_string(i));

    c.take(folder, file);
    EXPECT_EQ(store->LostState(), Lost::No) << "nothing is looked at before a commit";
    testing::internal::CaptureStderr();
    {
        engine::StoreTransaction tx(*store);
        EXPECT_TRUE(store->SetString("after", "2"));
        EXPECT_TRUE(store->SetInt("count", 3));
    }
    EXPECT_EQ(heard.size(), 1u) << "the action's own commit tells";
    EXPECT_TRUE(store->SetString("later", "4"));  // told once, not at every commit
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_EQ(heard, std::vector<Lost>{c.expected});
    EXPECT_EQ(store->LostState(), c.expected);
    EXPECT_EQ(store->GetString("after"), "2");  // the open file still holds everything

    testing::internal::CaptureStderr();
    ASSERT_TRUE(store->SaveAgain(&error)) << error;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->LostState(), Lost::No);
    if (c.expected == Lost::Replaced) {
        // What stood there is kept aside, never overwritten.
        int aside = 0;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with("prefs.sqlite.replaced-")) ++aside;
        EXPECT_EQ(aside, 1);
    }
    // It goes on at the path: later writes and the lock are the written file's.
    EXPECT_TRUE(store->SetString("saved again", "5"));
    EXPECT_FALSE(PrefStore::Open(file, &error)) << "the written store is held";
    store.reset();
    auto again = PrefStore::Open(file, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->GetString("before"), "1");
    EXPECT_EQ(again->GetString("after"), "2");
    EXPECT_EQ(again->GetInt("count"), 3);
    EXPECT_EQ(again->GetString("later"), "4");
    EXPECT_EQ(again->GetString("saved again"), "5");
    EXPECT_EQ(again->KeysWithPrefix("filler").size(), 100u);
    again.reset();
    // Whole as a file too: no log of the lost file was replayed into it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

INSTANTIATE_TEST_SUITE_P(Ways, PrefStoreLostTest,
                         ::testing::Values(LostCase{"folder_removed", RemoveFolder, Lost::Vanished},
                                           LostCase{"file_removed", RemoveFile, Lost::Vanished},
                                           LostCase{"file_replaced", PutAnother, Lost::Replaced}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreLost, AStoreClosedWithoutSavingAgainSaysWhereNothingWasSaved) {
    enginetest::TempFolder dir;
    const fs::path file = dir / "save" / "prefs.sqlite";
    std::string error;
    auto store = PrefStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    fs::remove_all(dir / "save");
    testing::internal::CaptureStderr();
    store->SetString("k", "v");
    store.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said), 2) << said;  // when noticed, and at the close
    EXPECT_NE(said.find("nothing played since then is saved there"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(file));
}

// A game started on the path meanwhile keeps its store: saving again waits until it is gone.
TEST(PrefStoreLost, SavingAgainNeverMovesTheStoreOfAnotherRunningGame) {
    enginetest::TempFolder dir;
    const fs::path file = dir / "save" / "prefs.sqlite";
    std::string error;
    auto store = PrefStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->SetString("mine", "1"));
    fs::remove_all(dir / "save");
    testing::internal::CaptureStderr();
    store->SetString("mine", "2");
    auto other = PrefStore::Open(file, &error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(other->SetString("theirs", "1"));
    EXPECT_FALSE(store->SaveAgain(&error));
    EXPECT_NE(error.find("another running game"), std::string::npos) << error;
    EXPECT_EQ(other->GetString("theirs"), "1");
    EXPECT_NE(store->LostState(), PrefStore::Lost::No);
    other.reset();
    EXPECT_TRUE(store->SaveAgain(&error)) << error;
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->SetString("mine", "3"));
    store.reset();
    auto again = PrefStore::Open(file, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->GetString("mine"), "3");
    EXPECT_FALSE(again->HasKey("theirs"));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir / "save"))
        if (e.path().filename().string().starts_with("prefs.sqlite.replaced-")) ++aside;
    EXPECT_EQ(aside, 1) << "the other game's store is kept aside";
}

TEST(PrefStoreLost, AStoreThatStaysIsNeverTakenForLost) {
    enginetest::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    std::string error;
    auto store = PrefStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    bool heard = false;
    store->SetLostHandler([&](Lost) { heard = true; });
    // Its own log and index come and go; the folder is renamed away and back.
    for (int i = 0; i < 50; ++i) store->SetInt("n", i);
    fs::rename(dir.Path(), dir.Path().string() + "-moved");
    fs::rename(dir.Path().string() + "-moved", dir.Path());
    store->SetInt("n", 50);
    EXPECT_FALSE(heard);
    EXPECT_EQ(store->LostState(), Lost::No);
    EXPECT_TRUE(store->SaveAgain(&error));  // nothing to do
}

}  // namespace
