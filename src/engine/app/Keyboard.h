#pragma once
// Key-down tests for the current frame ("did F2 go down in this frame").
#include "engine/core/Input.h"

namespace engine::Keyboard {
bool WentDown(Key k);
void Press(Key k);     // the main loop (or the driver) reports a key going down
void EndFrame();       // forget this frame's presses
}  // namespace engine::Keyboard
