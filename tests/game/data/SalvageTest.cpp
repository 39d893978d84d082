#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataTestBase.h"
#include "engine/store/StoreDamage.h"
#include "engine/store/TempFolder.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/RecordJson.h"

namespace {

namespace fs = std::filesystem;
using datatest::DataTestBase;
using enginetest::StoreDamage;
using enginetest::TempFolder;
using Page = StoreDamage::Page;

struct Account {
    std::string name;
    std::int32_t number = 0;
};

// A game played by three accounts on a store file, which each case damages as a disk would and
// then starts again on.
class SalvageTest : public DataTestBase {
protected:
    void SetUp() override {
        DataTestBase::SetUp();
        Reopen();
        for (const char* name : {"Ann", "Bob", "Cyd"}) {
            Data& data = Start(name);
            for (int i = 0; i < 40; ++i) {
                auto hero = std::make_shared<data::Hero>();
                hero->heroId = std::to_string(1001 + i % 7);
                hero->level = 1 + i;
                hero->star = i % 5;
                data.heroes().Add(hero);
            }
            for (int i = 0; i < 30; ++i) {
                auto piece = std::make_shared<data::EquipItem>();
                piece->equipId = std::to_string(2001 + i);
                piece->level = 1 + i % 9;
                data.equipItems().Add(piece);
                auto item = std::make_shared<data::UserThingItem>();
                item->thingId = std::to_string(3001 + i);
                item->number = 10 * i + 1;
                data.userThingItems().Add(item);
            }
            data.user().diamond = 300;
            data.user().Save();
            accounts.push_back({name, Data::userIdentify});
        }
        Store().SetInt("purchase_credited:tx-1", accounts[0].number);
        // Bob's name and Ann's hero list written again last, so that they lie on another page
        // than the records of their accounts.
        Store().DeleteKey("user_name:Bob");
        Store().SetString("user_name:Bob", std::to_string(accounts[1].number));
        const std::string annHeroes = DataKey::List(accounts[0].number, "Hero");
        const std::string annList = Store().GetString(annHeroes);
        Store().DeleteKey(annHeroes);
        Store().SetString(annHeroes, annList);
        played = Snapshot();
        Close();
    }

    void Reopen() {
        std::string error;
        file_ = engine::PrefStore::Open(path, &error);
        ASSERT_TRUE(file_) << error;
        engine::SetMainStore(file_.get());
    }
    void Close() {
        Data::Reset();
        engine::SetMainStore(nullptr);
        file_.reset();
    }
    engine::PrefStore& Store() { return *file_; }
    Data& Start(const std::string& name) {
        Data::Reset();
        Store().SetString("current_user_name", name);
        return Data::inst();
    }
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : file_->All())
            out[key] = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                  : "#" + std::to_string(std::get<std::int64_t>(value));
        return out;
    }
    // The rows of `type` of an account in play, each as its text.
    template <typename T>
    static std::map<std::int32_t, std::string> InPlay(const DataList<T>& list) {
        std::map<std::int32_t, std::string> out;
        for (const auto& row : list) out[row->id] = RecordJson::Dump(row->ToJson());
        return out;
    }
    // The rows of `type` of `account` that lay on table pages the damage left alone.
    std::map<std::int32_t, std::string> Intact(const StoreDamage& before, const std::set<std::size_t>& ruined,
                                               std::int32_t account, std::string_view type) const {
        std::map<std::int32_t, std::string> out;
        const std::string prefix = DataKey::One(account, type) + ":";
        for (const auto& [key, text] : played) {
            if (!key.starts_with(prefix) || key.ends_with(":list") || key.ends_with(":sequence")) continue;
            if (IsIntact(before, ruined, key + "{")) out[std::stoi(key.substr(prefix.size()))] = text;
        }
        return out;
    }
    // Whether the row that holds `keyAndValue` (its key with its value right after it, so
    // "...:Hero:1{" never matches inside "...:Hero:12{") lies on a table page left alone.
    static bool IsIntact(const StoreDamage& before, const std::set<std::size_t>& ruined, const std::string& keyAndValue) {
        for (const std::size_t page : before.PagesOf(Page::TableLeaf))
            if (before.PageHolds(page, keyAndValue)) return !ruined.contains(page);
        return false;
    }

    TempFolder dir;
    fs::path path = dir / "prefs.sqlite";
    std::vector<Account> accounts;
    std::map<std::string, std::string> played;

private:
    std::unique_ptr<engine::PrefStore> file_;
};

