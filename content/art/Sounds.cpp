// The sound effects ("Music/sfx_*"): short one-shots synthesised here (tones with envelopes,
// filtered noise, pitch sweeps) and written as 16-bit mono WAV, which the mixer plays without a
// decoder. Each clip is scaled to its own peak, so none clips and their loudness is set here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"

namespace art {
namespace {

// Renders a table of short sound recipes into mono WAV files. MakeSounds takes one recipe at a
// time, hands it a silent buffer, and the recipe adds its layers into that buffer through Tone,
// Burst and Arpeggio. Layers sum, so their gains matter only relative to one another within a
// clip. The end is then faded, and WriteWav scales the sum to the recipe's peak, which must come
// last because it measures the finished samples.
constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

using Clip = std::vector<float>;

Clip Silence(float seconds) { return Clip(static_cast<size_t>(seconds * kRate), 0.0f); }

// Equal temperament around note 69 at 440 Hz, twelve notes to the octave: 81 gives 880 Hz and 60
// about 261.6 Hz. Fractional notes work too.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A fixed-seed generator: the same noise on every run.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly and which are the better
        // mixed bits of such a generator. Dividing by 2^23 and subtracting 1 maps them to -1 up to
        // just under 1.
        return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
};

// A quick attack and an exponential fall: `decay` is the time to fall to about a third.
float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken, so there is no division by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone of `freq` (and `bright` of its octave and twelfth) starting at `start`.
void Tone(Clip& c, float start, float length, float freq, float gain, float decay, float bright = 0.3f,
          float sweep = 0.0f) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    float phase = 0;
    // Samples beyond the clip are dropped, so a note may outlast it. In sfx_wake the last arpeggio
    // note starts at 0.80 s and lasts 0.56 s, past the 1.3 s clip.
    for (size_t i = 0; i < n && from + i < c.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = freq * std::pow(2.0f, sweep * t / length);  // sweep in octaves over the note
        // The phase is accumulated step by step because the frequency changes during a sweep;
        // sin(tau * f * t) would give the wrong pitch. With sweep -1, a 140 Hz tone glides to 70
        // Hz by its end.
        phase += kTau * f / kRate;
        const float tail = std::min(1.0f, (length - t) / 0.01f);  // no click at the note's end
        const float v = std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.5f * std::sin(3 * phase);
        c[from + i] += gain * v * Pluck(t, 0.004f, decay) * tail;
    }
}

// Noise through a one-pole low-pass (`tone` 0 dark .. 1 bright), as a thump or a swish.
void Burst(Clip& c, float start, float length, float gain, float tone, float decay, std::uint32_t seed) {
    Noise noise(seed);
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    float low = 0;
    for (size_t i = 0; i < n && from + i < c.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Moves `low` a fraction `tone` of the way to each new noise value. At 1 the noise passes
        // unchanged; small values smooth it and also make it quieter, which `gain` has to make up
        // for.
        low += tone * (noise.Next() - low);
        const float tail = std::min(1.0f, (length - t) / 0.01f);
        c[from + i] += gain * low * Pluck(t, 0.002f, decay) * tail;
    }
}

void Arpeggio(Clip& c, float start, float step, const std::vector<int>& notes, float gain, float decay,
              float bright = 0.3f) {
    // Notes overlap: each lasts four decays, by which time it has fallen to about 2%, while the
    // next starts after `step`.
    for (size_t k = 0; k < notes.size(); ++k)
        Tone(c, start + step * static_cast<float>(k), decay * 4, Midi(static_cast<float>(notes[k])), gain, decay, bright);
}

struct Effect {
    const char* name;
    float seconds;
    // Should not exceed 1, or the conversion to 16 bits in WriteWav would overflow.
    float peak;  // of the written clip, 0..1 of full scale
    std::function<void(Clip&)> make;
};

