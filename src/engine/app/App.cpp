// The application's life: the one that runs, and what it lets go of at its end.
#include "engine/app/App.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace {
// Tracks the most recently constructed App and takes an App down in dependency order: worker
// threads, the driver, UI and scene, then textures, renderer and audio, with the GL context,
// window and SDL after them.
App* g_current = nullptr;
}  // namespace

App::App() { g_current = this; }

App::~App() {
    // Destroying a std::thread that is still joinable ends the process.
    if (preload_.joinable()) preload_.join();
    JoinPrepare();
    driver_.reset();
    uiRoot_.reset();
    scene_.reset();
    Textures::Clear();
    ui::TextureCache::Main().ExpectDrawing(false);
    SetMainRenderer(nullptr);
    renderer_.reset();
    SetMainAudio(nullptr);
    audio_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_ || sdlEvents_) SDL_Quit();
    // The global is cleared only while it points at this App's store, which dies with the members
    // after this body.
    if (HasMainStore() && &MainStore() == store_.get()) SetMainStore(nullptr);
    if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

}  // namespace engine
