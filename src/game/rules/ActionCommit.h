#pragma once
// The store commit of one player action, and what happens when the store refuses it. Each
// action opens one of these where it would open its StoreTransaction and hands its outcome to
// Finish:
//
//     ActionCommit commit;
//     ... spend, change and save the records ...
//     return commit.Finish(Outcome<Change>::Done(change));
//
// The outermost action commits when it finishes, also what the frame's (or the driver
// command's) scope holds so far, so its outcome can say whether it was kept. When the store
// refuses that commit (a full disk, an I/O error, a database held by another program), the
// store holds what it held before the action, the player data in memory is read back to match
// it (Data::Rollback) and the outcome becomes the refusal NotSaved(): "not saved", never "done".
// An action called inside another joins the outer one's commit.
#include "engine/store/PrefStore.h"
#include "game/rules/ActionOutcome.h"

class ActionCommit {
public:
    ActionCommit();
    ~ActionCommit();
    ActionCommit(const ActionCommit&) = delete;
    ActionCommit& operator=(const ActionCommit&) = delete;

    // Ends the action's scope; the outermost action commits here. False when the store refused
    // the commit and memory was rolled back. Only the first call acts.
    bool Close();

    // `outcome` when the action was kept, else NotSaved() in the same outcome type.
    template <typename O>
    O Finish(O outcome) {
        if (Close()) return outcome;
        return O::Refused(NotSaved());
    }

    // For an action that answers with no outcome (a collection, a victory, a purchase's
    // credit): ends the scope as Close does and, when the store refused it, reports NotSaved()
    // on the bus (ShowTips) for the screens to show. Says whether it was kept.
    bool CloseOrReport();

    // The refusal of an action the store did not keep: Tips.notSaved.
    static Refusal NotSaved();
    static constexpr const char* kNotSavedFallback =
        "The game could not save: the disk is full. Nothing was lost; free some space and try again.";
    // True when `outcome` is that refusal.
    static bool IsNotSaved(const ActionOutcome& outcome);

private:
    engine::PrefStore* store_ = nullptr;
    std::int64_t refusals_ = 0;
    bool outermost_ = false;
    bool closed_ = false;
    bool saved_ = true;
};
