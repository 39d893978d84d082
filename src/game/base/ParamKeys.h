#pragma once
// Every key of the parameter bags: notifications, view parameters and alert variables. The
// texts are the game's own and never change (two spellings for a battle are two keys: the
// line-up reads battle_type/battle_id, the battle scene and the result screens battleType/battleId).
#include <string_view>

namespace ParamKey {
// A battle. To the line-up screen and the dungeon detail: the kind and the stage or dungeon id.
inline constexpr std::string_view battle_type = "battle_type";  // BattleType
inline constexpr std::string_view battle_id = "battle_id";      // text
// With ShowWarScene to the battle scene; battleType also to the result screens.
inline constexpr std::string_view battleType = "battleType";  // BattleType
inline constexpr std::string_view battleId = "battleId";      // text
// To the result screens: the row that was fought.
inline constexpr std::string_view cfgId = "cfgId";  // text
// With ShowSummary: a victory or a defeat.
inline constexpr std::string_view isWin = "isWin";  // bool
// With ShowSummary to the victory screen: how many of the player's fighters fell.
inline constexpr std::string_view fallen = "fallen";  // std::int32_t

// The visit log (SendLog).
inline constexpr std::string_view packageId = "packageId";
inline constexpr std::string_view page = "page";
inline constexpr std::string_view event = "event";

// Heroes and equipment.
inline constexpr std::string_view isWakeUp = "isWakeUp";    // bool, with ShowWakeEffect
// HeroActions::Values before and after an evolve, with ShowWakeEffect
inline constexpr std::string_view valuesBefore = "valuesBefore";
inline constexpr std::string_view valuesAfter = "valuesAfter";
inline constexpr std::string_view heroId = "heroId";        // config hero id (text) or hero row id (int)
inline constexpr std::string_view index = "_index";         // int, hero list item to hero panel
inline constexpr std::string_view heroIndex = "heroIndex";  // int
inline constexpr std::string_view id = "id";                // int, player equipment row id
inline constexpr std::string_view equipPos = "equipPos";    // int, slot 1 to 4
inline constexpr std::string_view summonType = "summonType";  // SummonType

// Things and rewards.
inline constexpr std::string_view thingId = "thingId";              // text
inline constexpr std::string_view thingType = "thingType";          // text
inline constexpr std::string_view thingNum = "thingNum";            // int
inline constexpr std::string_view thingItemList = "thingItemList";  // list of GetThingItem

// Alerts, confirmations and tips.
inline constexpr std::string_view tips = "tips";            // text
inline constexpr std::string_view hideClose = "hideClose";  // bool
inline constexpr std::string_view okAction = "okAction";    // parameterless callback
inline constexpr std::string_view varDict = "varDict";      // nested Params of text variables
inline constexpr std::string_view diamond = "diamond";      // int, inside varDict
inline constexpr std::string_view itemName = "itemName";    // text, inside varDict
}  // namespace ParamKey
