#include "engine/ui/Root.h"

namespace engine::ui {
namespace {
Root* g_main = nullptr;
}

Root::Root() = default;
Root::~Root() {
    if (g_main == this) g_main = nullptr;
}
void Root::HandlePointer(const PointerEvent&) {}
void Root::HandleTextInput(std::string_view) {}
void Root::HandleKey(Key) {}
void Root::Update(float) {}
void Root::Draw(Renderer&) {}
Root* Root::Main() { return g_main; }
void Root::SetMain(Root* r) { g_main = r; }

}  // namespace engine::ui
