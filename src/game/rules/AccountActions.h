#pragma once
// What the player does to the account itself: the head icon, and the prefilled senior account
// "vtplayer" that the account screen writes the first time it is shown.
#include <cstdint>
#include <string>

#include "game/rules/ActionOutcome.h"

class AccountActions {
public:
    struct HeadChange {
        std::string headId;
    };
    // The head is a hero kind the player owns, or the one shown already (a new player's head
    // is set before any hero is owned). Refused silently otherwise, as the list does not let
    // a locked kind be picked.
    static ActionOutcome CanChangeHeadIcon(const std::string& heroId);
    static Outcome<HeadChange> ChangeHeadIcon(const std::string& heroId);

    static constexpr const char* kSeniorName = "vtplayer";
    struct SeniorAccount {
        std::int32_t account = 0;  // the account number drawn for it
    };
    // Writes the account kSeniorName, in which everything is owned and maxed out, to the main
    // store as one commit, unless its name entry exists (then refused silently). Its rows are
    // numbered from its own id sequences, whatever account is current, so the account keeps
    // unique ids once it is played.
    static ActionOutcome CanPrefillSeniorAccount();
    static Outcome<SeniorAccount> PrefillSeniorAccount();
};
