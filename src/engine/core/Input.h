#pragma once
// Pointer and key events as the main loop hands them on. Pointer positions are in design
// pixels (720 x 1280, y down), already mapped through the letterbox.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel };
    Type type = Type::Down;
    Vec2 pos{};
    float wheel = 0;  // lines, positive = away from the user
    int id = 0;       // the touch: 0 is the mouse (press, moves, release), fingers count from 1
};

// Keys the game and the text inputs care about, independent of SDL. Back is the going-back
// action: the phone's back key, and Escape on a desktop when no text input takes it.
enum class Key { Unknown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Escape, Enter,
                 Backspace, Delete, Left, Right, Home, End, Tab, Space, Back };

Key KeyFromName(const std::string& name);
const char* KeyName(Key k);

}  // namespace engine
