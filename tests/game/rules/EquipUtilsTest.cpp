/*
 * Checks how equipment pieces are granted, counted, used up and found by slot, along with the
 * level cap, star caps and qualities read from the fixture tables. AddPiece places rows with
 * chosen hero, level and star straight into the loaded account, the rules then act on that
 * account, and PieceIds or Reload reads the outcome back from the store. A hero id of 0 marks a
 * piece nobody wears. List order matters throughout, because both removal and slot lookup depend
 * on it.
 */
#include "game/rules/EquipUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RulesTest.h"

namespace {

class EquipUtilsTest : public RulesTest {
protected:
    static std::int32_t AddPiece(const char* equipId, std::int32_t heroId, std::int32_t level, std::int32_t star) {
        auto piece = std::make_shared<data::EquipItem>();
        piece->equipId = equipId;
        piece->heroId = heroId;
        piece->level = level;
        piece->star = star;
        return data().equipItems().Add(piece).id;
    }

    // Reloads the account first, so the ids are those of saved pieces, in list order. References
    // into the earlier Data should not be used after this call.
    static std::vector<std::int32_t> PieceIds() {
        std::vector<std::int32_t> ids;
        for (const auto& piece : Reload().equipItems()) ids.push_back(piece->id);
        return ids;
    }
};

TEST_F(EquipUtilsTest, NewPiecesAreSpareAndSaved) {
    EquipUtils::AddEquip("3001");
    const auto& pieces = Reload().equipItems();
    ASSERT_EQ(pieces.count(), 1);
    EXPECT_EQ(pieces[0].equipId, "3001");
    EXPECT_EQ(pieces[0].heroId, 0);
    EXPECT_EQ(pieces[0].level, 1);
    EXPECT_EQ(pieces[0].star, 0);
}

TEST_F(EquipUtilsTest, OnlySparePiecesAreMaterialAndTheNewestGoFirst) {
    const std::int32_t oldest = AddPiece("3001", 0, 1, 0);
    const std::int32_t levelled = AddPiece("3001", 0, 2, 0);
    AddPiece("3001", 0, 1, 0);
    const std::int32_t starred = AddPiece("3001", 0, 1, 1);
    const std::int32_t worn = AddPiece("3001", 7, 1, 0);
    const std::int32_t other = AddPiece("3002", 0, 1, 0);
    AddPiece("3001", 0, 1, 0);
    // Three of the seven pieces count: those of 3001 with hero 0, level 1 and star 0. A raised
    // level, a star or a wearer each rules a piece out.
    EXPECT_EQ(EquipUtils::GetEquipCount("3001"), 3);

    // Zero and negative counts remove nothing.
    EquipUtils::RemoveEquipWitnEquipId("3001", 0);
    EquipUtils::RemoveEquipWitnEquipId("3001", -1);
    EXPECT_EQ(EquipUtils::GetEquipCount("3001"), 3);

    // Taking two from the end of the list removes the last piece and the unnamed third one, so the
    // oldest spare stays.
    EquipUtils::RemoveEquipWitnEquipId("3001", 2);
    EXPECT_EQ(PieceIds(), (std::vector<std::int32_t>{oldest, levelled, starred, worn, other}));
    EXPECT_EQ(EquipUtils::GetEquipCount("3001"), 1);

    EquipUtils::RemoveEquipWitnEquipId("3001", 5);  // more than there are: the rest is dropped
    EXPECT_EQ(PieceIds(), (std::vector<std::int32_t>{levelled, starred, worn, other}));
}

TEST_F(EquipUtilsTest, WornPiecesAreFoundBySlot) {
    const std::int32_t loose = AddPiece("3001", 0, 1, 0);
    const std::int32_t armour = AddPiece("3002", 4, 1, 0);
    AddPiece("3003", 4, 1, 0);  // a second helm-slot piece behind the first
    const std::int32_t helm = AddPiece("3001", 4, 1, 0);
    AddPiece("4040", 4, 1, 0);  // unknown equipment: slot 0

    ASSERT_NE(EquipUtils::GetEquipItem(4, EQUIP_TYPE::ARMOUR), nullptr);
    EXPECT_EQ(EquipUtils::GetEquipItem(4, EQUIP_TYPE::ARMOUR)->id, armour);
    EXPECT_NE(EquipUtils::GetEquipItem(4, EQUIP_TYPE::ERLMET)->id, helm) << "the first in list order wins";
    EXPECT_EQ(EquipUtils::GetEquipItem(4, EQUIP_TYPE::BELT), nullptr);
    // Hero 0 is looked up like a wearer's id, so a spare piece is found.
    EXPECT_EQ(EquipUtils::GetEquipItem(0, EQUIP_TYPE::ERLMET)->id, loose);
    EXPECT_EQ(EquipUtils::GetEquipItem(9, EQUIP_TYPE::ERLMET), nullptr);
}

TEST_F(EquipUtilsTest, CapsAndQualities) {
    EXPECT_EQ(EquipUtils::GetEquipMaxLevel(), 12) << "by number, not by text";
    EXPECT_EQ(EquipUtils::GetEquipMaxStar("3001"), 4);
    EXPECT_EQ(EquipUtils::GetEquipMaxStar("3002"), 0);
    EXPECT_EQ(EquipUtils::EquipQualityStringSwitchEnum("3001"), EQUIP_QUALITY::GREEN);
    EXPECT_EQ(EquipUtils::EquipQualityStringSwitchEnum("3002"), EQUIP_QUALITY::ORANGE);
    EXPECT_EQ(EquipUtils::EquipQualityStringSwitchEnum("3003"), EQUIP_QUALITY::NONE);
    EXPECT_EQ(EquipUtils::EquipQualityStringSwitchEnum("4040"), EQUIP_QUALITY::NONE);
}

}  // namespace
