/*
 * Gives UIManager a factory for each shared view, keyed by class name. Each call of a factory
 * builds a new instance and hands its ownership to the caller through a unique_ptr.
 */
#include "game/UI/screens/Screens.h"

#include <memory>

#include "game/view/UIManager.h"
#include "game/UI/common/CommonBayWindowTipsView.h"
#include "game/UI/common/ConfirmView.h"
#include "game/UI/common/GetThingView.h"
#include "game/UI/common/LoadingPanel.h"

void RegisterCommonViews() {
    UIManager::RegisterView("ConfirmView", [] { return std::make_unique<ConfirmView>(); });
    UIManager::RegisterView("CommonBayWindowTipsView", [] { return std::make_unique<CommonBayWindowTipsView>(); });
    UIManager::RegisterView("GetThingView", [] { return std::make_unique<GetThingView>(); });
    UIManager::RegisterView("LoadingPanel", [] { return std::make_unique<LoadingPanel>(); });
}
