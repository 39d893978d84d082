#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
Audio* g_main = nullptr;
// SDL_mixer has one music stream; this is the clip a source last started on it.
const void* g_music = nullptr;

bool Audible() { return g_main && !g_main->Silent(); }

std::shared_ptr<void> LoadMusic(const std::string& file) {
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    if (!m) return nullptr;
    return std::shared_ptr<void>(m, [](void* p) { Mix_FreeMusic(static_cast<Mix_Music*>(p)); });
}

std::shared_ptr<void> LoadSound(const std::string& file) {
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) return nullptr;
    return std::shared_ptr<void>(c, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
}

std::optional<std::string> Find(const std::string& logicalPath) {
    auto file = MainResources().Resolve(logicalPath, Resources::AudioExtensions());
    if (!file) {
        log::Warn("missing audio clip " + logicalPath);
        return std::nullopt;
    }
    return file->string();
}
}  // namespace

Audio::Audio(bool silent) {
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn(std::string("no audio device, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder, so a missing one only loses OGG
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0) {
        log::Warn(std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    silent_ = false;
}

Audio::~Audio() {
    if (g_main == this) g_main = nullptr;
    if (silent_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    g_music = nullptr;
    // No Mix_Quit: sources may still hold clips, and freeing them needs the decoders loaded.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (silent_) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void Audio::SetVolumes(int music, int sound, bool muted) {
    auto device = [muted](int v) { return muted ? 0 : (std::clamp(v, 0, 100) * MIX_MAX_VOLUME + 50) / 100; };
    musicDevice_ = device(music);
    soundDevice_ = device(sound);
    if (silent_) return;
    Mix_VolumeMusic(musicDevice_);
    Mix_Volume(-1, soundDevice_);
}

AudioSource::~AudioSource() { Stop(); }

bool AudioSource::SetClip(const std::string& logicalPath) {
    Stop();
    clip_.reset();
    clipPath_.clear();
    auto file = Find(logicalPath);
    if (!file) return false;
    if (Audible()) {
        clip_ = music_ ? LoadMusic(*file) : LoadSound(*file);
        if (!clip_) {
            log::Warn("cannot read audio clip " + *file + ": " + Mix_GetError());
            return false;
        }
    }
    clipPath_ = logicalPath;
    return true;
}

void AudioSource::Play() {
    if (clipPath_.empty()) return;
    Stop();
    playing_ = true;
    if (!Audible() || !clip_) return;
    if (music_) {
        if (Mix_PlayMusic(static_cast<Mix_Music*>(clip_.get()), loop ? -1 : 0) != 0) {
            log::Warn("cannot play " + clipPath_ + ": " + Mix_GetError());
            playing_ = false;
            return;
        }
        g_music = clip_.get();
    } else {
        channel_ = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip_.get()), loop ? -1 : 0);
        playing_ = channel_ >= 0;
    }
}

void AudioSource::PlayOneShot(const std::string& logicalPath) {
    auto& shot = shots_[logicalPath];
    if (!shot) {
        auto file = Find(logicalPath);
        if (!file || !Audible()) {
            shots_.erase(logicalPath);
            return;
        }
        shot = LoadSound(*file);
        if (!shot) {
            log::Warn("cannot read audio clip " + *file + ": " + Mix_GetError());
            shots_.erase(logicalPath);
            return;
        }
    }
    if (Audible()) Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(shot.get()), 0);
}

void AudioSource::Stop() {
    if (playing_ && Audible() && clip_) {
        if (music_) {
            if (g_music == clip_.get()) {
                Mix_HaltMusic();
                g_music = nullptr;
            }
        } else if (channel_ >= 0 && Mix_GetChunk(channel_) == clip_.get()) {
            Mix_HaltChannel(channel_);
        }
    }
    playing_ = false;
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (!Audible() || !clip_) return true;
    if (music_) return g_music == clip_.get() && Mix_PlayingMusic();
    return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == clip_.get();
}

Audio* MainAudio() { return g_main; }
void SetMainAudio(Audio* audio) { g_main = audio; }

}  // namespace engine
