#pragma once
// How an action and its price look, from the action's own query: an action the player cannot
// take now is drawn grey yet still takes taps, so the tap shows the query's tip; a cost the
// player cannot pay is red, one they can pay keeps its own colour. Every screen styles its
// buttons and costs through here, so the look and the tap never disagree.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/rules/ActionOutcome.h"

namespace engine::ui {
class GObject;
}
class CommonCostItem;

class CostCue {
public:
    // Red for a cost the player cannot pay, on the dark wood and on parchment.
    static constexpr const char* kShortColor = "#FF7A66";
    static constexpr const char* kShortOnParchment = "#B8392B";

    // Bright when `can` is done, else grey (the colour filter: taps still reach it).
    static void Button(engine::ui::GObject* button, const ActionOutcome& can);
    // `item` shows the cost, in red when the player holds less than `costNum` of `costId`.
    static void Cost(CommonCostItem* item, std::string_view costId, std::int32_t costNum);
    // A price or count text: red when `short_`, else `normal`; under a colour gear, the colour
    // the gear gives the page shown, and the gear keeps its own colours.
    static void Text(engine::ui::GObject* text, bool short_, std::optional<engine::Color> normal = std::nullopt,
                     const char* red = kShortColor);
    // The player holds less than `num` of `thingId`.
    static bool Short(std::string_view thingId, std::int32_t num);
};