// The table is built on the first call and shared afterwards. `name` becomes the file name, and
// layers should fit in `seconds` unless they are meant to be cut.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        {"sfx_tap", 0.08f, 0.45f,
         [](Clip& c) {
             Tone(c, 0, 0.08f, 1760, 0.6f, 0.012f, 0.1f);
             Burst(c, 0, 0.03f, 0.3f, 0.8f, 0.005f, 11);
         }},
        {"sfx_hit", 0.22f, 0.7f,
         [](Clip& c) {
             Burst(c, 0, 0.22f, 1.0f, 0.35f, 0.05f, 21);
             Tone(c, 0, 0.18f, 140, 0.7f, 0.05f, 0.2f, -1.0f);
         }},
        {"sfx_crit", 0.4f, 0.85f,
         [](Clip& c) {
             Burst(c, 0, 0.3f, 1.0f, 0.6f, 0.07f, 31);
             Tone(c, 0, 0.3f, 180, 0.8f, 0.08f, 0.3f, -1.2f);
             Tone(c, 0.02f, 0.38f, 1318, 0.35f, 0.1f, 0.4f);
             Tone(c, 0.02f, 0.38f, 1975, 0.2f, 0.08f, 0.2f);
         }},
        {"sfx_fall", 0.7f, 0.7f,
         [](Clip& c) {
             Tone(c, 0, 0.5f, 330, 0.5f, 0.25f, 0.3f, -1.5f);
             Burst(c, 0.38f, 0.32f, 0.9f, 0.2f, 0.08f, 41);
             Tone(c, 0.38f, 0.3f, 70, 0.7f, 0.08f, 0.1f, -0.5f);
         }},
        {"sfx_victory", 1.6f, 0.8f,
         [](Clip& c) {
             Arpeggio(c, 0, 0.12f, {67, 72, 76}, 0.5f, 0.12f, 0.5f);
             // The chord enters after the three arpeggio notes (0, 0.12 and 0.24 s) and ends at
             // 1.58 s, just inside the clip.
             for (int n : {72, 76, 79, 84}) Tone(c, 0.38f, 1.2f, Midi(static_cast<float>(n)), 0.3f, 0.45f, 0.45f);
         }},
        {"sfx_defeat", 1.6f, 0.7f,
         [](Clip& c) {
             Arpeggio(c, 0, 0.22f, {67, 63, 60}, 0.45f, 0.18f, 0.2f);
             // A sweep of -0.08 octave lets the closing chord sag by about a semitone.
             for (int n : {55, 58, 62}) Tone(c, 0.66f, 0.94f, Midi(static_cast<float>(n)), 0.3f, 0.4f, 0.15f, -0.08f);
         }},
        {"sfx_reward", 0.8f, 0.65f,
         [](Clip& c) {
             Arpeggio(c, 0, 0.07f, {84, 88, 91, 96}, 0.35f, 0.1f, 0.2f);
             Tone(c, 0.28f, 0.52f, Midi(100), 0.15f, 0.15f, 0.1f);
         }},
        {"sfx_levelup", 0.8f, 0.7f,
         [](Clip& c) {
             for (int k = 0; k < 5; ++k)
                 Tone(c, 0.06f * k, 0.5f, Midi(static_cast<float>(72 + 2 * k + (k > 2 ? 1 : 0))), 0.35f, 0.09f, 0.35f);
             Tone(c, 0.3f, 0.5f, Midi(84), 0.3f, 0.18f, 0.35f);
         }},
        {"sfx_evolve", 1.1f, 0.75f,
         [](Clip& c) {
             // Rises one octave, from note 60 to 72, which is the lowest note of the chord that
             // enters at 0.55 s.
             Tone(c, 0, 0.6f, Midi(60), 0.4f, 0.4f, 0.3f, 1.0f);
             Burst(c, 0, 0.6f, 0.15f, 0.5f, 0.3f, 51);
             for (int n : {72, 76, 79}) Tone(c, 0.55f, 0.55f, Midi(static_cast<float>(n)), 0.3f, 0.25f, 0.4f);
         }},
        {"sfx_wake", 1.3f, 0.8f,
         [](Clip& c) {
             Tone(c, 0, 0.7f, Midi(55), 0.45f, 0.5f, 0.2f, 1.0f);
             // Swept by the same octave as the tone above, so the two stay a fifth apart all the
             // way up.
             Tone(c, 0, 0.7f, Midi(62), 0.25f, 0.5f, 0.2f, 1.0f);
             Arpeggio(c, 0.62f, 0.06f, {79, 83, 86, 91}, 0.3f, 0.14f, 0.4f);
             Tone(c, 0.85f, 0.45f, Midi(95), 0.2f, 0.15f, 0.2f);
         }},
        {"sfx_card", 0.25f, 0.55f,
         [](Clip& c) {
             Burst(c, 0, 0.2f, 0.8f, 0.7f, 0.04f, 61);
             Tone(c, 0.05f, 0.2f, Midi(79), 0.3f, 0.05f, 0.2f);
         }},
        {"sfx_card_rare", 0.9f, 0.8f,
         [](Clip& c) {
             Burst(c, 0, 0.2f, 0.6f, 0.8f, 0.05f, 71);
             Arpeggio(c, 0.04f, 0.05f, {84, 88, 91, 96, 100}, 0.3f, 0.12f, 0.5f);
             Tone(c, 0.3f, 0.6f, Midi(103), 0.2f, 0.25f, 0.2f);
         }},
        {"sfx_buy", 0.45f, 0.65f,
         [](Clip& c) {
             Tone(c, 0, 0.3f, Midi(88), 0.4f, 0.06f, 0.6f);
             Tone(c, 0.09f, 0.36f, Midi(95), 0.4f, 0.09f, 0.6f);
             Burst(c, 0, 0.05f, 0.2f, 0.9f, 0.01f, 81);
         }},
        {"sfx_refuse", 0.3f, 0.6f,
         [](Clip& c) {
             Tone(c, 0, 0.12f, Midi(58), 0.4f, 0.06f, 0.8f);
             Tone(c, 0.13f, 0.17f, Midi(53), 0.4f, 0.07f, 0.8f);
         }},
    };
    return effects;
}

