#pragma once
// What was bought on this device, newest first, from the purchase service's ledger: when, which
// pack, the price, whether it was credited yet, and the account that bought it.
#include <vector>

#include "engine/purchase/Purchasing.h"
#include "game/UI/main/UIPurchaseHistory.h"
#include "game/view/BaseView.h"

namespace engine::ui {
class GObject;
}

class PurchaseHistoryView : public BaseView<UIPurchaseHistory> {
public:
    const char* ClassName() const override { return "PurchaseHistoryView"; }

    std::vector<engine::purchase::Transaction> _history;  // newest first

protected:
    UIPurchaseHistory* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void HistoryItemRender(int index, engine::ui::GObject& item);
};
