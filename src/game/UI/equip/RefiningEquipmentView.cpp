/*
 * Builds the refining window and creates its two pages as sub-views, which then find their own
 * components inside the window.
 */
#include "game/UI/equip/RefiningEquipmentView.h"

#include "game/UI/equip/EquipLevelUpView.h"
#include "game/UI/equip/EquipStarUpView.h"

UIRefiningEquipment* RefiningEquipmentView::InitUI() {
    return static_cast<UIRefiningEquipment*>(Own(UIRefiningEquipment::CreateInstance()));
}

std::vector<std::unique_ptr<IView>> RefiningEquipmentView::SubViews() {
    std::vector<std::unique_ptr<IView>> pages;
    pages.push_back(std::make_unique<EquipLevelUpView>());
    pages.push_back(std::make_unique<EquipStarUpView>());
    return pages;
}
