#pragma once
// The currency bar "通用道具数量显示" of the package "hashicons": an item's picture, how many the
// player owns, and for diamonds a button to the shop.
#include <cstdint>
#include <memory>

#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {
class GButton;
class GLoader;
class GTextField;
}  // namespace engine::ui

class CommonItemShow : public engine::ui::GComponent {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "通用道具数量显示";
    static std::unique_ptr<CommonItemShow> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<CommonItemShow>(kPackage, kComponent);
    }

    // isRefresh true updates the amount only and leaves the add button as it is. The amount's
    // text always holds the true amount; with countUp on, a gain is shown rolling up from the
    // old amount on an overlay (itemNumRoll) for kCountUpSeconds, driven by CountUp.
    void InitWitnItemId(std::int32_t thingId, bool isRefresh);
    void AddDiamond();
    // Moves a running roll on; the owning view calls it every frame.
    void CountUp();
    bool Counting() const { return _countStart >= 0; }

    static constexpr double kCountUpSeconds = 0.6;
    bool countUp = false;

    engine::ui::GButton* _addBtn = nullptr;
    engine::ui::GLoader* _itemIcon = nullptr;
    engine::ui::GTextField* _itemNum = nullptr;
    engine::ui::GTextField* _itemNumRoll = nullptr;
    std::int32_t _thingId = 0;

private:
    void ShowRolling(bool rolling);

    bool _shownOnce = false;
    std::int64_t _shown = 0;  // the amount last set
    std::int64_t _countFrom = 0, _countTo = 0;
    double _countStart = -1;  // clock time the roll began, -1 when none runs
};
