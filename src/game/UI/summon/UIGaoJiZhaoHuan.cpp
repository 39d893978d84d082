/*
 * Binds the advanced button's children on construction and shows its free state through the normal
 * button's shared helper, passing the advanced timer.
 */
#include "game/UI/summon/UIGaoJiZhaoHuan.h"

#include "game/UI/summon/UIPuTongZhaoHuan.h"
#include "game/data/Data.h"

void UIGaoJiZhaoHuan::OnConstructed() {
    engine::ui::GButton::OnConstructed();
    isFree = GetController("isFree");
    branch = GetController("branch");
    timeLab = GetChild<engine::ui::GTextField>("timeLab");
}

void UIGaoJiZhaoHuan::InitSuperSummon() {
    UIPuTongZhaoHuan::ShowFreeState(isFree, timeLab, Data::inst().user().superSummonTime);
}
