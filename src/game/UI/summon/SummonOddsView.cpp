/*
 * Shows the odds of one summon kind as a flat list, with a guarantee note for the advanced kind.
 * BeforeData settles the kind and the group, then flattens the odds into _rows. SetData sets the
 * row count and works out the note from the same group, and OddsItemRender turns one entry of
 * _rows into a heading or a hero line. groupItem must be set before either the rows or the note
 * are computed.
 */
#include "game/UI/summon/SummonOddsView.h"

#include <cstdio>
#include <memory>

#include "game/UI/summon/SummonTexts.h"
#include "game/UI/summon/UIGaiLvXiang.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonUtils.h"

namespace {
// A quality that matches none of the four named ones gets the white colour.
const char* QualityColor(const std::string& quality) {
    if (quality == GameUtils::QUALITY_ORANGE) return GameUtils::Q_ORANGE;
    if (quality == GameUtils::QUALITY_PURPLE) return GameUtils::Q_PURPLE;
    if (quality == GameUtils::QUALITY_BLUE) return GameUtils::Q_BLUE;
    if (quality == GameUtils::QUALITY_GREEN) return GameUtils::Q_GREEN;
    return GameUtils::Q_WHITE;
}
}  // namespace

// Takes a fraction, not a percentage: 0.1068 becomes "10.68%". The doubled %% prints one percent
// sign.
std::string SummonOddsView::Percent(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", chance * 100.0);
    return text;
}

UISummonOdds* SummonOddsView::InitUI() { return static_cast<UISummonOdds*>(Own(UISummonOdds::CreateInstance())); }

void SummonOddsView::BeforeData() {
    // Any kind other than Super is treated as normal, so the rest of the view has just two cases.
    curSummonType = *args().summonType == SummonType::Super ? SummonType::Super : SummonType::NorMal;
    groupItem = args().groupItem ? *args().groupItem : SummonUtils::BuildGroup(curSummonType);
    _rows.clear();
    for (const SummonUtils::QualityOdds& q : SummonUtils::Odds(groupItem)) {
        // A heading goes in directly before its heroes, so a quality with three heroes takes four
        // rows. The heading carries the quality's total chance and an empty hero id.
        _rows.push_back({true, q.quality, {}, q.chance});
        for (const SummonUtils::HeroOdds& h : q.heroes) _rows.push_back({false, q.quality, h.heroId, h.chance});
    }
    ui->summonControl->SetSelectedPage(curSummonType == SummonType::Super ? "superSummon" : "normalSummon");
    ui->oddsList->SetItemRenderer([this](int index, engine::ui::GObject& item) { OddsItemRender(index, item); });
}

void SummonOddsView::SetData() {
    ui->noteLab->SetVar("pieces", std::to_string(config().constant.herodecompose)).FlushVars();
    ui->oddsList->SetNumItems(static_cast<int>(_rows.size()));
    // The guarantee is the advanced summon's alone; its odds are computed from this very group.
    const std::int32_t pity = config().constant.superSummonPity;
    const RandGroupItem top = SummonUtils::TopGroup(groupItem);
    // The note needs the advanced kind, a positive pity count and a top group with some weight; if
    // one is lacking, the label is hidden and its chances are not computed.
    const bool guaranteed = curSummonType == SummonType::Super && pity > 0 && top.totalWeight > 0;
    ui->pityLab->SetVisible(guaranteed);
    if (!guaranteed) return;
    // The base chance is the top group's share of the whole weight. The cast makes the division
    // floating point: a top weight of 5 in a total of 200 gives 0.025, shown as "2.50%".
    ui->pityLab->SetVar("pity", std::to_string(pity))
        .SetVar("chance", Percent(SummonUtils::PityTopChance(groupItem, pity)))
        .SetVar("base", Percent(static_cast<double>(top.totalWeight) / groupItem.totalWeight))
        .FlushVars();
}

void SummonOddsView::OddsItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIGaiLvXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(_rows.size())) return;
    const Row& r = _rows[static_cast<size_t>(index)];
    if (row->rowType) row->rowType->SetSelectedPage(r.isQuality ? "quality" : "hero");
    // A heading fills its name and total and stops here, since it has no hero to look up.
    if (r.isQuality) {
        if (row->qualityLab) {
            row->qualityLab->SetText(SummonTexts::QualityName(r.quality));
            row->qualityLab->SetColor(GameUtils::GetColor(QualityColor(r.quality)));
        }
        if (row->totalLab) row->totalLab->SetText(Percent(r.chance));
        return;
    }
    if (row->icon) row->icon->SetURL("Icons/HeroHeads/short/" + r.heroId);
    if (row->nameLab) row->nameLab->SetText(config().heroHash[r.heroId].name);
    if (row->chanceLab) row->chanceLab->SetText(Percent(r.chance));
}
