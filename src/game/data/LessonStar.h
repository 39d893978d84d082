#pragma once
// The best stars won on each stage (single record "LessonStar"): stage id -> 1 to 3. A stage
// never won has no entry; an account saved before stars were kept loads with none.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/data/BaseOneData.h"

namespace data {

class LessonStar : public BaseOneData {
public:
    static constexpr std::string_view Type = "LessonStar";
    // The most a victory earns.
    static constexpr std::int32_t kTopStars = 3;
    using Stars = std::map<std::string, std::int32_t>;

    Stars stars;  // stage id -> best stars won there

    // The best stars of a stage; 0 when it was never won.
    std::int32_t Best(const std::string& lessonId) const;

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
