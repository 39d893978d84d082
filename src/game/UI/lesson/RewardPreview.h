#pragma once
// The item of the detail screen's reward preview (component "奖励预览"): it keeps the thing id
// it shows, and a tap on it opens the item's detail window.
#include <string>

class UIJiangLiYuLan;

class RewardPreview {
public:
    // Shows the thing as an icon of its own kind, without an amount, and keeps its id.
    static void InitWithId(UIJiangLiYuLan& item, const std::string& thingId);
    static void ShowDetail(const UIJiangLiYuLan& item);
    // The id the item shows; empty before InitWithId.
    static std::string ThingId(const UIJiangLiYuLan& item);
};
