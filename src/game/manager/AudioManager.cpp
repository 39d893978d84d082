/*
 * Plays music and one-shot effects through two sources made at start, and lowers the music for a
 * while after a battle's result. Bus messages and button presses end up in the same effect call,
 * which also logs the name for later inspection. A countdown run by the frame update ends the
 * lowering, and destruction undoes the registrations made at start.
 */
#include "game/manager/AudioManager.h"

#include <cstddef>
#include <utility>

#include "engine/ui/GButton.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/base/ParamKeys.h"
#include "game/base/SoundCue.h"
#include "game/view/SoundSettings.h"

// Set by Start and null again after that instance is destroyed, so callers test it first.
AudioManager* AudioManager::inst = nullptr;

namespace {
// Enough for any scenario between two dumps; a game nobody dumps keeps only the latest.
constexpr std::size_t kKeptStarts = 256;
}  // namespace

void AudioManager::Start() {
    inst = this;
    _musicPlayer = std::make_unique<engine::AudioSource>(true);
    _musicPlayer->loop = true;
    _soundPlayer = std::make_unique<engine::AudioSource>(false);
    _soundPlayer->loop = false;
    // The device's own volumes and mute, from the first note on.
    SoundSettings::Apply();
    NotifyCenter& bus = NotifyCenter::GlobalCenter();
    bus.AddObserver(NotifyType::PlaySound, NotifyCallback(this, &AudioManager::OnPlaySound));
    bus.AddObserver(NotifyType::ShowSummary, NotifyCallback(this, &AudioManager::OnShowSummary));
    bus.AddObserver(NotifyType::ShowWakeEffect, NotifyCallback(this, &AudioManager::OnShowWakeEffect));
    // The hook captures nothing and looks up the instance at each press, so it cannot hold on to a
    // destroyed one.
    engine::ui::GButton::SetPressHook([] {
        if (inst) inst->PlaySound(std::string(SoundCue::tap));
    });
}

void AudioManager::Update(float dt) {
    if (_duckLeft <= 0) return;
    _duckLeft -= dt;
    // Runs once, on the frame that crosses zero: with steps of 0.5 s, 1.8 s is used up on the
    // fourth.
    if (_duckLeft <= 0)
        if (engine::Audio* audio = engine::MainAudio()) audio->SetMusicDuck(1.0f);
}

void AudioManager::OnDestroy() {
    NotifyCenter& bus = NotifyCenter::GlobalCenter();
    bus.RemoveObserver(NotifyCallback(this, &AudioManager::OnPlaySound));
    bus.RemoveObserver(NotifyCallback(this, &AudioManager::OnShowSummary));
    bus.RemoveObserver(NotifyCallback(this, &AudioManager::OnShowWakeEffect));
    // If another instance has started since, the hook and the pointer are its own and must stay.
    if (inst == this) {
        engine::ui::GButton::SetPressHook(nullptr);
        inst = nullptr;
    }
    // No update will follow to end the countdown, so full volume is restored here.
    if (_duckLeft > 0)
        if (engine::Audio* audio = engine::MainAudio()) audio->SetMusicDuck(1.0f);
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!_musicPlayer) return;
    if (_musicPlayer->SetClip("Music/" + name)) _musicPlayer->Play();
}

void AudioManager::PlaySound(const std::string& name) {
    if (!_soundPlayer) return;
    // The oldest name makes room, so the log stays within its limit.
    if (_started.size() >= kKeptStarts) _started.erase(_started.begin());
    _started.push_back(name);
    _soundPlayer->PlayOneShot("Music/" + name);
}

std::vector<std::string> AudioManager::TakeStarted() { return std::exchange(_started, {}); }

void AudioManager::Duck() {
    // A second call restarts the full time rather than adding to what is left.
    _duckLeft = kDuckSeconds;
    if (engine::Audio* audio = engine::MainAudio()) audio->SetMusicDuck(kDuckGain);
}

void AudioManager::OnPlaySound(const Params* p) {
    if (p) PlaySound(p->GetString("sound"));
}

void AudioManager::OnShowSummary(const Params* p) {
    // Missing parameters count as a defeat.
    const bool isWin = p && p->GetBool(ParamKey::isWin);
    PlaySound(std::string(isWin ? SoundCue::victory : SoundCue::defeat));
    Duck();
}

void AudioManager::OnShowWakeEffect(const Params* p) {
    const bool isWakeUp = p && p->GetBool(ParamKey::isWakeUp);
    PlaySound(std::string(isWakeUp ? SoundCue::wake : SoundCue::evolve));
}
