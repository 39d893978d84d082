#pragma once
// The application: window (or none), renderer, store, audio, HTTP, the scene, the UI root,
// the main loop and the automation driver. It knows nothing of the game: the game plugs in
// through GameHooks.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Driver.h"
#include "engine/core/Options.h"
#include "engine/core/Clock.h"

struct SDL_Window;

namespace engine {

class Renderer;
class PrefStore;
class Audio;
class Scene;
namespace ui {
class Root;
}
namespace purchase {
class SandboxStore;
}

class GameHooks {
public:
    virtual ~GameHooks() = default;
    // Builds the game's objects in the scene (the start and every restart).
    virtual void Boot() = 0;
    // Ends the game as the platform would: every singleton of the game goes.
    virtual void Shutdown() = 0;
    // Adds the game's own driver commands.
    virtual void RegisterCommands(Driver&) {}
};

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets everything up; on a broken install prints one clear line and gives false.
    bool Init(const Options& options);
    // Runs until quit; returns the process exit status.
    int Run(GameHooks& game);

    // One frame of `dt` seconds (used by the loop, the driver and benchmarks).
    void Frame(float dt);
    void Restart(GameHooks& game);
    bool Screenshot(const std::string& path, std::string& error);
    // Ends the main loop after this frame (the language window ends the program so).
    void RequestQuit() { quit_ = true; }

    Scene& GetScene() { return *scene_; }
    ui::Root& UiRoot() { return *uiRoot_; }
    Renderer& GetRenderer() { return *renderer_; }
    int FrameCount() const { return frames_; }

    static App* Current();

private:
    void PollEvents();
    void Render();
    void RegisterEngineCommands(GameHooks& game);
    // The sandbox purchase store beside the preference store, and its driver commands.
    bool OpenSandbox(const std::filesystem::path& storePath);
    void RegisterPurchaseCommands(Driver& d);
    void Letterbox(int& x, int& y, int& w, int& h) const;

    Options options_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PrefStore> store_;
    std::unique_ptr<purchase::SandboxStore> sandbox_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ui::Root> uiRoot_;
    std::unique_ptr<Driver> driver_;
    bool quit_ = false;
    bool sdlVideo_ = false;
    int frames_ = 0;
};

}  // namespace engine
