#pragma once
// Lifetime milestones of the account played (table "Achievement"), each with a one-time
// reward. Progress is read from the lifetime totals (Statistics) and the live records; what was
// claimed is kept in data::PlayStats.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rules/ActionOutcome.h"
#include "game/rules/GetThingItem.h"

namespace config {
class Achievement;
}

class Achievements {
public:
    // How far the account has come in what `kind` counts; 0 for a kind the game does not know.
    static std::int64_t Progress(const std::string& kind);

    struct Entry {
        const config::Achievement* row = nullptr;
        std::int64_t progress = 0;
        bool done = false;  // progress reached the target
        bool claimed = false;
    };
    // Every achievement in the table's order.
    static std::vector<Entry> All();
    // What the window lists: the claimable first, then the next one of each kind not yet
    // reached, then the claimed; within each, the table's order.
    static std::vector<Entry> Shown();

    // The reward pairs of a row ("thing:number,...").
    static std::vector<GetThingItem> Rewards(const config::Achievement& row);

    struct Claimed {
        std::string id;
        std::vector<GetThingItem> rewards;
    };
    // Refused silently for an unknown id, with a tip when not reached or already claimed.
    static ActionOutcome CanClaim(const std::string& id);
    static Outcome<Claimed> Claim(const std::string& id);
    // Some achievement can be claimed now (the button's red dot).
    static bool AnyClaimable();

    // The driver's "achievements": [{"id","progress","target","done","claimed"}, ...].
    static nlohmann::ordered_json Report();
};
