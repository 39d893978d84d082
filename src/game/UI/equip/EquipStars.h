#pragma once
// The star rows of the equipment windows: one common star item per star the piece can reach,
// lit for the stars it has.
#include <cstdint>

namespace engine::ui {
class GList;
}

class EquipStars {
public:
    static void Fill(engine::ui::GList& list, std::int32_t maxStar, std::int32_t star);
};
