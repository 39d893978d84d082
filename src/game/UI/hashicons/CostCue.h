#pragma once
// How an action and its price look, from the action's own query: an action the player cannot
// take now is drawn grey yet still takes taps, so the tap shows the query's tip; a cost the
// player cannot pay is red, one they can pay keeps its own colour. Every screen styles its
// buttons and costs through here, so the look and the tap never disagree.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "game/rules/ActionOutcome.h"

namespace engine::ui {
class GObject;
}
class CommonCostItem;

class CostCue {
public:
    // Red for a cost on the dark wood that the player cannot pay.
    static constexpr const char* kShortColor = "#FF7A66";

    // Bright when `can` is done, else grey (the colour filter: taps still reach it).
    static void Button(engine::ui::GObject* button, const ActionOutcome& can);
    // `item` shows the cost, in red when the player holds less than `costNum` of `costId`.
    static void Cost(CommonCostItem* item, std::string_view costId, std::int32_t costNum);
    // A price or count text: red when `short_`, else `normal`.
    static void Text(engine::ui::GObject* text, bool short_, engine::Color normal);
    // The player holds less than `num` of `thingId`.
    static bool Short(std::string_view thingId, std::int32_t num);
};
