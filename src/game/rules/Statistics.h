#pragma once
// Lifetime totals of the account played (data::PlayStats). Counted by a listener of
// ActionEvents, so each total moves in the commit of the action that moved it; a start of the
// game counts as one too (Start).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rules/ActionOutcome.h"

struct ActionEvent;

class Statistics {
public:
    // The totals by name, in the order the page lists them.
    static const std::vector<std::string_view>& Names();

    // Listens to the actions, once per run of the game (again after a restart cleared the
    // listeners). Called where the account's play begins, and before any count is read.
    static void Attach();
    // A start of the game on the account played: counted as a start and as a day played, and
    // the gap since the last start as an absence. One commit.
    static ActionOutcome Start();
    // What one action adds (the listener's body). Saves the record only when a total moved.
    static void Count(const ActionEvent& event);

    static std::int64_t Total(std::string_view name);
    // The driver's "stats": every total by its name.
    static nlohmann::ordered_json Report();

    // Local day number (days since 1970) of the game's clock.
    static std::int64_t Today();
};
