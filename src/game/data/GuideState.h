#pragma once
// Where the guided first minutes of an account stand (single record "GuideState"). An account
// saved before the guide loads with none and so gets the default: the guide over.
#include <cstdint>
#include <string_view>

#include "game/data/BaseOneData.h"

namespace data {

class GuideState : public BaseOneData {
public:
    static constexpr std::string_view Type = "GuideState";
    // The number of steps; a step of kSteps is a guide that ended (done or skipped).
    static constexpr std::int32_t kSteps = 7;

    std::int32_t step = kSteps;  // the next step to do, 0 to kSteps
    std::int32_t hero = 0;  // row id of the hero the guide's summon drew; 0 for none

    bool Over() const { return step >= kSteps; }

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
