#pragma once
// The templates of the two animated scenes, as the start-up object creates them.
#include <memory>

#include "engine/scene/GameObject.h"

// "WarScene": the battle scene's controller with its fighters' shadow.
std::unique_ptr<engine::GameObject> MakeWarScene();
// "HangScene": the idle scene's controller, its shadow and its speed lines.
std::unique_ptr<engine::GameObject> MakeHangScene();
