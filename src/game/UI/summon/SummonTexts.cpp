/*
 * Looks up the summon screens' texts by key, trying the language file first, then the built-in
 * table, then the key itself. KindName and QualityName both go through Get.
 */
#include "game/UI/summon/SummonTexts.h"

#include <utility>

#include "engine/ui/StringSource.h"

namespace {
// The braces in the ask texts are placeholders that Get returns unfilled.
constexpr std::pair<std::string_view, std::string_view> kFallback[] = {
    {"normal", "普通召唤"}, {"super", "高级召唤"},     {"single", "单次"},   {"ten", "十连"},
    {"free", "免费"},       {"orange", "橙色英雄"},    {"purple", "紫色英雄"}, {"blue", "蓝色英雄"},
    {"green", "绿色英雄"},
    {"askOne", "花费 {diamond} 钻石进行{kind} ×1？获得 1 名英雄（已拥有的化为碎片）。"},
    {"askTen", "花费 {diamond} 钻石进行{kind} ×10？获得 10 名英雄（已拥有的化为碎片）。"},
};
}  // namespace

namespace SummonTexts {

std::string Get(std::string_view key) {
    if (const std::string* text = engine::ui::StringSource::Get("summon/code/" + std::string(key))) return *text;
    for (const auto& [k, text] : kFallback)
        if (k == key) return std::string(text);
    // An unknown key stays visible as its own text: "white" is not in the table, so without a
    // language entry it shows as "white".
    return std::string(key);
}

std::string KindName(SummonType type) { return Get(type == SummonType::Super ? "super" : "normal"); }

std::string QualityName(std::string_view quality) { return Get(quality); }

}  // namespace SummonTexts
