#pragma once
// Music and sound on SDL2_mixer. Without an audio device (or headless) everything is silent:
// calls succeed and play nothing.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class Audio {
public:
    // Opens the audio device unless `silent`; a device that cannot be opened gives silence.
    explicit Audio(bool silent);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Silent() const { return silent_; }

private:
    bool silent_ = true;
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
    bool IsPlaying() const { return playing_; }
    const std::string& ClipPath() const { return clipPath_; }

private:
    bool music_;
    bool playing_ = false;
    std::string clipPath_;
    std::shared_ptr<void> clip_;
};

Audio* MainAudio();
void SetMainAudio(Audio* audio);

}  // namespace engine
