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

    // isRefresh true updates the amount only and leaves the add button as it is.
    void InitWitnItemId(std::int32_t thingId, bool isRefresh);
    void AddDiamond();

    engine::ui::GButton* _addBtn = nullptr;
    engine::ui::GLoader* _itemIcon = nullptr;
    engine::ui::GTextField* _itemNum = nullptr;
    std::int32_t _thingId = 0;
};
