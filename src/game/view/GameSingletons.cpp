/*
 * The view manager is reset before the data registry and the bus, because a view's Dispose calls
 * both of them to remove its observers.
 */
#include "game/view/GameSingletons.h"

#include "game/view/ColorSetting.h"
#include "game/view/UIManager.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/rules/ActionEvents.h"

void ResetGameSingletons() {
    UIManager::Reset();
    ColorSetting::Reset();
    LogManager::Reset();
    Data::Reset();
    DataNotification::Reset();
    Config::Reset();
    NotifyCenter::Reset();
    ActionEvents::Clear();
}
