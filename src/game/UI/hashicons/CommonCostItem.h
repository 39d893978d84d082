#pragma once
// The cost label "通用消耗道具" of the package "hashicons": an item's picture and an amount.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"

class CommonCostItem : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "通用消耗道具";
    static std::unique_ptr<CommonCostItem> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<CommonCostItem>(kPackage, kComponent);
    }

    void InitCostItem(std::string_view costId, std::int32_t costNum);
    // The amount in red (the player cannot pay it) or in the package's own colour.
    void ShowShort(bool short_);
    bool Short() const { return short_; }

private:
    std::optional<engine::Color> normal_;
    bool short_ = false;
};
