#include "game/UI/screens/Screens.h"

#include "game/UI/UIManager.h"

void RegisterMainViews() {}
