/*
 * Fills a preference store with known entries, damages its SQLite file at chosen pages and checks
 * what PrefStore::Open carries over into a new store. The fixture's map of written entries is the
 * measure: nothing may come back that is not in it, and entries on untouched leaves must return
 * while the table's root survives. StoreDamage edits the file while no store has it open; Open
 * then sets the damaged file aside, and TakeSalvage tells where it lies and what was carried. The
 * other tests read a file with no usable header, and limit file sizes so that carrying over fails
 * part way.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "engine/store/DamagedStoreReader.h"
#include "engine/store/PrefStore.h"
#include "engine/store/StoreDamage.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;
using enginetest::StoreDamage;
using enginetest::TempFolder;
using Page = StoreDamage::Page;

// Four digits keep the keys equally long, as in "entry0007", so no key is the beginning of another
// and a search of a page for one cannot match a longer one.
std::string Key(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "entry%04d", i);
    return buf;
}

// Binary and whole, for comparing files byte by byte. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DamagedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = PrefStore::Open(file, nullptr);
        ASSERT_TRUE(store);
        // Declared after the store and so destroyed before it: the transaction ends first, then
        // the store closes, and the tests find a file nobody has open.
        engine::StoreTransaction tx(*store);
        for (int i = 0; i < 400; ++i) {
            // Texts on their leaves, some long enough for overflow pages, integers, and gaps
            // in the rowids where entries were deleted.
            if (i % 2 == 1) {
                // Runs from -993 for entry0001 to 1793 for entry0399, so negative and positive
                // integers are both stored.
                written[Key(i)] = int64_t{i} * 7 - 1000;
            } else {
                // Multiples of 50 get 6000 letters, the other even entries 300. The fill letter
                // repeats every 26 entries, so the key at the end makes each text its own and a
                // value under the wrong key shows.
                written[Key(i)] = std::string(i % 50 == 0 ? 6000 : 300, static_cast<char>('a' + i % 26)) + Key(i);
            }
        }
        for (const auto& [key, value] : written) {
            if (const auto* n = std::get_if<int64_t>(&value))
                store->SetInt(key, *n);
            else
                store->SetString(key, std::get<std::string>(value));
        }
        // Deletes 5, 42, 79 and so on up to 375: 11 entries, integers and texts in turn, which
        // leaves 389. The map is kept in step, since it is what the tests compare with.
        for (int i = 5; i < 400; i += 37) {
            store->DeleteKey(Key(i));
            written.erase(Key(i));
        }
    }

    TempFolder dir;
    // Initialised from dir, so it has to stay declared after it.
    fs::path file = dir / "prefs.sqlite";
    std::map<std::string, PrefStore::Value> written;
};

TEST_F(DamagedStoreTest, WhatIsReadableOfADamagedFileIsCarriedOverAndCounted) {
    struct Case {
        const char* name;
        // Damages the file; gives the pages it ruined (every page past a cut).
        std::function<std::set<std::size_t>(StoreDamage&)> damage;
        bool leavesReachable;  // the table's root survived, so every intact leaf can be found
    };
    // Cuts the file to its first `keep` pages. Pages count from 1, so keeping 10 of 12 ruins 11
    // and 12; the set is filled before the cut, while the old page count still holds.
    auto past = [](StoreDamage& d, std::size_t keep) {
        std::set<std::size_t> gone;
        for (std::size_t p = keep + 1; p <= d.Pages(); ++p) gone.insert(p);
        d.Truncate(keep * d.PageSize());
        return gone;
    };
    auto middleLeaf = [](StoreDamage& d) {
        const auto leaves = d.PagesOf(Page::TableLeaf);
        return leaves[leaves.size() / 2];
    };
    const Case cases[] = {
        {"cut in half", [&](StoreDamage& d) { return past(d, d.Pages() / 2); }, true},
        {"last page cut off", [&](StoreDamage& d) { return past(d, d.Pages() - 1); }, true},
        {"a table leaf zeroed",
         [&](StoreDamage& d) {
             const std::size_t page = middleLeaf(d);
             d.Fill(page, 0, d.PageSize(), '\0');
             return std::set<std::size_t>{page};
         },
         true},
        {"a table leaf's header flipped",
         [&](StoreDamage& d) {
             const std::size_t page = middleLeaf(d);
             // Changes just the start of the page, so the rows' bytes further down remain, but
             // what is needed to find them is damaged.
             d.Flip(page, 0, 12);
             return std::set<std::size_t>{page};
         },
         true},
        {"a middle leaf and the last one zeroed",
         [&](StoreDamage& d) {
             const std::size_t page = middleLeaf(d);
             // Both pages are chosen before either is overwritten, so the choice rests on the
             // undamaged file.
             const std::size_t last = d.PagesOf(Page::TableLeaf).back();
             d.Fill(page, 0, d.PageSize(), '\0');
             d.Fill(last, 0, d.PageSize(), '\0');
             return std::set<std::size_t>{page, last};
         },
         true},
        {"a key changed in place, and a leaf zeroed",
         [&](StoreDamage& d) {
             // The changed row still reads; only the index can tell it is not what was stored.
             const auto leaves = d.PagesOf(Page::TableLeaf);
             const std::size_t page = middleLeaf(d);
             d.Fill(page, 0, d.PageSize(), '\0');
             // A quarter of the way in, which cannot be the zeroed middle leaf: with 11 leaves
             // these are indexes 2 and 5.
             const std::size_t changed = leaves[leaves.size() / 4];
             for (std::size_t at = 0; at + 9 <= d.PageSize(); ++at) {
                 if (d.Holds(changed, at, "entry")) {
                     // Offset 4 is the "y", so a key such as "entry0012" becomes "entrX0012". That
                     // key was never written, and carrying it over would fail the test as
                     // invented.
                     d.Fill(changed, at + 4, 1, 'X');
                     break;
                 }
             }
             return std::set<std::size_t>{page, changed};
         },
         true},
        {"an index leaf garbled",
         [&](StoreDamage& d) {
             const auto leaves = d.PagesOf(Page::IndexLeaf);
             d.Fill(leaves[leaves.size() / 2], 0, 16, '\x7f');
             // Names an index page, while the search for intact entries looks at table leaves
             // alone. So every entry is still expected back.
             return std::set<std::size_t>{leaves[leaves.size() / 2]};
         },
         true},
        {"the table's root garbled",
         [&](StoreDamage& d) {
             EXPECT_EQ(d.KindOf(2), Page::TableInterior);
             d.Fill(2, 0, 16, '\x7f');
             return std::set<std::size_t>{2};
         },
         false},
    };
    // Each case ruins the file, so all of them start from this copy. It also tells later which
    // page an entry lay on.
    const TempFolder pristine;
    fs::copy_file(file, pristine / "prefs.sqlite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // copy_file refuses a target that exists, and the previous case left its new store here.
        fs::remove(file);
        fs::copy_file(pristine / "prefs.sqlite", file);
        StoreDamage damage(file);
        // Enough leaves that the quarter, the middle and the last one are different pages.
        ASSERT_GT(damage.PagesOf(Page::TableLeaf).size(), 10u);
        const std::set<std::size_t> ruined = c.damage(damage);
        // What lay on a table leaf the damage left alone must come back.
        std::set<std::string> intact;
        const StoreDamage before(pristine / "prefs.sqlite");
        for (const auto& [key, value] : written) {
            for (const std::size_t page : before.PagesOf(Page::TableLeaf)) {
                if (ruined.contains(page) || !before.PageHolds(page, key)) continue;
                // Without the table's root no entry is promised, so the set stays empty and the
                // check below asks for 0 carried instead.
                if (c.leavesReachable) intact.insert(key);
            }
        }
        // Read before Open, which moves the damaged file to another name.
        const std::string damaged = ReadBytes(file);

        testing::internal::CaptureStderr();
        std::string error;
        auto store = PrefStore::Open(file, &error);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store) << error;
        const auto salvage = store->TakeSalvage();
        ASSERT_TRUE(salvage) << said;
        EXPECT_FALSE(store->TakeSalvage());  // taken once
        EXPECT_EQ(ReadBytes(salvage->from), damaged) << "the damaged file stays as it was";

        const auto carried = store->All();
        EXPECT_EQ(static_cast<int64_t>(carried.size()), salvage->carried);
        for (const auto& [key, value] : carried) {
            const auto it = written.find(key);
            // ASSERT, because the iterator is used on the next line.
            ASSERT_NE(it, written.end()) << "invented: " << key;
            EXPECT_EQ(value, it->second) << key;
        }
        std::set<std::string> keys;
        for (const auto& [key, value] : carried) keys.insert(key);
        for (const std::string& key : intact) EXPECT_TRUE(keys.contains(key)) << "lost although intact: " << key;
        EXPECT_LE(salvage->carried + salvage->unreadable, static_cast<int64_t>(written.size()));
        // The exact sum is asked for only when the salvage says it could count the entries: then
        // carried and unreadable must make up all 389. Otherwise the sum may only fall short.
        if (salvage->counted) {
            EXPECT_EQ(salvage->carried + salvage->unreadable, static_cast<int64_t>(written.size()));
        }
        if (!c.leavesReachable) {
            EXPECT_EQ(salvage->carried, 0);
        }

        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(salvage->from.string()), std::string::npos) << said;
        EXPECT_NE(said.find("carrying over " + std::to_string(salvage->carried) + " of its"), std::string::npos) << said;
        EXPECT_NE(said.find(std::to_string(salvage->unreadable)), std::string::npos) << said;

        // The carried entries are a store's like any other: they survive the next start.
        store.reset();
        auto again = PrefStore::Open(file, &error);
        ASSERT_TRUE(again) << error;
        // The new store is sound, so a second open has nothing to salvage and must not set another
        // file aside.
        EXPECT_FALSE(again->TakeSalvage());
        EXPECT_EQ(again->All(), carried);
        // Closed before the next case replaces its file. The files set aside are removed too, so
        // each case begins with the store alone.
        again.reset();
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".broken-") != std::string::npos) fs::remove(e.path());
    }
}

// The reader is read-only and never names an entry that was not there, even where nothing of
// the file is readable.
TEST_F(DamagedStoreTest, AFileWithNothingReadableGivesNothingAndSaysWhy) {
    StoreDamage damage(file);
    damage.Fill(1, 0, 100, '\x42');  // the header: no longer a database at all
    const std::string damaged = ReadBytes(file);
    // The reader is called directly, without PrefStore::Open, so the file stays under its own name
    // and can be compared afterwards.
    const auto read = engine::DamagedStoreReader::Read(file);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_FALSE(read.failure.empty());
    EXPECT_EQ(ReadBytes(file), damaged);
    // SQLite creates these side files when it works on a database in write-ahead mode; none may be
    // left by a mere read.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

// A disk that refuses the carried entries leaves a new store that holds what it says it holds,
// and the damaged file beside it as it was.
TEST_F(DamagedStoreTest, ARefusedCarryOverIsSaidAndLeavesTheStoreWhole) {
    StoreDamage damage(file);
    const auto leaves = damage.PagesOf(Page::TableLeaf);
    damage.Fill(leaves[leaves.size() / 2], 0, damage.PageSize(), '\0');
    const std::string damaged = ReadBytes(file);

    // Files of this process may not grow past 64 KB from here on: the new store's log cannot
    // take the carried entries.
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // The signal's default action ends the process. Ignored, a write past the limit fails with an
    // error that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    std::string error;
    auto store = PrefStore::Open(file, &error);
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &was);
    // Limit and handler are put back before the assertions below: a failed ASSERT returns at once
    // and would leave the limit on for later tests in this process.
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(store) << error;
    const auto salvage = store->TakeSalvage();
    ASSERT_TRUE(salvage);
    EXPECT_EQ(static_cast<int64_t>(store->All().size()), salvage->carried);
    // Strictly fewer than the readable entries, which shows that the limit really stopped the
    // carrying over.
    EXPECT_LT(salvage->carried, static_cast<int64_t>(written.size()) - salvage->unreadable);
    EXPECT_NE(said.find("only " + std::to_string(salvage->carried) + " could be written"), std::string::npos) << said;
    EXPECT_EQ(ReadBytes(salvage->from), damaged);
    // Space again: the store plays on.
    EXPECT_TRUE(store->SetString("fresh", "yes"));
    EXPECT_EQ(store->GetString("fresh"), "yes");
}

}  // namespace
