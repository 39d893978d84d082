#pragma once
// The game as the application sees it: builds the scene's objects at start and at every
// restart, and resets every singleton of the game when the platform ends it.
#include "engine/app/App.h"

namespace game {

class EmberlineGame : public engine::GameHooks {
public:
    void Boot() override;
    void Shutdown() override;
    void RegisterCommands(engine::Driver& d) override;
};

}  // namespace game
