#include "game/manager/AudioManager.h"

AudioManager* AudioManager::inst = nullptr;

void AudioManager::Start() {
    inst = this;
    _musicPlayer = std::make_unique<engine::AudioSource>(true);
    _musicPlayer->loop = true;
}

void AudioManager::OnDestroy() {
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
