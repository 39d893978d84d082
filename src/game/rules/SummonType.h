#pragma once
// The two kinds of summon; passed by value in Params ("summonType") and kept in the draw history.
#include <cstdint>

enum class SummonType : std::int32_t {
    NorMal = 0,  // the normal summon
    Super = 1,   // the advanced summon
};
