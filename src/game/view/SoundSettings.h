#pragma once
// Music and sound volumes and the mute: preferences of the device, not of any account, kept in
// the preference store ("music_volume", "sound_volume" from 0 to 100, "sound_mute" 0 or 1) and
// handed to the audio device at once.
class SoundSettings {
public:
    static constexpr const char* kMusicKey = "music_volume";
    static constexpr const char* kSoundKey = "sound_volume";
    static constexpr const char* kMuteKey = "sound_mute";
    static constexpr int kDefaultVolume = 80;

    static int MusicVolume();
    static int SoundVolume();
    static bool Muted();
    // Each stores its value (volumes brought into 0..100) and applies all three.
    static void SetMusicVolume(int volume);
    static void SetSoundVolume(int volume);
    static void SetMuted(bool muted);
    // Hands the stored values to the audio device (at start, and after every change).
    static void Apply();
};
