/*
 * Looks up how much of an item the player owns and shows it, with an optional rolling count for
 * gains. InitWitnItemId binds the children, writes the true amount and decides whether a roll
 * starts, stops or runs on; CountUp then moves the overlay from _countFrom to _countTo.
 * _countStart doubles as the running flag, and _shown keeps the last amount for the next
 * comparison.
 */
#include "game/UI/hashicons/CommonItemShow.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

void CommonItemShow::InitWitnItemId(std::int32_t thingId, bool isRefresh) {
    _thingId = thingId;
    _addBtn = GetChild<engine::ui::GButton>("addBtn");
    _itemIcon = GetChild<engine::ui::GLoader>("itemIcon");
    _itemNum = GetChild<engine::ui::GTextField>("itemNum");
    _itemNumRoll = GetChild<engine::ui::GTextField>("itemNumRoll");
    const std::string id = std::to_string(thingId);
    // Diamonds and gold live on the user record, not in an item stack.
    std::int32_t amount = 0;
    if (thingId == GameUtils::DIAMOND) {
        amount = Data::inst().user().diamond;
    } else if (thingId == GameUtils::GOLD) {
        amount = Data::inst().user().money;
    } else if (const data::UserThingItem* stack = GameUtils::GetUserThingItem(id)) {
        amount = stack->number;
    }
    if (_itemNum) _itemNum->SetText(GameUtils::GetWithCount(amount));
    // The first fill does not roll, since _shown is then just its initial 0 and not an amount the
    // player saw.
    if (countUp && isRefresh && _shownOnce && amount > _shown && _itemNumRoll) {
        // A gain rolls up from what the player saw (or from where a running roll stands).
        _countFrom = Counting() ? _countFrom + (_countTo - _countFrom) / 2 : _shown;
        _countTo = amount;
        _countStart = engine::MainClock().Monotonic();
        ShowRolling(true);
        // Fills the overlay at once, so it does not show the last roll's text until the next
        // frame.
        CountUp();
    } else if (!isRefresh || amount < _shown) {
        // A loss (a price paid) shows at once.
        _countStart = -1;
        ShowRolling(false);
    }
    _shown = amount;
    _shownOnce = true;
    if (_itemIcon) _itemIcon->SetURL("Icons/Things/" + id);
    if (isRefresh || !_addBtn) return;
    if (thingId == GameUtils::DIAMOND) {
        _addBtn->SetVisible(true);
        _addBtn->onClick.Set([this] { AddDiamond(); });
    } else {
        _addBtn->SetVisible(false);
    }
}

void CommonItemShow::ShowRolling(bool rolling) {
    if (_itemNumRoll) _itemNumRoll->SetVisible(rolling);
    // Alpha hides the true amount under the overlay and leaves its visible flag alone.
    if (_itemNum) _itemNum->SetAlpha(rolling ? 0.0f : 1.0f);
}

void CommonItemShow::CountUp() {
    if (_countStart < 0) return;
    const double t = (engine::MainClock().Monotonic() - _countStart) / kCountUpSeconds;
    if (t >= 1) {
        _countStart = -1;
        ShowRolling(false);
        return;
    }
    // Halfway, t = 0.5 gives 0.75, so a roll from 100 to 200 already shows 175.
    const double eased = 1 - (1 - t) * (1 - t);  // quick at first, settling on the amount
    const auto now = _countFrom + static_cast<std::int64_t>(static_cast<double>(_countTo - _countFrom) * eased);
    if (_itemNumRoll) _itemNumRoll->SetText(GameUtils::GetWithCount(static_cast<std::int32_t>(now)));
}

void CommonItemShow::AddDiamond() { UIManager::inst().OpenFull("ShopView"); }
