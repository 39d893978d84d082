#pragma once
// Plays the background music (and, were anything to ask, one-shot sounds) from "Music/".
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

class AudioManager : public engine::Component {
public:
    static AudioManager* inst;

    void Start() override;
    void OnDestroy() override;
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);

    engine::AudioSource* musicPlayer() { return _musicPlayer.get(); }

private:
    std::unique_ptr<engine::AudioSource> _musicPlayer;
    std::unique_ptr<engine::AudioSource> _soundPlayer;  // nothing assigns it
};
