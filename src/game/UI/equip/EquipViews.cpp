/*
 * Registers a factory for each equipment window under its name; OpenWindow is called with the same
 * names, so both must match. The refining pages are created by their window instead.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/equip/EquipDetailView.h"
#include "game/UI/equip/RefiningEquipmentView.h"

void RegisterEquipViews() {
    UIManager::RegisterView("EquipDetailView", [] { return std::make_unique<EquipDetailView>(); });
    UIManager::RegisterView("ChangeEquipView", [] { return std::make_unique<ChangeEquipView>(); });
    UIManager::RegisterView("RefiningEquipmentView", [] { return std::make_unique<RefiningEquipmentView>(); });
}
