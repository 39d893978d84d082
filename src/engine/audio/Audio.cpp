/*
 * Plays music and sound through SDL_mixer functions looked up at run time. The first question
 * whether audio is silent opens the device; until that succeeds the silent flag stays set and
 * playback does only its bookkeeping. Sources reach the device through the main Audio pointer, so
 * it has to be set before they can be heard. Music shares a single stream, whose holder is
 * remembered here, while sounds take mixer channels that may pass to another source, so a source
 * checks that its clip is still the one there.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// SDL_mixer and its decoders (a synthesiser, trackers, codecs: a dozen libraries) are opened
// with the audio device, not at start: a silent run never needs them.
// Every mixer function the game calls, declared once and looked up once.
#define EMBER_MIX_FUNCTIONS(X)                                                                          \
    X(LoadMUS) X(FreeMusic) X(LoadWAV) X(FreeChunk) X(Init) X(OpenAudio) X(HaltMusic) X(HaltChannel)     \
    X(CloseAudio) X(PauseMusic) X(Pause) X(ResumeMusic) X(Resume) X(PlayMusic) X(PlayChannel) X(GetChunk) \
    X(PlayingMusic) X(Playing) X(VolumeMusic) X(Volume)
struct MixApi {
    bool ok = false;
// decltype takes the type from SDL_mixer's own declaration without calling the function, so this
// use needs no link to the library.
#define EMBER_MIX_FN(name) decltype(&::Mix_##name) name = nullptr;
    EMBER_MIX_FUNCTIONS(EMBER_MIX_FN)
#undef EMBER_MIX_FN
};

const MixApi& Mix() {
    // The lambda runs once, on the first call; a failed lookup is kept too and not tried again.
    static const MixApi api = [] {
        MixApi a;
        void* lib = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
            if ((lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) return a;
        // One absent symbol leaves ok false, and audio stays silent rather than calling through a
        // null pointer.
        bool all = true;
        auto get = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, symbol));
            all = all && fn;
        };
#define EMBER_MIX_GET(name) get(a.name, "Mix_" #name);
        EMBER_MIX_FUNCTIONS(EMBER_MIX_GET)
#undef EMBER_MIX_GET
        // Kept open for the rest of the run: clips may be freed as late as exit.
        a.ok = all;
        return a;
    }();
    return api;
}

Audio* g_main = nullptr;
// SDL_mixer has one music stream; this is the clip a source last started on it.
const void* g_music = nullptr;

bool Audible() { return g_main && !g_main->Silent(); }

// Returned as shared_ptr<void> so that music and sounds fit the same field; the deleter remembers
// which free function belongs to the clip.
std::shared_ptr<void> LoadMusic(const std::string& file) {
    Mix_Music* m = Mix().LoadMUS(file.c_str());
    if (!m) return nullptr;
    return std::shared_ptr<void>(m, [](void* p) { Mix().FreeMusic(static_cast<Mix_Music*>(p)); });
}

std::shared_ptr<void> LoadSound(const std::string& file) {
    Mix_Chunk* c = Mix().LoadWAV(file.c_str());
    if (!c) return nullptr;
    return std::shared_ptr<void>(c, [](void* p) { Mix().FreeChunk(static_cast<Mix_Chunk*>(p)); });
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

void Audio::Open() const {
    if (opened_) return;
    // Set before the attempt, so a failure is final for this object and later calls return at
    // once.
    opened_ = true;
    if (!wanted_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn(std::string("no audio device, playing silently: ") + SDL_GetError());
        return;
    }
    if (!Mix().ok) {
        log::Warn("cannot open SDL_mixer (libSDL2_mixer-2.0.so.0), playing silently");
        return;
    }
    Mix().Init(MIX_INIT_OGG);  // WAV needs no decoder, so a missing one only loses OGG
    if (Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0) {
        log::Warn(std::string("cannot open the audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Has to come before ApplyVolumes, which does nothing while silent_ is true.
    silent_ = false;
    ApplyVolumes();
    // A pause asked for before the device opened was only noted, so it is applied now.
    if (paused_) {
        Mix().PauseMusic();
        Mix().Pause(-1);
    }
}

Audio::~Audio() {
    if (g_main == this) g_main = nullptr;
    // Reads the field rather than Silent(), which would open a device just to close it.
    if (silent_) return;
    Mix().HaltMusic();
    Mix().HaltChannel(-1);
    g_music = nullptr;
    // No Mix_Quit: sources may still hold clips, and freeing them needs the decoders loaded.
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!opened_ || silent_) return;
    if (paused) {
        Mix().PauseMusic();
        Mix().Pause(-1);
    } else {
        Mix().ResumeMusic();
        Mix().Resume(-1);
    }
}

void Audio::SetVolumes(int music, int sound, bool muted) {
    // Scales 0..100 to 0..128, rounded to the nearest: 50 gives (6400 + 50) / 100 = 64, and 1
    // gives 178 / 100 = 1.
    auto device = [muted](int v) { return muted ? 0 : (std::clamp(v, 0, 100) * MIX_MAX_VOLUME + 50) / 100; };
    musicDevice_ = device(music);
    soundDevice_ = device(sound);
    // A device not opened yet takes them when it opens: setting them must not open it.
    if (opened_) ApplyVolumes();
}

void Audio::SetMusicDuck(float gain) {
    duck_ = std::clamp(gain, 0.0f, 1.0f);
    if (opened_) ApplyVolumes();
}

void Audio::ApplyVolumes() const {
    if (silent_) return;
    // Adding 0.5 rounds to the nearest: 128 at a gain of 0.3 is 38.4, then 38.9, cut to 38.
    Mix().VolumeMusic(static_cast<int>(static_cast<float>(musicDevice_) * duck_ + 0.5f));
    Mix().Volume(-1, soundDevice_);
}

int Audio::HeardMusicVolume() const { return Silent() ? 0 : Mix().VolumeMusic(-1); }
// A volume of -1 asks without changing anything; channel 0 can speak for the others because
// ApplyVolumes sets them alike.
int Audio::HeardSoundVolume() const { return Silent() ? 0 : Mix().Volume(0, -1); }

AudioSource::~AudioSource() { Stop(); }

bool AudioSource::SetClip(const std::string& logicalPath) {
    // Stop compares the mixer's clip with clip_, so it must run before clip_ is dropped.
    Stop();
    clip_.reset();
    clipPath_.clear();
    auto file = Find(logicalPath);
    if (!file) return false;
    // When silent the file is looked up but not read: the path alone lets Play mark the source as
    // playing.
    if (Audible()) {
        clip_ = music_ ? LoadMusic(*file) : LoadSound(*file);
        if (!clip_) {
            log::Warn("cannot read audio clip " + *file + ": " + SDL_GetError());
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
        if (Mix().PlayMusic(static_cast<Mix_Music*>(clip_.get()), loop ? -1 : 0) != 0) {
            log::Warn("cannot play " + clipPath_ + ": " + SDL_GetError());
            playing_ = false;
            return;
        }
        g_music = clip_.get();
    } else {
        // Channel -1 asks for a free one; with none free the result is -1 and the source counts as
        // not playing.
        channel_ = Mix().PlayChannel(-1, static_cast<Mix_Chunk*>(clip_.get()), loop ? -1 : 0);
        playing_ = channel_ >= 0;
    }
}

void AudioSource::PlayOneShot(const std::string& logicalPath) {
    // operator[] adds an empty entry for a new path, so the failing branches below erase it again.
    auto& shot = shots_[logicalPath];
    if (!shot) {
        auto file = Find(logicalPath);
        if (!file || !Audible()) {
            shots_.erase(logicalPath);
            return;
        }
        shot = LoadSound(*file);
        if (!shot) {
            log::Warn("cannot read audio clip " + *file + ": " + SDL_GetError());
            shots_.erase(logicalPath);
            return;
        }
    }
    if (Audible()) Mix().PlayChannel(-1, static_cast<Mix_Chunk*>(shot.get()), 0);
}

void AudioSource::Stop() {
    // Another source may have taken the stream or the channel since, and its sound must not be cut
    // off.
    if (playing_ && Audible() && clip_) {
        if (music_) {
            if (g_music == clip_.get()) {
                Mix().HaltMusic();
                g_music = nullptr;
            }
        } else if (channel_ >= 0 && Mix().GetChunk(channel_) == clip_.get()) {
            Mix().HaltChannel(channel_);
        }
    }
    playing_ = false;
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (!Audible() || !clip_) return true;
    if (music_) return g_music == clip_.get() && Mix().PlayingMusic();
    // A finished channel still reports its last chunk and a reused one plays another's, so both
    // tests are needed.
    return channel_ >= 0 && Mix().Playing(channel_) && Mix().GetChunk(channel_) == clip_.get();
}

Audio* MainAudio() { return g_main; }
void SetMainAudio(Audio* audio) { g_main = audio; }

}  // namespace engine
