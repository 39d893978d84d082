#pragma once
// The battle speed: x1, x2 or x4, chosen on the battle screen and kept by the device (not the
// account) across battles and restarts, in the preference "battle_speed".
class BattleSpeed {
public:
    static constexpr const char* kKey = "battle_speed";
    // The stored speed; anything but 2 or 4 (nothing stored, a hand-edited value) is 1.
    static int Get();
    // Stores `speed` brought to one of the three; returns what was stored.
    static int Set(int speed);
    // The speed after `speed` on the button: 1 → 2 → 4 → 1.
    static int Next(int speed);
    static int Valid(int speed) { return speed == 2 || speed == 4 ? speed : 1; }
};