TEST_F(SalvageTest, EachAccountsIntactRecordsAreBackInPlayAfterTheFileWasDamaged) {
    // The table leaf that holds a given entry.
    auto leafOf = [](StoreDamage& d, const std::string& text) {
        for (const std::size_t page : d.PagesOf(Page::TableLeaf))
            if (d.PageHolds(page, text)) return page;
        ADD_FAILURE() << "no leaf holds " << text;
        return std::size_t{0};
    };
    struct Case {
        const char* name;
        std::function<std::set<std::size_t>(StoreDamage&)> damage;
        const char* repair = nullptr;  // what the check must say it did, when the damage calls for it
    };
    const std::string ann = "data" + std::to_string(accounts[0].number);
    const Case cases[] = {
        {"a leaf in the middle zeroed",
         [](StoreDamage& d) {
             const auto leaves = d.PagesOf(Page::TableLeaf);
             d.Fill(leaves[leaves.size() / 2], 0, d.PageSize(), '\0');
             return std::set<std::size_t>{leaves[leaves.size() / 2]};
         }},
        {"the last third cut off",
         [](StoreDamage& d) {
             std::set<std::size_t> gone;
             const std::size_t keep = d.Pages() * 2 / 3;
             for (std::size_t p = keep + 1; p <= d.Pages(); ++p) gone.insert(p);
             d.Truncate(keep * d.PageSize());
             return gone;
         }},
        {"the leaf of Ann's hero list flipped",
         [&](StoreDamage& d) {
             const std::size_t page = leafOf(d, ann + ":Hero:list[");
             EXPECT_FALSE(d.PageHolds(page, ann + ":User{"));
             d.Flip(page, 0, 12);
             return std::set<std::size_t>{page};
         },
         " lost id lists made again"},
        {"the leaf of Bob's name entry flipped",
         [&](StoreDamage& d) {
             const std::size_t page = leafOf(d, "user_name:Bob");
             EXPECT_FALSE(d.PageHolds(page, DataKey::One(accounts[1].number, "User") + "{"));
             d.Flip(page, 0, 12);
             return std::set<std::size_t>{page};
         },
         " lost names linked"},
    };
    const TempFolder pristine;
    fs::copy_file(path, pristine / "prefs.sqlite");
    const StoreDamage before(pristine / "prefs.sqlite");
    // One record readable to SQLite but not to the game: the load's own checks must keep it aside.
    const std::string garbledKey = DataKey::One(accounts[2].number, "User");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        fs::copy_file(pristine / "prefs.sqlite", path);
        StoreDamage damage(path);
        const std::set<std::size_t> ruined = c.damage(damage);
        ASSERT_FALSE(ruined.empty());

        errors.clear();
        testing::internal::CaptureStderr();
        Reopen();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("carrying over "), std::string::npos) << said;
        // The garbled record goes in after the carry-over, as if its bytes had come over so.
        const bool garbledCame = Store().HasKey(garbledKey);
        if (garbledCame) Store().SetString(garbledKey, "{\"name\":\"Cyd\",\"diamond\":");

        int back = 0;
        for (const Account& account : accounts) {
            SCOPED_TRACE(account.name);
            const bool userIntact = IsIntact(before, ruined, DataKey::One(account.number, "User") + "{");
            // A lost name is linked again from the account's User record, which the garbled one
            // cannot give.
            const bool garbled = garbledCame && DataKey::One(account.number, "User") == garbledKey;
            const bool reachable = IsIntact(before, ruined, "user_name:" + account.name + std::to_string(account.number)) ||
                                   (userIntact && !garbled);
            Data& data = Start(account.name);
            if (!reachable) continue;
            EXPECT_EQ(Data::userIdentify, account.number);
            auto expectRows = [&](const auto& list, std::string_view type) {
                auto intact = Intact(before, ruined, account.number, type);
                const auto inPlay = InPlay(list);
                EXPECT_EQ(inPlay, intact) << type;  // all that was intact, nothing invented
                back += static_cast<int>(inPlay.size());
            };
            expectRows(data.heroes(), "Hero");
            expectRows(data.equipItems(), "EquipItem");
            expectRows(data.userThingItems(), "UserThingItem");
            if (userIntact && account.name != "Cyd") {
                EXPECT_EQ(data.user().diamond, 300);
                EXPECT_EQ(data.user().name, account.name);
            }
        }
        EXPECT_GT(back, 100);
        if (garbledCame) {
            EXPECT_EQ(Store().GetString("broken:" + garbledKey), "{\"name\":\"Cyd\",\"diamond\":");
        }
        if (IsIntact(before, ruined, "purchase_credited:tx-1")) {  // an integer: the key alone
            EXPECT_EQ(Store().GetInt("purchase_credited:tx-1"), accounts[0].number);
        }
        const auto checked = std::find_if(errors.begin(), errors.end(),
                                          [](const std::string& l) { return l.starts_with("checked the "); });
        ASSERT_NE(checked, errors.end());
        EXPECT_NE(checked->find(" accounts carried over from " + path.string() + ".broken-"), std::string::npos)
            << *checked;
        if (c.repair) {
            EXPECT_EQ(checked->find(std::string(", 0") + c.repair), std::string::npos) << *checked;
            EXPECT_NE(checked->find(c.repair), std::string::npos) << *checked;
        }
        // Each entry the check set aside (the garbled record, an id list naming rows that did not
        // come over) is counted in its line.
        const std::size_t aside = Store().KeysWithPrefix("broken:").size();
        if (garbledCame) {
            EXPECT_GE(aside, 1u);
        }
        EXPECT_NE(checked->find(" " + std::to_string(aside) + " records kept aside"), std::string::npos) << *checked;
        Close();
    }
}

}  // namespace
