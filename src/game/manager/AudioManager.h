#pragma once
// Plays the background music and the sound effects from "Music/". The effects come from the
// bus (SoundCue, and the outcomes the screens are shown: a battle's summary, an evolve or a
// wake-up) and from every button press; a victory or a defeat ducks the music under
// its stinger for a moment.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

class Params;

class AudioManager : public engine::Component {
public:
    static AudioManager* inst;
    // How long, and how far, the music dips under a stinger.
    static constexpr float kDuckSeconds = 1.8f;
    static constexpr float kDuckGain = 0.35f;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);

    engine::AudioSource* musicPlayer() { return _musicPlayer.get(); }
    // The sounds started since the last call, oldest first (the driver's "dump audio").
    std::vector<std::string> TakeStarted();
    const std::vector<std::string>& Started() const { return _started; }
    bool Ducked() const { return _duckLeft > 0; }

private:
    void OnPlaySound(const Params* p);
    void OnShowSummary(const Params* p);
    void OnShowWakeEffect(const Params* p);
    void Duck();

    std::unique_ptr<engine::AudioSource> _musicPlayer;
    std::unique_ptr<engine::AudioSource> _soundPlayer;
    std::vector<std::string> _started;
    float _duckLeft = 0;
};