void Put16(FILE* f, std::uint16_t v) {
    // Low byte first whatever the machine's own byte order, as WAV requires; Put32 keeps this by
    // writing its low half first.
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(FILE* f, std::uint32_t v) {
    Put16(f, static_cast<std::uint16_t>(v));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const Clip& c, float peak, const std::string& path) {
    float top = 0;
    for (float v : c) top = std::max(top, std::fabs(v));
    // An all-zero clip stays silent instead of dividing by zero. Otherwise, a loudest sample of
    // 1.6 with peak 0.8 gives scale 0.5.
    const float scale = top > 0 ? peak / top : 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(c.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data header, then the samples.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    // Bytes per second: the rate times the 2-byte frame written next.
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (float v : c) Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * scale * 32767))));
    return std::fclose(f) == 0;
}

}  // namespace

bool MakeSounds(const std::string& res) {
    std::filesystem::create_directories(res + "/Music");
    bool ok = true;
    for (const Effect& e : Effects()) {
        Clip c = Silence(e.seconds);
        e.make(c);
        // The last 15 ms fade out: a note cut by the clip's end must not click.
        const size_t fade = kRate * 15 / 1000;
        // Works backwards from the end over 330 samples; i = 0 makes the very last one exactly
        // zero. It runs before WriteWav so the peak is measured on the faded clip.
        for (size_t i = 0; i < fade && i < c.size(); ++i) c[c.size() - 1 - i] *= static_cast<float>(i) / fade;
        const std::string path = res + "/Music/" + e.name + ".wav";
        if (!WriteWav(c, e.peak, path)) {
            std::fprintf(stderr, "content_art: cannot write %s\n", path.c_str());
            // A failed file is remembered but the remaining effects are still written.
            ok = false;
        }
    }
    return ok;
}

}  // namespace art
