#pragma once
// The player hears when the save file goes away while the game runs (its folder removed, the
// file replaced) and chooses to save everything again in the same place.

namespace game {

class StoreWatch {
public:
    // On the running program's store; Stop before the views go.
    static void Start();
    static void Stop();
    // Asks the player; saves the store again on "ok". Asked again at the next commit when
    // saving fails.
    static void Offer();
};

}  // namespace game
