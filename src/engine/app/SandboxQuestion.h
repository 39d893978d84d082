#pragma once
// What a desktop build asks its person before a sandbox purchase, in the game's language (the
// loaded string source, English when it has no such texts), with punctuation the game's fonts
// draw.
#include <string>

#include "engine/purchase/Purchasing.h"

namespace engine {

struct SandboxQuestion {
    std::string title, message, pay, cancel, decline;
};

SandboxQuestion SandboxQuestionFor(const purchase::Product& product);

}  // namespace engine
