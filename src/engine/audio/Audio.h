#pragma once
// Music and sound on SDL2_mixer. Without an audio device (or headless) everything is silent:
// calls succeed and play nothing.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class Audio {
public:
    // Opens the audio device unless `silent`, when it is first used (a start need not wait for
    // it); a device that cannot be opened gives silence.
    explicit Audio(bool silent) : wanted_(!silent) {}
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Silent() const {
        Open();
        return silent_;
    }
    // Holds the music and every sound where they are (the window went to the background) and
    // lets them go on again.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Volumes from 0 to 100; muted silences music and sounds alike. What the mixer is given
    // (0 to 128) is kept even without a device, so a headless run can tell what would be heard.
    void SetVolumes(int music, int sound, bool muted);
    int MusicDeviceVolume() const { return musicDevice_; }
    // The music's share of its volume while a stinger plays over it (1 when not ducked); the
    // player's volume stays what it is.
    void SetMusicDuck(float gain);
    float MusicDuck() const { return duck_; }
    int SoundDeviceVolume() const { return soundDevice_; }
    // What the open device plays at, asked of the mixer itself (0 when silent).
    int HeardMusicVolume() const;
    int HeardSoundVolume() const;

private:
    void Open() const;
    void ApplyVolumes() const;
    bool wanted_ = false;
    mutable bool opened_ = false;
    mutable bool silent_ = true;
    bool paused_ = false;
    int musicDevice_ = 128;
    int soundDevice_ = 128;
    float duck_ = 1.0f;
};

// One playing voice: the music source loops one clip; the sound source plays one-shots.
class AudioSource {
public:
    explicit AudioSource(bool music) : music_(music) {}
    ~AudioSource();
    // Loads the audio resource at a logical path ("Music/bgm_main"); false when missing.
    bool SetClip(const std::string& logicalPath);
    void Play();
    void PlayOneShot(const std::string& logicalPath);
    void Stop();
    bool loop = true;
    // True from Play until Stop, or until a clip that does not loop has ended. Silent audio
    // plays for ever: there is nothing to end it.
    bool IsPlaying() const;
    const std::string& ClipPath() const { return clipPath_; }

private:
    bool music_;
    bool playing_ = false;
    int channel_ = -1;  // sound source: the mixer channel of the last Play
    std::string clipPath_;
    std::shared_ptr<void> clip_;
    std::map<std::string, std::shared_ptr<void>> shots_;  // one-shot clips, kept while they may play
};

Audio* MainAudio();
void SetMainAudio(Audio* audio);

}  // namespace engine
