#pragma once
// The stars of a stage victory and the best kept for each stage (data::LessonStar).
//
//   Earned   what a victory earns from the player's fallen: 3 with none, 2 with one or two,
//            1 with more
//   Best     the best kept for a stage, 0 for one never won
//   Raise    keeps a victory's stars when they beat the best; never lowers it. It saves into
//            the caller's commit (the victory's own), making none of its own.
#include <cstdint>
#include <string>

class LessonStars {
public:
    static constexpr std::int32_t kTwoStarFallen = 2;  // the most fallen that still earn two

    static std::int32_t Earned(std::int32_t fallen);
    static std::int32_t Best(const std::string& lessonId);
    // True when the best was raised (and saved).
    static bool Raise(const std::string& lessonId, std::int32_t stars);
};
