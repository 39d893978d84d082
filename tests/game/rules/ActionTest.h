#pragma once
// RulesTest for player actions: what an action wrote to the store and in how many commits, and
// the check that a refused action and its query agree and leave the store as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "RulesTest.h"
#include "game/rules/ActionOutcome.h"

class ActionTest : public RulesTest {
protected:
    using Entries = std::map<std::string, engine::PrefStore::Value>;

    Entries Snapshot() const {
        Entries out;
        for (auto& [key, value] : store_->All()) out.emplace(key, value);
        return out;
    }

    // The kinds of record written: "User" for "data4711:User", "Hero" for "data4711:Hero:3",
    // the whole key for an entry outside an account.
    struct Written {
        std::set<std::string> kinds;
        std::int64_t commits = 0;
    };
    template <typename Act>
    Written Watch(Act&& act) {
        const Entries before = Snapshot();
        const std::int64_t commits = engine::PrefStore::Commits();
        act();
        Written w;
        w.commits = engine::PrefStore::Commits() - commits;
        const Entries after = Snapshot();
        auto note = [&w](const std::string& key) { w.kinds.insert(Kind(key)); };
        for (const auto& [key, value] : after)
            if (auto it = before.find(key); it == before.end() || it->second != value) note(key);
        for (const auto& [key, value] : before)
            if (!after.contains(key)) note(key);
        return w;
    }

    static std::string Kind(const std::string& key) {
        if (key.rfind("data", 0) != 0) return key;
        const std::size_t from = key.find(':');
        if (from == std::string::npos) return key;
        const std::size_t to = key.find(':', from + 1);
        return key.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
    }

    // The action is refused with `tip` (empty: silently), its query answers the same, and
    // neither writes anything.
    template <typename Query, typename Act>
    void ExpectRefused(Query&& query, Act&& act, const std::string& tip) {
        log_.reports.clear();
        ActionOutcome asked;
        ActionOutcome acted;
        const Written w = Watch([&] {
            asked = query();
            acted = act();
        });
        EXPECT_FALSE(asked.done);
        EXPECT_FALSE(acted.done);
        EXPECT_EQ(asked.refusal.tip, tip);
        EXPECT_EQ(acted.refusal.tip, tip);
        EXPECT_EQ(asked.refusal.vars == nullptr, acted.refusal.vars == nullptr);
        EXPECT_TRUE(w.kinds.empty()) << "a refusal writes nothing, yet wrote " << *w.kinds.begin();
        EXPECT_EQ(w.commits, 0);
        EXPECT_TRUE(log_.reports.empty()) << "a rule reports nothing for the screens to show";
    }
};
