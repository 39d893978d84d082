#pragma once
// The guided first minutes of an account (data::GuideState): seven steps, each ended by the
// player doing it, told through ActionEvents inside that action's own commit. A step the
// player has already done is passed over at once. Skipping ends the whole guide in one commit.
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/rules/ActionOutcome.h"

struct ActionEvent;

class Guide {
public:
    enum class Step : std::int32_t { StartBattle, CollectIdle, FreeSummon, LineUp, LevelUp, WearEquip, TryDungeon };

    // The driver's "guide": the step's name, null when the guide is over or skipped.
    static nlohmann::ordered_json Report();
    // The step to show; nothing before an account is loaded and once the guide is over.
    static std::optional<Step> Current();
    // "startBattle", "collectIdle", ...
    static std::string_view Name(Step step);
    // The hero the guide's summon drew (its row id), 0 for none.
    static std::int32_t NewHero();
    // The first equipment piece nobody wears (its row id), 0 for none.
    static std::int32_t PieceToWear();

    // Starts listening to the actions; the game calls it at each start (a restart clears the
    // listeners). Calling it again replaces the earlier listener.
    static void Listen();
    // Ends the guide for good (the skip button, the back key): one commit.
    static ActionOutcome End();

    // What the listener does with one action (public for the rules' tests).
    static void OnAction(const ActionEvent& event);
};
