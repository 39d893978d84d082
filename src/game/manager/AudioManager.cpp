/*
 * Owns the looping music player and offers itself through `inst` from Start until OnDestroy; music
 * asked for before Start is dropped.
 */
#include "game/manager/AudioManager.h"

#include "game/view/SoundSettings.h"

AudioManager* AudioManager::inst = nullptr;

void AudioManager::Start() {
    inst = this;
    _musicPlayer = std::make_unique<engine::AudioSource>(true);
    _musicPlayer->loop = true;
    // The device's own volumes and mute, from the first note on.
    SoundSettings::Apply();
}

void AudioManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an older one leaves its
    // successor reachable.
    if (inst == this) inst = nullptr;
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!_musicPlayer) return;
    if (_musicPlayer->SetClip("Music/" + name)) _musicPlayer->Play();
}

void AudioManager::PlaySound(const std::string& name) {
    if (!_soundPlayer) return;
    _soundPlayer->PlayOneShot("Music/" + name);
}
