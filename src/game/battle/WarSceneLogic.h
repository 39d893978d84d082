#pragma once
// The battle scene's controller. The start-up object sets which battle it is before the
// scene's first frame.
#include <string>

#include "engine/scene/GameObject.h"

class WarSceneLogic : public engine::Component {
public:
    std::string battleId;
    int battleType = 0;
};
