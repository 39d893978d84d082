#pragma once
// Texts of the summon screens that code puts together (kinds, qualities, the history's lines):
// read from the language file under "summon/code/<key>", with the Chinese text as fallback.
#include <string>
#include <string_view>

#include "game/rules/SummonType.h"

namespace SummonTexts {
std::string Get(std::string_view key);
std::string KindName(SummonType type);
std::string QualityName(std::string_view quality);
}  // namespace SummonTexts
