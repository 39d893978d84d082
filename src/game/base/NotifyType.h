#pragma once
// The scene-level events carried by the NotifyCenter bus. Stored as 32-bit numbers.
#include <cstdint>

enum class NotifyType : std::int32_t {
    ShowWakeEffect = 0,  // a hero was evolved or woken up; the hero panel plays its effect
    ShowHangScene = 1,   // create the idle battle scene if it is not there
    HideHangScene = 2,   // destroy the idle battle scene
    ShowWarScene = 3,    // start a battle
    HideWarScene = 4,    // a battle is over; return to the screens
    BattleWin = 5,       // the enemy side has no living fighter left
    BattleFail = 6,      // the player's side has no living fighter left
    StartGame = 7,       // the player pressed start on the account screen
    SendLog = 8,         // send one visit-log record
    AdjustColor = 9,     // the colour filter changed; every view re-applies it
    // What the rules and the battle report for the screens to show (they never open a view):
    ShowTips = 10,          // a tip for the player (a shortage): tips, varDict; shown as an alert
    ShowLessonDetail = 11,  // a dungeon battle is over: battle_type; its detail opens again
    ShowSummary = 12,       // a battle's result, its progress recorded: isWin, battleType, cfgId
    PurchaseStarted = 13,   // a purchase went to the store: the loading panel covers the wait
    PurchaseAnswered = 14,  // the store answered a purchase: its loading panel goes
    ShowGetThings = 15,     // things were credited (a shop pack): thingItemList, in the reward window
    PlaySound = 16,         // a sound effect: sound (its clip's name, SoundCue)
};
