#pragma once
// The application: window (or none), renderer, store, audio, HTTP, the scene, the UI root,
// the main loop and the automation driver. It knows nothing of the game: the game plugs in
// through GameHooks.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Driver.h"
#include "engine/app/ShownFrame.h"
#include "engine/core/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"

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
    // What the first screen needs and nothing else touches yet (tables, UI packages): each
    // task runs on a worker of its own while the store opens and the window comes up, and all
    // are done before any renderer is set and before Boot. A task may read resources and log;
    // it must not touch the store, and no two tasks may share anything.
    virtual std::vector<std::function<void()>> Prepare() { return {}; }
};

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets everything up; on a broken install prints one clear line and gives false. With a
    // game, its Prepare runs on workers meanwhile, and a window opens only when the first frame
    // is drawn (a display that cannot be opened then ends Run with status 1).
    bool Init(const Options& options, GameHooks* game = nullptr);
    // Runs until quit; returns the process exit status. It is Start, then Pump until quit with
    // the frame's wall time (or the driver's), then Finish.
    int Run(GameHooks& game);
    void Start(GameHooks& game);
    // One turn of the loop: every pending window event (SDL's queue), then one frame.
    void Pump(float dt);
    int Finish(GameHooks& game);

    // One frame of `dt` seconds (used by the loop, the driver and benchmarks).
    void Frame(float dt);
    // A key going down, from the window or the driver: text inputs first; Escape that no input
    // takes, and the phone's back key, are the back action (Key::Back this frame); F11 toggles
    // full screen.
    void KeyDown(Key key, bool repeat = false);
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window lost the focus or was minimised: music paused, a few frames a second.
    bool Background() const { return !focused_ || minimized_; }
    // How long one turn of the played loop takes at most.
    float FrameBudget() const;
    // Only scenery moved in the last frame (no UI animation but endless loops, no input for a
    // moment): a window then draws at a calmer rate.
    bool Calm() const { return calm_; }
    void Restart(GameHooks& game);
    bool Screenshot(const std::string& path, std::string& error);
    // Ends the main loop after this frame (the language window ends the program so).
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // Puts the backup `file` in place of the store as the game ends, once nothing of this run
    // writes the store any more (the settings window's restore); Finish says in one line what
    // was done, and a refusal ends the program with status 1.
    void RestoreAtExit(std::filesystem::path file) { restoreAtExit_ = std::move(file); }

    Scene& GetScene() { return *scene_; }
    ui::Root& UiRoot() { return *uiRoot_; }
    Renderer& GetRenderer() { return *renderer_; }
    int FrameCount() const { return frames_; }
    // Frames that reached the screen: a window draws only a frame that differs from the last.
    int DrawnFrames() const { return drawn_; }

    static App* Current();

private:
    // The UI's own size, letterboxed into whatever the window is.
    static constexpr float kDesignW = 720.0f, kDesignH = 1280.0f;

    void PollEvents();
    void Render();
    void Render(Renderer& r);
    void RegisterEngineCommands(GameHooks& game);
    DriverReply KeyCommand(const DriverCommand& c);
    DriverReply ScreenshotCommand(const DriverCommand& c);
    // The sandbox purchase store beside the preference store, and its driver commands.
    bool OpenSandbox(const std::filesystem::path& storePath);
    void RegisterPurchaseCommands(Driver& d);
    DriverReply QueuePurchaseAnswers(const DriverCommand& c);
    DriverReply DumpPurchases() const;
    void Letterbox(int& x, int& y, int& w, int& h) const;
    Vec2 ToDesign(float windowX, float windowY) const;
    int FingerTouch(int64_t device, int64_t finger, bool down);
    void HandleWindowEvent(const void* sdlEvent);
    void SetBackground();
    bool OpenWindow(bool scripted);
    // The window Init left for the first frame's drawing; false (and the loop ends with a
    // failure) when it cannot be opened, as Init would have said.
    bool OpenPendingWindow();
    void RememberWindow();
    void SaveWindow();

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
    std::filesystem::path restoreAtExit_;
    bool sdlVideo_ = false;
    bool sdlEvents_ = false;
    std::string glVersion_;
    bool focused_ = true, minimized_ = false, pausedAudio_ = false;
    Vec2 mouse_{};
    std::map<std::pair<int64_t, int64_t>, int> fingers_;  // (device, finger) -> touch id
    bool rememberWindow_ = false;
    int placeX_ = 0, placeY_ = 0, placeW_ = 0, placeH_ = 0;  // the last windowed geometry
    int rememberHold_ = 0;  // frames to wait after a full-screen switch
    int frames_ = 0, drawn_ = 0;
    ShownFrame shown_;
    float sinceInput_ = 0;    // seconds since the last input
    bool calm_ = false;
    bool windowPending_ = false, windowFailed_ = false;
    std::thread preload_;  // loads the GL driver while the store and the video system start
    std::vector<std::thread> prepare_;  // the fonts' configuration and the game's Prepare, meanwhile
    void JoinPrepare();
};

}  // namespace engine
