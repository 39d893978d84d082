/*
 * Binds the normal summon button's parts and shows whether its free draw is ready. ShowFreeState
 * is static and takes the parts as arguments, so another button class can use it with its own
 * timer.
 */
#include "game/UI/summon/UIPuTongZhaoHuan.h"

#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

void UIPuTongZhaoHuan::ShowFreeState(engine::ui::Controller* isFree, engine::ui::GTextField* timeLab,
                                     std::int64_t readyAt) {
    const std::int64_t now = GameUtils::NowUtc();
    // The draw is free from the very second readyAt: with readyAt 100, a now of 100 is free and 99
    // leaves 1 second.
    if (now >= readyAt) {
        // The label keeps its last text; the page hides it.
        if (isFree) isFree->SetSelectedPage("free");
        return;
    }
    if (isFree) isFree->SetSelectedPage("notFree");
    if (timeLab) timeLab->SetVar("time", GameUtils::FormatLeftWords(readyAt - now, true)).FlushVars();
}

// The lookups may give null, which ShowFreeState checks for before use.
void UIPuTongZhaoHuan::OnConstructed() {
    engine::ui::GButton::OnConstructed();
    isFree = GetController("isFree");
    branch = GetController("branch");
    timeLab = GetChild<engine::ui::GTextField>("timeLab");
}

void UIPuTongZhaoHuan::InitNormalSummon() { ShowFreeState(isFree, timeLab, Data::inst().user().normalSummonTime); }
