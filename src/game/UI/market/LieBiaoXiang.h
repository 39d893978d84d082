#pragma once
// What a market slot does: the generated component class only binds the children, so the slot's
// position in the market list is kept in the item's user data.
#include <functional>

class UILieBiaoXiang;

class LieBiaoXiang {
public:
    int _index = -1;

    // Shows the index-th market record: the good, its lot, its price and currency, and the sold
    // page (a sold good's icon on the white page, its buy button hidden). `buy` runs on the buy
    // button with the index. The button is grey and the price red when the player cannot pay.
    static void InitWithIndex(UILieBiaoXiang& item, int index, const std::function<void(int)>& buy);
    // The index a slot shows; -1 for a slot never filled.
    static int IndexOf(const UILieBiaoXiang& item);
};
