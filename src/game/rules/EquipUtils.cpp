#include "game/rules/EquipUtils.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

void EquipUtils::AddEquip(std::string_view equipId) {
    // The account is chosen before the row takes its id from that account's sequence.
    auto& pieces = Data::inst().equipItems();
    auto piece = std::make_shared<data::EquipItem>();
    piece->equipId = std::string(equipId);
    piece->heroId = 0;
    piece->star = 0;
    piece->level = 1;
    pieces.Add(piece);
}

std::int32_t EquipUtils::GetEquipMaxLevel() {
    std::int32_t max = 0;
    for (const auto& row : Config::inst().equipLevelHash.Values()) max = std::max(max, row.id);
    return max;
}

data::EquipItem* EquipUtils::GetEquipItem(std::int32_t heroId, std::int32_t equipType) {
    const auto& infos = Config::inst().equipInfoHash;
    for (const auto& piece : Data::inst().equipItems()) {
        if (piece->heroId == heroId && infos[piece->equipId].equipType == equipType) return piece.get();
    }
    return nullptr;
}

std::int32_t EquipUtils::GetEquipMaxStar(std::string_view equipId) {
    std::int32_t max = 0;
    for (const auto& row : Config::inst().equipStarHashList[equipId]) max = std::max(max, row.star);
    return max;
}

bool EquipUtils::IsSpare(const data::EquipItem& item, std::string_view equipId) {
    return item.equipId == equipId && item.heroId == 0 && item.level == 1 && item.star == 0;
}

std::int32_t EquipUtils::GetEquipCount(std::string_view equipId) {
    const auto& pieces = Data::inst().equipItems();
    return static_cast<std::int32_t>(
        std::count_if(pieces.begin(), pieces.end(), [&](const auto& piece) { return IsSpare(*piece, equipId); }));
}

void EquipUtils::RemoveEquipWitnEquipId(std::string_view equipId, std::int32_t num) {
    if (num <= 0) return;
    auto& pieces = Data::inst().equipItems();
    for (auto i = static_cast<long long>(pieces.count()) - 1; i >= 0 && num > 0; --i) {
        const auto piece = pieces.list()[static_cast<std::size_t>(i)];
        if (!IsSpare(*piece, equipId)) continue;
        pieces.Remove(*piece);
        --num;
    }
}

EQUIP_QUALITY EquipUtils::EquipQualityStringSwitchEnum(std::string_view equipId) {
    const std::string& quality = Config::inst().equipInfoHash[equipId].quality;
    if (quality == GameUtils::QUALITY_GREEN) return EQUIP_QUALITY::GREEN;
    if (quality == GameUtils::QUALITY_BLUE) return EQUIP_QUALITY::BLUE;
    if (quality == GameUtils::QUALITY_PURPLE) return EQUIP_QUALITY::PURPLE;
    if (quality == GameUtils::QUALITY_ORANGE) return EQUIP_QUALITY::ORANGE;
    return EQUIP_QUALITY::NONE;
}
