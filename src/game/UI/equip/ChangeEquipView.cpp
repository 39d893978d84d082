/*
 * Lets the player choose a piece for one slot of a hero and put it on. BeforeData reads the slot,
 * the hero and the worn piece from the arguments; SetData collects and sorts the candidates and
 * redraws the window around _selectIndex. A click on a row changes that index and runs SetData
 * again. The wear button hands the selected piece to EquipActions, which may refuse it.
 */
#include "game/UI/equip/ChangeEquipView.h"

#include <algorithm>
#include <tuple>

#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GList.h"
#include "game/view/UIManager.h"
#include "game/UI/equip/UIZhuangBeiXiang.h"
#include "game/UI/equip/ZhuangBeiXiang.h"
#include "game/UI/equip/ZhuangBeiXinXi.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/EquipActions.h"
#include "game/rules/EquipUtils.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("ChangeEquipView", event); }
}  // namespace

UIChangeEquip* ChangeEquipView::InitUI() { return static_cast<UIChangeEquip*>(Own(UIChangeEquip::CreateInstance())); }

void ChangeEquipView::BeforeData() {
    const std::int32_t id = args().equipRowId;
    _equipPos = static_cast<EQUIP_TYPE>(*args().equipPos);
    _heroId = args().heroRowId;
    // An id of 0 or less, such as the default -1, means that the slot is empty.
    _curEquipData = id > 0 ? EquipUtils::GetEquipById(id) : nullptr;
    // Index 0 is the best candidate, because the list is sorted before it is shown.
    _selectIndex = 0;
    engine::ui::GList* list = ui->equipList;
    list->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        auto* row = dynamic_cast<UIZhuangBeiXiang*>(&item);
        if (!row || index < 0 || index >= static_cast<int>(_equipItemList.size())) return;
        ZhuangBeiXiang::InitWithIndex(*row, _equipItemList[static_cast<size_t>(index)], index, _selectIndex);
    });
    list->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickEquipItem(ctx); });
    ui->wearBtn->onClick.Set([this] { ClickWearBtn(); });
}

// Pairs each piece with a key of quality, level and star, sorts the pairs and moves the pieces
// back. Keys compare from left to right: (3, 10, 1) comes before (3, 9, 5), and both come before
// (2, 99, 5).
void ChangeEquipView::SortCandidates(std::vector<std::shared_ptr<data::EquipItem>>& pieces) {
    // The keys are read once per piece, not once per comparison.
    std::vector<std::pair<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::shared_ptr<data::EquipItem>>> keyed;
    keyed.reserve(pieces.size());
    for (auto& piece : pieces)
        keyed.emplace_back(std::make_tuple(static_cast<std::int32_t>(EquipUtils::EquipQualityStringSwitchEnum(piece->equipId)),
                                           piece->level, piece->star),
                           std::move(piece));
    // The comparison looks at the key alone, and the stable sort keeps equal pieces in the order
    // they came, so they do not swap places between refills.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) pieces[i] = std::move(keyed[i].second);
}

void ChangeEquipView::SetData() {
    const auto& infos = Config::inst().equipInfoHash;
    const auto slot = static_cast<std::int32_t>(_equipPos);
    _equipItemList.clear();
    // A heroId of 0 marks a piece that nobody wears; pieces worn by other heroes are not offered.
    for (const auto& piece : Data::inst().equipItems())
        if (piece->heroId == 0 && infos[piece->equipId].equipType == slot) _equipItemList.push_back(piece);
    SortCandidates(_equipItemList);
    const int count = static_cast<int>(_equipItemList.size());
    // A list that shrank under the selection keeps the last piece selected.
    _selectIndex = std::clamp(_selectIndex, 0, std::max(0, count - 1));

    ui->haveOldEquip->SetSelectedPage(_curEquipData ? "yes" : "no");
    if (_curEquipData) ZhuangBeiXinXi::InitWithId(*ui->oldEquipItem, _curEquipData->id);
    // Comes after the sort and the clamp, because the row renderer reads both the list and the
    // selected index.
    ui->equipList->SetNumItems(count);
    ui->haveEquip->SetSelectedPage(count > 0 ? "yes" : "no");
    // There is no candidate to describe, so the function ends before it would index the empty
    // list.
    if (count == 0) {
        ui->newEquip->SetVisible(false);
        return;
    }
    ZhuangBeiXinXi::InitWithId(*ui->newEquipItem, _equipItemList[static_cast<size_t>(_selectIndex)]->id);
    ui->newEquip->SetVisible(true);
}

void ChangeEquipView::ClickEquipItem(engine::ui::EventContext& ctx) {
    Log("ClickEquipItem");
    const auto* row = dynamic_cast<const UIZhuangBeiXiang*>(ctx.data);
    if (!row) return;
    // The row remembers the index it was drawn with, which is its place in _equipItemList.
    const int index = ZhuangBeiXiang::Of(*row).equipIndex;
    if (index < 0) return;
    _selectIndex = index;
    SetData();
}

void ChangeEquipView::ClickWearBtn() {
    Log("ClickWearBtn");
    // Also covers the empty list, where _selectIndex is 0 and the size is 0.
    if (_selectIndex < 0 || _selectIndex >= static_cast<int>(_equipItemList.size())) return;
    // The id is copied out first, since wearing a piece changes the player's equipment and SetData
    // rebuilds this list from it.
    const std::int32_t pieceId = _equipItemList[static_cast<size_t>(_selectIndex)]->id;
    if (const auto outcome = EquipActions::Wear(_heroId, _equipPos, pieceId); !outcome) {
        // On a refusal the reason is shown and the window stays open for another choice.
        UIManager::inst().Show(outcome.refusal);
        return;
    }
    UIManager::inst().CloseCurrent();
}
