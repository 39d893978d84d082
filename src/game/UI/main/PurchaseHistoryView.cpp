/*
 * Shows the purchase ledger as a list. SetData takes a copy of the transactions and turns it
 * round, then the list calls HistoryItemRender for a row, which reads that copy by index. A row
 * combines three sources: the transaction itself, the shop's current packs and the credit mark in
 * the main store.
 */
#include "game/UI/main/PurchaseHistoryView.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Math.h"
#include "engine/store/PrefStore.h"
#include "game/UI/main/UIGouMaiJiLuXiang.h"
#include "game/UI/summon/SummonHistoryView.h"
#include "game/data/Data.h"
#include "game/rules/PurchaseManager.h"

namespace {
std::string Template(engine::ui::GTextField* field) { return field ? field->Text() : std::string(); }
}  // namespace

UIPurchaseHistory* PurchaseHistoryView::InitUI() {
    return static_cast<UIPurchaseHistory*>(Own(UIPurchaseHistory::CreateInstance()));
}

void PurchaseHistoryView::BeforeData() {
    ui->historyList->SetItemRenderer([this](int index, engine::ui::GObject& item) { HistoryItemRender(index, item); });
}

void PurchaseHistoryView::SetData() {
    _history = PurchaseManager::inst().Transactions();
    // The ledger's order is reversed for display; only the copy changes.
    std::reverse(_history.begin(), _history.end());
    ui->emptyLab->SetVisible(_history.empty());
    // Set last, since the renderer reads _history and the count must match it.
    ui->historyList->SetNumItems(static_cast<int>(_history.size()));
}

void PurchaseHistoryView::HistoryItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIGouMaiJiLuXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(_history.size())) return;
    const engine::purchase::Transaction& tx = _history[static_cast<size_t>(index)];
    PurchaseManager& shop = PurchaseManager::inst();
    const auto pack = shop._shopDict.find(tx.productId);
    // A pack no longer in the shop is still listed, by its product id and without the gem.
    const bool sold = pack != shop._shopDict.end();
    if (row->gem) row->gem->SetVisible(sold);
    if (row->packLab)
        row->packLab->SetText(sold ? "×" + std::to_string(ConvertUtils::GetDictIntNotNull("diamond", pack->second))
                                   : tx.productId);
    // A time of zero or less means the date is unknown.
    if (row->dateLab)
        row->dateLab->SetText(tx.paidAt > 0 ? SummonHistoryView::FormatTime(tx.paidAt) : Template(ui->noDateMsg));
    // The price recorded with the payment wins; today's shop price only fills a gap.
    if (row->priceLab) row->priceLab->SetText(tx.price.empty() ? shop.PriceOf(tx.productId) : tx.price);
    // Credited once the game's mark is on disk, also before the store has heard so.
    const engine::PrefStore& store = engine::MainStore();
    const std::string mark = PurchaseManager::CreditedKey(tx.id);
    const bool credited = tx.finished || store.HasKey(mark);
    if (row->stateLab) {
        // The text says it; the colour only sets a payment still waiting apart at a glance.
        row->stateLab->SetText(Template(credited ? ui->creditedMsg : ui->paidMsg));
        row->stateLab->SetColor(engine::Color::Hex(credited ? 0x2f6a2a : 0x9a5a10));
    }
    // Whose it is: the account credited, else the buyer the store kept.
    std::int32_t account = 0;
    if (store.HasKey(mark)) {
        // The mark's value is the id of the account that was credited.
        account = store.GetInt(mark, 0);
    } else {
        // Text that is not a number leaves account at 0, which the check below shows as "no
        // account"; "42" gives 42.
        std::from_chars(tx.account.data(), tx.account.data() + tx.account.size(), account);
    }
    if (!row->accountLab) return;
    if (account <= 0) {
        row->accountLab->SetText(Template(ui->noAccountMsg));
        return;
    }
    const std::vector<std::string> names = Data::NamesOf(account);
    // An account can have several names, and the first is shown. With none left, the text gives
    // the id instead.
    if (!names.empty()) {
        row->accountLab->SetText(names.front());
    } else {
        row->accountLab->SetText(Template(ui->goneAccountMsg));
        row->accountLab->SetVar("id", std::to_string(account)).FlushVars();
    }
}
