/*
 * Checks the account rules through ActionTest: Watch compares the store before and after an action
 * to learn which kinds of record it wrote and in how many commits, and ExpectRefused demands the
 * same silent refusal from a query and its action, with nothing written. Both tests play an
 * accepted call and a refused one, and confirm the result in the store as well as in the outcome.
 */
#include "game/rules/AccountActions.h"

#include <gtest/gtest.h>

#include "ActionTest.h"
#include "game/data/DataKey.h"
#include "game/rules/HeroUtils.h"

namespace {

using AccountActionsTest = ActionTest;

TEST_F(AccountActionsTest, TheHeadIsAnOwnedKindOrTheOneShownAlready) {
    HeroUtils::AddHero("1002");
    Data::inst().user().headId = "1001";  // not owned: a new player's head
    Data::inst().user().Save();
    ExpectRefused([] { return AccountActions::CanChangeHeadIcon("3101"); },
                  [] { return AccountActions::ChangeHeadIcon("3101"); }, "");
    const struct {
        const char* head;
        std::set<std::string> kinds;
    } cases[] = {{"1001", {}}, {"1002", {"User"}}};  // the head shown already changes nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_TRUE(AccountActions::CanChangeHeadIcon(c.head));
        Outcome<AccountActions::HeadChange> changed;
        const Written w = Watch([&] { changed = AccountActions::ChangeHeadIcon(c.head); });
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed.change.headId, c.head);
        EXPECT_EQ(w.kinds, c.kinds);
        // Not an exact count, because 1001 is shown already and writes no record, while 1002 must
        // be saved in a single commit.
        EXPECT_LE(w.commits, 1);
        EXPECT_EQ(Reload().user().headId, c.head);
    }
}

TEST_F(AccountActionsTest, TheSeniorAccountIsWrittenWholeInOneCommitOnlyWhileItIsMissing) {
    const Entries before = Snapshot();
    Outcome<AccountActions::SeniorAccount> made;
    const Written w = Watch([&] { made = AccountActions::PrefillSeniorAccount(); });
    ASSERT_TRUE(made);
    EXPECT_EQ(w.commits, 1);
    EXPECT_EQ(w.kinds, (std::set<std::string>{"user_name:vtplayer", "User", "Hero", "UserThingItem", "EquipItem"}));
    EXPECT_EQ(store_->GetString(DataKey::UserName(AccountActions::kSeniorName)), std::to_string(made.change.account));
    EXPECT_NE(made.change.account, 4711);
    // Kind drops the account number from a key, so the kinds above cannot tell whose records were
    // written; this loop checks the keys of account 4711 one by one, and a new key fails as well
    // as a changed one.
    for (const auto& [key, value] : store_->All()) {
        if (key.rfind("data4711", 0) != 0) continue;
        EXPECT_TRUE(before.contains(key) && before.at(key) == value) << "the current account is left alone: " << key;
    }

    // The first call has stored the name, so the account is no longer missing.
    ExpectRefused([] { return AccountActions::CanPrefillSeniorAccount(); },
                  [] { return AccountActions::PrefillSeniorAccount(); }, "");
}

}  // namespace
