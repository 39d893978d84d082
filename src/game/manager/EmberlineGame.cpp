#include "game/manager/EmberlineGame.h"

namespace game {

void EmberlineGame::Boot() {}
void EmberlineGame::Shutdown() {}
void EmberlineGame::RegisterCommands(engine::Driver&) {}

}  // namespace game
