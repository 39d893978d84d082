/*
 * Keeps the player's equipment as separate records and works out what each piece is worth from the
 * config tables. IsSpare is the one test shared by counting and removing, so a count taken with
 * the same keepId tells how many pieces a removal can take. The attack and hp getters all end in
 * GetEquipValue, which reads the level and star rows afresh on each call. The lookups scan the
 * account's whole list and return the listed object itself, not a copy.
 */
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
    // These four values are exactly what IsSpare asks for, so a new piece counts as material at
    // once. Change the two together.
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
        // The slot is not stored on the piece; it comes from the info row of its equipId.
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

std::int32_t EquipUtils::GetEquipCount(std::string_view equipId) { return GetEquipCount(equipId, 0); }

// A keepId of 0 stands for no exception, so the shorter overload counts each spare.
std::int32_t EquipUtils::GetEquipCount(std::string_view equipId, std::int32_t keepId) {
    const auto& pieces = Data::inst().equipItems();
    return static_cast<std::int32_t>(std::count_if(pieces.begin(), pieces.end(), [&](const auto& piece) {
        return IsSpare(*piece, equipId) && (keepId == 0 || piece->id != keepId);
    }));
}

void EquipUtils::RemoveEquipWitnEquipId(std::string_view equipId, std::int32_t num) {
    RemoveEquipWitnEquipId(equipId, num, 0);
}

void EquipUtils::RemoveEquipWitnEquipId(std::string_view equipId, std::int32_t num, std::int32_t keepId) {
    if (num <= 0) return;
    auto& pieces = Data::inst().equipItems();
    // Walking from the end takes the newest first, and a removal does not shift the entries still
    // to be visited. The index is signed so that an empty list starts at -1 and ends the loop at
    // once.
    for (auto i = static_cast<long long>(pieces.count()) - 1; i >= 0 && num > 0; --i) {
        // A copy of the shared pointer, so the piece outlives its place in the list while Remove
        // works on it.
        const auto piece = pieces.list()[static_cast<std::size_t>(i)];
        if (!IsSpare(*piece, equipId) || (keepId != 0 && piece->id == keepId)) continue;
        pieces.Remove(*piece);
        --num;
    }
}

std::shared_ptr<data::EquipItem> EquipUtils::GetEquipById(std::int32_t id) {
    for (const auto& piece : Data::inst().equipItems())
        if (piece->id == id) return piece;
    return nullptr;
}

// With quality 1.5, a level row's attack of 15 and a star row's attack of 10, the product 22.5 is
// cut to 22 and the result is 32.
std::int32_t EquipUtils::GetEquipValue(std::string_view equipId, std::int32_t pieceLevel, std::int32_t pieceStar, bool hp) {
    const Config& config = Config::inst();
    const float quality = config.equipInfoHash[equipId].qualityValue;
    const config::EquipLevel& level = config.equipLevelHash[std::to_string(pieceLevel)];
    const float levelBonus = quality * static_cast<float>(hp ? level.hp : level.attack);
    // A product no integer holds gives no bonus rather than an undefined one.
    const std::int32_t cut = levelBonus > -2147483648.0f && levelBonus < 2147483648.0f ? static_cast<std::int32_t>(levelBonus) : 0;
    const config::EquipStar& star = config.equipStarHashList[equipId][pieceStar];
    // The sum is made in 64 bits and then narrowed through unsigned, so a total beyond 32 bits
    // wraps instead of being undefined signed overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(hp ? star.hp : star.attack) + cut));
}

std::int32_t EquipUtils::GetEquipAttack(const data::EquipItem& piece) { return GetEquipAttackAt(piece, piece.level, piece.star); }

std::int32_t EquipUtils::GetEquipHp(const data::EquipItem& piece) { return GetEquipHpAt(piece, piece.level, piece.star); }

std::int32_t EquipUtils::GetEquipAttackAt(const data::EquipItem& piece, std::int32_t level, std::int32_t star) {
    return GetEquipValue(piece.equipId, level, star, false);
}

std::int32_t EquipUtils::GetEquipHpAt(const data::EquipItem& piece, std::int32_t level, std::int32_t star) {
    return GetEquipValue(piece.equipId, level, star, true);
}

EQUIP_QUALITY EquipUtils::EquipQualityStringSwitchEnum(std::string_view equipId) {
    // The text must match a constant exactly; a different spelling or an unlisted quality falls
    // through to NONE.
    const std::string& quality = Config::inst().equipInfoHash[equipId].quality;
    if (quality == GameUtils::QUALITY_GREEN) return EQUIP_QUALITY::GREEN;
    if (quality == GameUtils::QUALITY_BLUE) return EQUIP_QUALITY::BLUE;
    if (quality == GameUtils::QUALITY_PURPLE) return EQUIP_QUALITY::PURPLE;
    if (quality == GameUtils::QUALITY_ORANGE) return EQUIP_QUALITY::ORANGE;
    return EQUIP_QUALITY::NONE;
}
