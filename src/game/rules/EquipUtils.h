#pragma once
// The player's equipment pieces: each piece is its own row, never stacked. A spare piece is one
// in the state it was made in (not worn, level 1, star 0); only spares count as star-up material.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/rules/EQUIP_QUALITY.h"
#include "game/rules/EQUIP_TYPE.h"

namespace data {
class EquipItem;
}

class EquipUtils {
public:
    // Adds one new spare piece to the player's equipment, which stores it.
    static void AddEquip(std::string_view equipId);
    // The level cap of every piece: the highest EquipLevel id; 0 for an empty table.
    static std::int32_t GetEquipMaxLevel();
    // The first piece, in list order, worn by hero row `heroId` in slot `equipType`, or null.
    // heroId 0 finds the first unworn piece of the slot.
    static data::EquipItem* GetEquipItem(std::int32_t heroId, std::int32_t equipType);
    static data::EquipItem* GetEquipItem(std::int32_t heroId, EQUIP_TYPE equipType) {
        return GetEquipItem(heroId, static_cast<std::int32_t>(equipType));
    }
    // The star cap of an equipment; 0 when it has no star rows.
    static std::int32_t GetEquipMaxStar(std::string_view equipId);
    // Spare pieces of an equipment.
    static std::int32_t GetEquipCount(std::string_view equipId);
    // Removes up to `num` spare pieces of an equipment, newest first; a shortfall is dropped.
    static void RemoveEquipWitnEquipId(std::string_view equipId, std::int32_t num);
    static EQUIP_QUALITY EquipQualityStringSwitchEnum(std::string_view equipId);

    // The piece with this record id, shared with the player's list; null when there is none.
    static std::shared_ptr<data::EquipItem> GetEquipById(std::int32_t id);
    // A piece's own values, as they count for the hero who wears it: the star row's bonus plus
    // the level row's bonus times the quality factor, cut toward zero.
    static std::int32_t GetEquipAttack(const data::EquipItem& piece);
    static std::int32_t GetEquipHp(const data::EquipItem& piece);
    // The same for the piece at another level and star count: what a level-up or a star-up gives.
    static std::int32_t GetEquipAttackAt(const data::EquipItem& piece, std::int32_t level, std::int32_t star);
    static std::int32_t GetEquipHpAt(const data::EquipItem& piece, std::int32_t level, std::int32_t star);
    // As above, leaving out the piece with record id `keepId`: a piece is never material for
    // its own star.
    static std::int32_t GetEquipCount(std::string_view equipId, std::int32_t keepId);
    static void RemoveEquipWitnEquipId(std::string_view equipId, std::int32_t num, std::int32_t keepId);

private:
    static bool IsSpare(const data::EquipItem& item, std::string_view equipId);
    static std::int32_t GetEquipValue(std::string_view equipId, std::int32_t level, std::int32_t star, bool hp);
};
