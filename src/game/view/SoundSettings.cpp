/*
 * Reads and writes the volumes and the mute through the main preference store and passes them to
 * the audio device. A setter stores its value, then Apply reads all three back from the store, so
 * without a store the defaults are applied whatever was set.
 */
#include "game/view/SoundSettings.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/store/PrefStore.h"

namespace {
// A value outside 0..100 (a hand-edited store) is brought to the nearest end.
int Stored(const char* key) {
    // With a store, a kept 130 reads as 100 and a missing key as 80.
    if (!engine::HasMainStore()) return SoundSettings::kDefaultVolume;
    return std::clamp(engine::MainStore().GetInt(key, SoundSettings::kDefaultVolume), 0, 100);
}
void Store(const char* key, int value) {
    if (engine::HasMainStore()) engine::MainStore().SetInt(key, value);
}
}  // namespace

int SoundSettings::MusicVolume() { return Stored(kMusicKey); }
int SoundSettings::SoundVolume() { return Stored(kSoundKey); }
bool SoundSettings::Muted() { return engine::HasMainStore() && engine::MainStore().GetInt(kMuteKey, 0) != 0; }

void SoundSettings::SetMusicVolume(int volume) {
    Store(kMusicKey, std::clamp(volume, 0, 100));
    Apply();
}

void SoundSettings::SetSoundVolume(int volume) {
    Store(kSoundKey, std::clamp(volume, 0, 100));
    Apply();
}

void SoundSettings::SetMuted(bool muted) {
    Store(kMuteKey, muted ? 1 : 0);
    Apply();
}

void SoundSettings::Apply() {
    // Without an audio device the values just stay stored until a later Apply.
    if (engine::Audio* audio = engine::MainAudio()) audio->SetVolumes(MusicVolume(), SoundVolume(), Muted());
}
