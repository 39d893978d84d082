/*
 * Reads, stores and cycles the battle speed, passing each input through Valid; without a main
 * store Get gives 1, and Set keeps nothing but still returns the corrected speed.
 */
#include "game/battle/BattleSpeed.h"

#include "engine/store/PrefStore.h"

int BattleSpeed::Get() {
    if (!engine::HasMainStore()) return 1;
    return Valid(engine::MainStore().GetInt(kKey, 1));
}

int BattleSpeed::Set(int speed) {
    speed = Valid(speed);
    if (engine::HasMainStore()) engine::MainStore().SetInt(kKey, speed);
    return speed;
}

int BattleSpeed::Next(int speed) {
    switch (Valid(speed)) {
        case 1: return 2;
        case 2: return 4;
        default: return 1;
    }
}
