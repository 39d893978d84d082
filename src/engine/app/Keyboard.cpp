/*
 * Remembers which keys went down this frame, one bit each, until EndFrame clears them.
 */
#include "engine/app/Keyboard.h"

#include <bitset>

namespace engine::Keyboard {
namespace {
// Key values must stay below 64, or set and test throw.
std::bitset<64> g_down;
}
bool WentDown(Key k) { return g_down.test(static_cast<size_t>(k)); }
void Press(Key k) { g_down.set(static_cast<size_t>(k)); }
void EndFrame() { g_down.reset(); }
}  // namespace engine::Keyboard
