/*
 * Grades a won stage by the number of the player's fallen, and writes the grade to the shared star
 * record only when it beats the one kept there.
 */
#include "game/rules/LessonStars.h"

#include <algorithm>

#include "game/data/Data.h"

std::int32_t LessonStars::Earned(std::int32_t fallen) {
    if (fallen <= 0) return data::LessonStar::kTopStars;
    return fallen <= kTwoStarFallen ? 2 : 1;
}

std::int32_t LessonStars::Best(const std::string& lessonId) { return Data::inst().lessonStar().Best(lessonId); }

bool LessonStars::Raise(const std::string& lessonId, std::int32_t stars) {
    stars = std::clamp(stars, 0, data::LessonStar::kTopStars);
    data::LessonStar& record = Data::inst().lessonStar();
    // An equal result returns here too, so nothing is saved.
    if (lessonId.empty() || stars <= record.Best(lessonId)) return false;
    record.stars[lessonId] = stars;
    record.Save();
    return true;
}
