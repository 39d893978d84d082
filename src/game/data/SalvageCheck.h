#pragma once
// The records a damaged store file handed to the new store (PrefStore::TakeSalvage) go through
// the checks of a normal load, account by account, before any account is chosen: what is
// unreadable is kept aside under "broken:" and replaced as a load would, an id list that was
// lost is made again from the rows that came over, and a name whose entry was lost is linked
// to its account again from the account's own User record. One line says what was done.
class SalvageCheck {
public:
    // Checks what the main store carried over, once; nothing when it carried nothing.
    static void Run();
};
