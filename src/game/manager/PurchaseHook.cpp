/*
 * Forwards to the purchase manager, whose header callers need not include.
 */
#include "game/manager/PurchaseHook.h"

#include "game/rules/PurchaseManager.h"

void InitPurchases() { PurchaseManager::inst().Init(); }
