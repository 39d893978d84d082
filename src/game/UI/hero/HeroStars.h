#pragma once
// A row of the common star items: each item's controller "type" shows the page the game's star
// rule gives for a star count ("light", "red" above five, "dark").
#include <cstdint>

namespace engine::ui {
class GList;
}

class HeroStars {
public:
    // `slots` items, lit for `stars`.
    static void Fill(engine::ui::GList& list, std::int32_t slots, std::int32_t stars);
};
