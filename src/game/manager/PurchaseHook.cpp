#include "game/manager/PurchaseHook.h"

// The shop's purchase service is not part of this build yet; the main panel calls this at the
// moment the service is to be initialised.
void InitPurchases() {}
