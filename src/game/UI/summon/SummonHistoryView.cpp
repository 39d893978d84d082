/*
 * Fills the draw history panel. BeforeData installs the row renderer, SetData then loads the
 * records into _history and sets the row count, and HistoryItemRender reads _history by index to
 * fill one row. A row holds a second list for what that draw gave, with a renderer of its own. The
 * rows shown depend on _history, so its contents and the row count have to change together.
 */
#include "game/UI/summon/SummonHistoryView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Clock.h"
#include "game/UI/summon/SummonTexts.h"
#include "game/UI/summon/UIJiLuYingXiong.h"
#include "game/UI/summon/UIZhaoHuanJiLuXiang.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonUtils.h"

UISummonHistory* SummonHistoryView::InitUI() {
    return static_cast<UISummonHistory*>(Own(UISummonHistory::CreateInstance()));
}

std::string SummonHistoryView::FormatTime(std::int64_t utcSeconds) {
    using namespace std::chrono;
    // The clock's offset is added first, so the UTC calendar types below split out local fields
    // without a time zone lookup. With an offset of 28800 seconds, 00:05 UTC prints as 08:05.
    const sys_seconds local{seconds{utcSeconds + engine::MainClock().LocalOffsetSeconds()}};
    // floor rounds towards the past, so even a moment before 1970 falls in its own day and leaves
    // a time of day that is not negative.
    const sys_days day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{local - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
    return text;
}

void SummonHistoryView::BeforeData() {
    ui->historyList->SetItemRenderer([this](int index, engine::ui::GObject& item) { HistoryItemRender(index, item); });
}

void SummonHistoryView::SetData() {
    _history = SummonUtils::LoadHistory();
    // The last record loaded moves to index 0 and so to the top row.
    std::reverse(_history.begin(), _history.end());
    ui->emptyLab->SetVisible(_history.empty());
    ui->noteLab->SetVar("count", std::to_string(SummonUtils::kHistoryMax)).FlushVars();
    // The count comes after _history is filled, because the renderer looks its records up there.
    ui->historyList->SetNumItems(static_cast<int>(_history.size()));
}

void SummonHistoryView::HistoryItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIZhaoHuanJiLuXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(_history.size())) return;
    const SummonRecord& r = _history[static_cast<size_t>(index)];
    if (row->kindLab)
        row->kindLab->SetText(SummonTexts::KindName(r.summonType) + " · " + SummonTexts::Get(r.times == 10 ? "ten" : "single"));
    if (row->timeLab) row->timeLab->SetText(FormatTime(r.time));
    // A draw that cost no diamonds hides the icon, and the label below then reads as free.
    if (row->costIcon) row->costIcon->SetVisible(r.diamond > 0);
    if (row->costLab) {
        row->costLab->SetText(r.diamond > 0 ? GameUtils::GetWithCount(r.diamond) : SummonTexts::Get("free"));
        // The text starts at x 50 beside the icon and at x 16 when the icon is hidden; its y stays
        // as laid out.
        row->costLab->SetPosition(r.diamond > 0 ? 50 : 16, row->costLab->Y());
    }
    if (!row->resultList) return;
    // The row keeps its own copy: rows are made and remade as the list scrolls.
    row->resultList->SetItemRenderer([things = r.things](int i, engine::ui::GObject& obj) {
        auto* cell = dynamic_cast<UIJiLuYingXiong*>(&obj);
        if (!cell || i < 0 || i >= static_cast<int>(things.size())) return;
        const GetThingItem& t = things[static_cast<size_t>(i)];
        if (cell->icon) cell->icon->SetURL("Icons/HeroHeads/short/" + t.thingId);
        const std::string& quality = Config::inst().heroHash[t.thingId].quality;
        if (cell->quality && !quality.empty()) cell->quality->SetSelectedPage(quality);
        const bool isPiece = t.thingType == GameUtils::THINGS_TYPE_HEROPIECE;
        if (cell->kind) cell->kind->SetSelectedPage(isPiece ? "piece" : "hero");
        if (cell->pieceLab && isPiece) cell->pieceLab->SetVar("num", std::to_string(t.thingNum)).FlushVars();
    });
    // The renderer is set before the count, so the cells are filled from this row's things and not
    // from those of a record the row showed earlier.
    row->resultList->SetNumItems(static_cast<int>(r.things.size()));
}
