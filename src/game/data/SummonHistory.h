#pragma once
// The stored form of an account's draw history, under "data{account}:SummonHistory": a JSON
// array with one draw a line, newest last, so that a draw is added (and the oldest dropped)
// without reading the others, and a damaged line costs only its own draw. The draws themselves
// are read and written by the summon rules; an import checks each against the ranges here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/RecordJson.h"

namespace data {

class SummonHistory {
public:
    static constexpr std::string_view Type = "SummonHistory";
    // At most this many draws are kept, in at most kMaxBytes.
    static constexpr std::size_t kMax = 200;
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 6;
    static constexpr std::string_view kSeparator = ",\n";

    // The lines of a stored history; none when the text is not in that form or too big.
    static std::vector<std::string_view> Lines(std::string_view text);
    // The stored text of `lines` (each one compact JSON object, without a line break).
    static std::string Text(const std::vector<std::string_view>& lines);

    // The first member of one draw out of range, or nothing: the time within the calendar, the
    // kind one of the two summons, 1 to 10 picks, a price and counts from 0 to what an int
    // holds, at most one line a pick, each [thing id, count, thing type] with short texts.
    static std::optional<std::string> OutOfRange(const RecordJson::Json& draw);
};

}  // namespace data
