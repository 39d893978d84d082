#pragma once
// What a player action did. Every action in rules/ returns one of these (or a struct that
// derives from it with what changed): done, or the first check that refused it, with the tip
// that tells the player why. A rule never shows the tip itself; the screen does, through
// UIManager::Show(const Refusal&). The query beside each action (CanLevelUp, ...) runs the same
// checks in the same order and answers with the same refusal, without acting.
#include <memory>
#include <string>
#include <utility>

#include "game/base/Params.h"

struct Refusal {
    // A Tips text shown as an alert; empty when the action is refused without a word (a button
    // that is not meant to be pressed in that state).
    std::string tip;
    // The tip's {variables}, or null.
    std::shared_ptr<Params> vars;

    bool Silent() const { return tip.empty(); }
};

struct ActionOutcome {
    bool done = false;
    Refusal refusal;  // meaningful only when !done

    explicit operator bool() const { return done; }

    static ActionOutcome Done() { return ActionOutcome{true, {}}; }
    static ActionOutcome Refused(std::string tip = {}, std::shared_ptr<Params> vars = nullptr) {
        return ActionOutcome{false, Refusal{std::move(tip), std::move(vars)}};
    }
    static ActionOutcome Refused(Refusal why) { return ActionOutcome{false, std::move(why)}; }
};

// An outcome with what the action changed (levels reached, items granted, the row touched):
// `Outcome<LevelUpChange>`. `change` is meaningful only when done.
template <typename Change>
struct Outcome : ActionOutcome {
    Change change{};

    static Outcome Done(Change c) {
        Outcome o;
        o.done = true;
        o.change = std::move(c);
        return o;
    }
    static Outcome Refused(Refusal why) {
        Outcome o;
        o.refusal = std::move(why);
        return o;
    }
    static Outcome Refused(std::string tip = {}, std::shared_ptr<Params> vars = nullptr) {
        return Refused(Refusal{std::move(tip), std::move(vars)});
    }
};
