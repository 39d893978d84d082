#pragma once
// The game as the application sees it: builds the scene's objects at start and at every
// restart, and resets every singleton of the game when the platform ends it.
#include "engine/app/App.h"

namespace engine {
class GameObject;
}

namespace game {

class EmberlineGame : public engine::GameHooks {
public:
    void Boot() override;
    void Shutdown() override;
    void RegisterCommands(engine::Driver& d) override;
    std::vector<std::function<void()>> Prepare() override;

    // Drops every process-wide singleton of the game, so the next use makes it anew.
    static void ResetSingletons();

private:
    engine::GameObject* root_ = nullptr;
};

}  // namespace game
