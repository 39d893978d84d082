#pragma once
// Drops every process-wide singleton of the game (the view manager, the colour setting, the
// visit-log reporter, the player data and its registry, the tables, the bus), so the next use
// makes each anew: what the platform's end of the game does, and what every test starts from.
void ResetGameSingletons();
