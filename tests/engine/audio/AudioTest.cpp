/*
 * Checks the engine's audio with no Audio object, with a silent one and with one on SDL's dummy
 * driver, so no sound hardware is needed. The fixture writes a tiny valid clip and a file of plain
 * text into a temporary resource root, which the sources then load by name without extension. An
 * AudioSource reaches the device through the pointer given to SetMainAudio, so most tests set that
 * first. The volume tests compare the player's 0 to 100 settings with the mixer's 0 to 128 scale,
 * with muting and ducking applied.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"

namespace {
namespace fs = std::filesystem;

// A quarter second of 16-bit mono silence as a WAV file.
std::string TinyWav() {
    // 22050 / 4 gives 5512 samples in whole numbers, and two bytes each make 11024 bytes of data.
    const uint32_t rate = 22050, samples = rate / 4, data = samples * 2;
    std::string w;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order:
    // u32(16) appends 16, 0, 0, 0.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) w += static_cast<char>(v >> (8 * i)); };
    w += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header and 11024 of
    // data make 11060, in a file of 11068.
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample: 44100, 2 and 16 for
    // 16-bit mono. They must agree with the rate and channel count above.
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("emberline-audio-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Music");
        // The unnamed stream is closed at the end of the statement, so the clip is complete on
        // disk before a test loads it.
        std::ofstream(root_ / "Music" / "beep.wav", std::ios::binary) << TinyWav();
        std::ofstream(root_ / "Music" / "noise.ogg", std::ios::binary) << "this is not audio";
        savedRoots_ = engine::MainResources().Roots();
        engine::MainResources().SetRoots({root_});
        // Has to be set before a device opens. It is set anew for each test, which also undoes the
        // bad driver name that one test puts here.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // Tests register Audio objects that live on their own stack or heap, so the shared pointer
        // is cleared before the next test.
        engine::SetMainAudio(nullptr);
        engine::MainResources().SetRoots(savedRoots_);
        fs::remove_all(root_);
    }
    fs::path root_;
    std::vector<fs::path> savedRoots_;
};

// Silent, device-less and real (dummy driver) audio take the same calls; only a device
// decodes, so only a device can tell that a clip is not audio.
TEST_F(AudioTest, EveryModeTakesEveryCallWithoutCrashing) {
    enum class Mode { NoAudio, Silent, Device };
    for (Mode mode : {Mode::NoAudio, Mode::Silent, Mode::Device}) {
        std::unique_ptr<engine::Audio> audio;
        if (mode != Mode::NoAudio) audio = std::make_unique<engine::Audio>(mode == Mode::Silent);
        engine::SetMainAudio(audio.get());
        // Asked of the object rather than taken from the mode, because a device that fails to open
        // turns silent too.
        const bool decodes = audio && !audio->Silent();
        if (mode == Mode::Device && !decodes) GTEST_SKIP() << "the dummy audio driver did not open";

        for (bool music : {true, false}) {
            SCOPED_TRACE(std::string(music ? "music" : "sound") + " source, mode " +
                         std::to_string(static_cast<int>(mode)));
            // Declared inside the loop, so it is destroyed, still playing, while its Audio is
            // alive.
            engine::AudioSource source(music);
            // A missing file is refused in every mode and leaves the source without a clip, so the
            // Play() that follows starts nothing.
            EXPECT_FALSE(source.SetClip("Music/missing"));
            EXPECT_EQ(source.ClipPath(), "");
            source.Play();
            EXPECT_FALSE(source.IsPlaying());

            // The file exists, so the modes that decode nothing accept it; the device tries to
            // decode it and refuses.
            EXPECT_EQ(source.SetClip("Music/noise"), !decodes);

            ASSERT_TRUE(source.SetClip("Music/beep"));
            EXPECT_EQ(source.ClipPath(), "Music/beep");
            source.Play();
            EXPECT_TRUE(source.IsPlaying());
            source.PlayOneShot("Music/beep");
            source.PlayOneShot("Music/missing");
            source.PlayOneShot("Music/noise");
            source.Stop();
            EXPECT_FALSE(source.IsPlaying());
            source.Play();  // left playing for the destructor to stop
        }
    }
}

TEST_F(AudioTest, DeviceThatCannotOpenGivesSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Audio audio(false);
    EXPECT_TRUE(audio.Silent());
}

TEST_F(AudioTest, SourceMayOutliveTheAudio) {
    auto audio = std::make_unique<engine::Audio>(false);
    engine::SetMainAudio(audio.get());
    engine::AudioSource music(true), sound(false);
    ASSERT_TRUE(music.SetClip("Music/beep"));
    ASSERT_TRUE(sound.SetClip("Music/beep"));
    music.Play();
    sound.Play();
    sound.PlayOneShot("Music/beep");
    // Destroys the Audio while both sources still hold clips and were started. The shared pointer
    // must be null afterwards, and later calls on the sources must do no harm.
    audio.reset();
    EXPECT_EQ(engine::MainAudio(), nullptr);
    music.Stop();
    sound.Play();
}

// Volumes set before the device opens (it opens when first used) are what it opens with.
TEST_F(AudioTest, VolumesSetBeforeTheDeviceOpensReachIt) {
    engine::Audio audio(false);
    audio.SetVolumes(50, 20, false);
    if (audio.Silent()) GTEST_SKIP() << "the dummy audio driver did not open";
    // 50 of 100 is 64 of 128; 20 of 100 is 25.6, which rounds to 26.
    EXPECT_EQ(audio.HeardMusicVolume(), 64);
    EXPECT_EQ(audio.HeardSoundVolume(), 26);
}

// The mixer hears the volumes (0 to 100 onto its 0 to 128), and mute silences both voices
// without losing them.
TEST_F(AudioTest, VolumesReachTheMixer) {
    engine::Audio audio(false);
    if (audio.Silent()) GTEST_SKIP() << "the dummy audio driver did not open";
    engine::SetMainAudio(&audio);
    engine::AudioSource music(true);
    ASSERT_TRUE(music.SetClip("Music/beep"));
    music.Play();
    struct Case {
        int music, sound;
        bool muted;
        int heardMusic, heardSound;
    };
    // The last case lies outside the range on both sides: -5 is held to 0, and 300 to 100, which
    // is 128 for the mixer.
    for (const Case& c : {Case{50, 20, false, 64, 26}, Case{100, 0, false, 128, 0}, Case{80, 80, true, 0, 0},
                          Case{-5, 300, false, 0, 128}}) {
        audio.SetVolumes(c.music, c.sound, c.muted);
        EXPECT_EQ(audio.HeardMusicVolume(), c.heardMusic) << c.music << (c.muted ? " muted" : "");
        EXPECT_EQ(audio.HeardSoundVolume(), c.heardSound) << c.sound;
        // With no duck set, the device volume and the heard one are the same.
        EXPECT_EQ(audio.MusicDeviceVolume(), c.heardMusic);
        EXPECT_EQ(audio.SoundDeviceVolume(), c.heardSound);
    }
}

}  // namespace

// A duck lowers what the mixer plays the music at, not the player's volume, and lets it back.
TEST_F(AudioTest, ADuckLowersTheHeardMusicOnlyForItsTime) {
    engine::Audio audio(false);
    audio.SetVolumes(100, 100, false);
    if (audio.Silent()) GTEST_SKIP() << "the dummy audio driver did not open";
    // The duck is a factor on the music alone: 128 * 0.25 is 32, while the device volume stays at
    // 128 and sounds are untouched.
    audio.SetMusicDuck(0.25f);
    EXPECT_EQ(audio.MusicDeviceVolume(), 128);
    EXPECT_EQ(audio.HeardMusicVolume(), 32);
    EXPECT_EQ(audio.HeardSoundVolume(), 128);
    audio.SetVolumes(50, 100, false);  // a slider moved while ducked stays ducked
    // The new volume of 50 is 64 for the mixer, and a quarter of that is 16; lifting the duck
    // below brings back the full 64.
    EXPECT_EQ(audio.HeardMusicVolume(), 16);
    audio.SetMusicDuck(1.0f);
    EXPECT_EQ(audio.HeardMusicVolume(), 64);
}
