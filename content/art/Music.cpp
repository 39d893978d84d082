// "Music/bgm_main": a 64-second loop in D major at 90 beats a minute, composed here and
// rendered by a small synthesiser (pad, harp, flute, bass, soft drum and shaker, a touch of
// room), then encoded as Ogg Vorbis. The loop is rendered twice and the second pass kept, so
// its opening already carries the echo of its own ending and the seam does not show.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Art.h"
#include "Canvas.h"

namespace art {
namespace {

constexpr int kRate = 22050;
constexpr float kBeat = 60.0f / 90.0f;
// kChords and the table in Melody hold one entry per bar, so all three change together. Raising
// this alone would zero-fill the missing chords: root 0, major.
constexpr int kBars = 24;
constexpr float kLoop = kBars * 4 * kBeat;  // 64 s
constexpr float kTau = 6.2831853f;

// Equal temperament around note 69 at 440 Hz. Twelve steps double the frequency, so 81 gives 880
// and 57 gives 220.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

struct Chord {
    int root;  // MIDI note of the root, bass octave
    bool minor;
};
// D Bm G A | D Bm Em A || G A F#m Bm | G A D D || D Bm G A | Em G A D
const Chord kChords[kBars] = {{50, false}, {47, true}, {43, false}, {45, false}, {50, false}, {47, true}, {40, true}, {45, false},
                              {43, false}, {45, false}, {42, true}, {47, true}, {43, false}, {45, false}, {50, false}, {50, false},
                              {50, false}, {47, true}, {43, false}, {45, false}, {40, true}, {43, false}, {45, false}, {50, false}};

// One entry of the tune, in beats rather than seconds; Compose multiplies by kBeat. Rests stay in
// the list and are skipped there.
struct Note {
    float beat, length;
    int midi;  // 0 = rest
};
// The flute's tune, beat by beat from the start of the loop.
std::vector<Note> Melody() {
    const int Fs4 = 66, G4 = 67, A4 = 69, B4 = 71, Cs5 = 73, D5 = 74, E5 = 76, Fs5 = 78, G5 = 79, A5 = 81;
    // One inner list per bar, as pairs of length and MIDI note. The lengths in each bar add up to
    // 4: the second has 1.5 + 0.5 + 1 + 1.
    const std::vector<std::vector<std::pair<float, int>>> bars = {
        {{1, A4}, {1, Fs4}, {1, A4}, {1, D5}},       {{1.5f, Fs5}, {0.5f, E5}, {1, D5}, {1, B4}},
        {{1, D5}, {1, B4}, {1, G4}, {0.5f, B4}, {0.5f, D5}}, {{2, E5}, {1, Cs5}, {1, A4}},
        {{1, Fs5}, {0.5f, E5}, {0.5f, D5}, {1, A4}, {1, D5}}, {{1, B4}, {1, D5}, {2, Fs5}},
        {{1, G4}, {1, B4}, {1, E5}, {0.5f, D5}, {0.5f, Cs5}}, {{1.5f, E5}, {0.5f, Cs5}, {2, A4}},
        {{1, B4}, {1, D5}, {2, G5}},                 {{1, A5}, {0.5f, G5}, {0.5f, Fs5}, {2, E5}},
        {{1, Cs5}, {1, Fs5}, {1, A5}, {1, Fs5}},     {{1.5f, D5}, {0.5f, Fs5}, {2, B4}},
        {{1, G4}, {1, B4}, {1, D5}, {1, G5}},        {{1, Fs5}, {1, E5}, {1, Cs5}, {1, E5}},
        {{2, D5}, {1, A4}, {1, Fs4}},                {{3, A4}, {1, 0}},
        {{1, A4}, {1, Fs4}, {1, A4}, {1, D5}},       {{1.5f, Fs5}, {0.5f, E5}, {1, D5}, {1, Fs5}},
        {{1, G5}, {0.5f, Fs5}, {0.5f, E5}, {1, D5}, {1, B4}}, {{1, Cs5}, {1, E5}, {2, A5}},
        {{1, G5}, {1, E5}, {1, B4}, {1, E5}},        {{1, D5}, {1, B4}, {1, G4}, {1, B4}},
        {{1.5f, Cs5}, {0.5f, D5}, {1, E5}, {1, Cs5}}, {{3, D5}, {1, 0}}};
    std::vector<Note> notes;
    float beat = 0;
    for (const auto& bar : bars) {
        // Each bar starts from its own beat, not from where the last one ended, so a bar with a
        // wrong sum cannot shift those after it. In the second bar the notes start at 4, 5.5, 6
        // and 7.
        float b = beat;
        for (auto [len, midi] : bar) {
            notes.push_back({b, len, midi});
            b += len;
        }
        beat += 4;
    }
    return notes;
}

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t n) : l(n), r(n) {}
    void Add(size_t i, float v, float pan) {  // pan -1 left .. +1 right
        // Samples past the end are dropped. The voices rely on this for the last notes of the
        // second pass, whose tails run over the buffer.
        if (i >= l.size()) return;
        // Equal-power panning: the squares of the two gains add up to 1, so loudness holds across
        // positions. Pan 0 gives 0.707 a side, -0.35 gives 0.82 left and 0.57 right. Beyond -1 or
        // 1 a root would be negative inside.
        l[i] += v * std::sqrt(0.5f * (1 - pan));
        r[i] += v * std::sqrt(0.5f * (1 + pan));
    }
};

// Plucked string (Karplus-Strong): a burst of noise through a damped delay line.
void Pluck(Stereo& out, float start, float freq, float gain, float pan, uint64_t seed) {
    Rng rng(seed);
    // The delay length sets the pitch: 440 Hz gives 22050 / 440, cut to 50 samples. The floor of 2
    // keeps the modulo below from dividing by zero at very high frequencies.
    int period = std::max(2, static_cast<int>(kRate / freq));
    std::vector<float> line(period);
    for (auto& v : line) v = rng.Uniform(-1, 1);
    size_t s0 = static_cast<size_t>(start * kRate);
    const int length = static_cast<int>(kRate * 2.2f);
    float prev = 0;
    for (int i = 0; i < length; ++i) {
        int j = i % period;
        float v = line[j];
        // Averaging neighbours wears down the high partials faster than the low ones, so the ring
        // grows duller as it fades; 0.996 adds an even loss on top.
        float next = 0.5f * (v + line[(j + 1) % period]) * 0.996f;
        line[j] = next;
        float lp = prev + 0.5f * (v - prev);  // soften the attack
        prev = lp;
        out.Add(s0 + i, lp * gain, pan);
    }
}

void Flute(Stereo& out, float start, float dur, float freq, float gain, uint64_t seed) {
    Rng rng(seed);
    size_t s0 = static_cast<size_t>(start * kRate);
    int n = static_cast<int>((dur + 0.25f) * kRate);
    float phase = 0, noiseLp = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rise over 60 ms, hold, then a straight fall over 0.25 s once dur has passed; both ends
        // sit at zero to avoid clicks. With dur 0.6 the level at 0.725 s is 0.5.
        float env = std::min(1.0f, t / 0.06f) * (t < dur ? 1.0f : std::max(0.0f, 1 - (t - dur) / 0.25f));
        float vib = 1 + 0.004f * std::sin(kTau * 5.2f * t) * std::min(1.0f, t / 0.3f);
        // The phase is summed step by step because the frequency moves. Multiplying the wavering
        // frequency by t instead would make the pitch swing wider as t grows.
        phase += kTau * freq * vib / kRate;
        noiseLp += 0.05f * (rng.Uniform(-1, 1) - noiseLp);
        float v = std::sin(phase) + 0.18f * std::sin(2 * phase) + 0.06f * std::sin(3 * phase) + 0.6f * noiseLp;
        out.Add(s0 + i, v * env * gain, 0.15f);
    }
}

// Holds root, third, fifth and octave, an octave above the bass root: D major on 50 sounds 62, 66,
// 69 and 74. The 0.8 s release overlaps the 0.5 s rise of the next chord, so the changes blend.
void Pad(Stereo& out, float start, float dur, const Chord& c, float gain) {
    size_t s0 = static_cast<size_t>(start * kRate);
    int n = static_cast<int>((dur + 0.8f) * kRate);
    int third = c.minor ? 3 : 4;
    float notes[4] = {static_cast<float>(c.root + 12), static_cast<float>(c.root + 12 + third),
                      static_cast<float>(c.root + 19), static_cast<float>(c.root + 24)};
    float lpL = 0, lpR = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::min(1.0f, t / 0.5f) * (t < dur ? 1.0f : std::max(0.0f, 1 - (t - dur) / 0.8f));
        float l = 0, r = 0;
        for (float m : notes) {
            float f = Midi(m);
            // Two slightly detuned saws per note, one a side, for width.
            float pl = std::fmod(t * f * 1.002f, 1.0f), pr = std::fmod(t * f * 0.998f, 1.0f);
            l += 2 * pl - 1;
            r += 2 * pr - 1;
        }
        lpL += 0.04f * (l - lpL);
        lpR += 0.04f * (r - lpR);
        // The sides carry different signals, which Add with its one value and a pan cannot take,
        // so its bounds check is repeated here.
        if (s0 + i < out.l.size()) {
            out.l[s0 + i] += lpL * env * gain;
            out.r[s0 + i] += lpR * env * gain;
        }
    }
}

void Bass(Stereo& out, float start, float dur, float freq, float gain) {
    size_t s0 = static_cast<size_t>(start * kRate);
    int n = static_cast<int>((dur + 0.1f) * kRate);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 1.6f) * (t < dur ? 1.0f : std::max(0.0f, 1 - (t - dur) / 0.1f));
        float v = std::sin(kTau * freq * t) + 0.25f * std::sin(kTau * 2 * freq * t);
        out.Add(s0 + i, v * env * gain, 0);
    }
}

void Drum(Stereo& out, float start, float gain) {
    size_t s0 = static_cast<size_t>(start * kRate);
    int n = static_cast<int>(0.35f * kRate);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch falls from 125 Hz towards 55 Hz, most of the way within a tenth of a second,
        // which gives the thump.
        float f = 55 + 70 * std::exp(-t * 30);
        phase += kTau * f / kRate;
        out.Add(s0 + i, std::sin(phase) * std::exp(-t * 9) * gain, 0);
    }
}

void Shaker(Stereo& out, float start, float gain, uint64_t seed) {
    Rng rng(seed);
    size_t s0 = static_cast<size_t>(start * kRate);
    int n = static_cast<int>(0.09f * kRate);
    float hp = 0, prev = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float x = rng.Uniform(-1, 1);
        // One-pole high-pass: it follows the change from the last sample, so the low part of the
        // noise drops out.
        hp = 0.7f * (hp + x - prev);
        prev = x;
        out.Add(s0 + i, hp * std::exp(-t * 45) * std::min(1.0f, t / 0.004f) * gain, 0.4f);
    }
}

// A small room: four combs and two all-passes per side (Schroeder), mixed in lightly.
void Room(Stereo& s, float wet) {
    // The combs run side by side on the dry x, so the wet signal gathers in acc and x is
    // overwritten only in the last loop.
    auto side = [&](std::vector<float>& x, int spread) {
        const int combs[4] = {1116 + spread, 1188 + spread, 1277 + spread, 1356 + spread};
        std::vector<float> acc(x.size());
        for (int c : combs) {
            // Delays are given in samples at 44100 Hz and scaled to kRate: 1116 becomes 558, about
            // 25 ms either way.
            int d = c * kRate / 44100;
            std::vector<float> buf(d);
            float lp = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                // Read before write: the slot still holds the value from d samples ago. Swapping
                // the two would lose the delay.
                float y = buf[i % d];
                // The echo is low-passed before it returns, so the highs die first. The 0.8
                // feedback must stay below 1 or the echoes would never fade.
                lp = y * 0.75f + lp * 0.25f;
                buf[i % d] = x[i] + lp * 0.8f;
                acc[i] += y;
            }
        }
        for (int a : {556 + spread, 441 + spread}) {
            int d = a * kRate / 44100;
            std::vector<float> buf(d);
            for (size_t i = 0; i < acc.size(); ++i) {
                float b = buf[i % d];
                float y = -acc[i] + b;
                buf[i % d] = acc[i] + b * 0.5f;
                acc[i] = y;
            }
        }
        for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] * (1 - wet) + acc[i] * wet * 0.25f;
    };
    side(s.l, 0);
    // The offset gives the right side other delays (569 against 558 for the first comb), so the
    // two tails differ and the room sounds wide.
    side(s.r, 23);
}

// Lays out the piece twice in one buffer, at 0 s and at 64 s, with the same notes and seeds, since
// no seed depends on the pass. Room runs over both, then the second half is cut out and levelled.
Stereo Compose() {
    const size_t n = static_cast<size_t>(2 * kLoop * kRate);
    Stereo mix(n);
    const auto melody = Melody();
    for (int pass = 0; pass < 2; ++pass) {
        const float t0 = pass * kLoop;
        for (int bar = 0; bar < kBars; ++bar) {
            const Chord& c = kChords[bar];
            const float tb = t0 + bar * 4 * kBeat;
            Pad(mix, tb, 4 * kBeat, c, 0.018f);
            Bass(mix, tb, 1.8f * kBeat, Midi(static_cast<float>(c.root - 12)), 0.22f);
            Bass(mix, tb + 2 * kBeat, 1.8f * kBeat, Midi(static_cast<float>(c.root - 12 + 7)), 0.16f);
            // The harp walks up and down the chord in eighths.
            const int third = c.minor ? 3 : 4;
            // Semitones above the root's octave. For D major (root 50, third 4) the harp plays 62,
            // 69, 74, 78, 81, 78, 74, 69.
            const int steps[8] = {0, 7, 12, 12 + third, 19, 12 + third, 12, 7};
            for (int e = 0; e < 8; ++e) {
                float gain = e % 2 ? 0.16f : 0.22f;
                Pluck(mix, tb + e * kBeat / 2, Midi(static_cast<float>(c.root + 12 + steps[e])), gain, -0.35f,
                      static_cast<uint64_t>(bar * 8 + e));
            }
            Drum(mix, tb, 0.35f);
            Drum(mix, tb + 2 * kBeat, 0.22f);
            if (bar % 4 == 3) Drum(mix, tb + 3.5f * kBeat, 0.16f);
            for (int e = 0; e < 8; ++e)
                Shaker(mix, tb + e * kBeat / 2 + kBeat / 4, e % 2 ? 0.05f : 0.035f, static_cast<uint64_t>(bar * 16 + e));
        }
        for (const Note& note : melody) {
            if (note.midi == 0) continue;
            // Holding 92 percent of the length lets the release run into the next note: a one-beat
            // note holds for 0.61 s and fades until 0.86 s, with the next due at 0.67 s.
            Flute(mix, t0 + note.beat * kBeat, note.length * kBeat * 0.92f, Midi(static_cast<float>(note.midi)), 0.1f,
                  static_cast<uint64_t>(note.beat * 7));
        }
    }
    // This has to come before the cut. The room's buffers start empty, so on the kept half alone
    // the opening would lack the ending's echo.
    Room(mix, 0.28f);
    // Keep the second pass: its start holds the first pass's tail.
    Stereo loop(static_cast<size_t>(kLoop * kRate));
    const size_t from = static_cast<size_t>(kLoop * kRate);
    // Starts above zero so that a silent mix does not divide by zero below.
    float peak = 1e-6f;
    for (size_t i = 0; i < loop.l.size(); ++i) {
        loop.l[i] = mix.l[from + i];
        loop.r[i] = mix.r[from + i];
        peak = std::max({peak, std::abs(loop.l[i]), std::abs(loop.r[i])});
    }
    for (size_t i = 0; i < loop.l.size(); ++i) {
        // One gain for both sides keeps the stereo balance. The loudest sample lands on 0.8, which
        // leaves headroom for the overshoot lossy coding can add.
        loop.l[i] *= 0.8f / peak;
        loop.r[i] *= 0.8f / peak;
    }
    return loop;
}

// Moves the samples through blocks, packets and pages in one go. Returns false when the file
// cannot be opened, the encoder rejects the settings or closing fails.
bool WriteOgg(const Stereo& s, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.1f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Emberline main theme");
    vorbis_comment_add_tag(&vc, "ENCODER", "content_art");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x454D42);  // a fixed serial keeps the file the same from run to run
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Flushing closes the header pages even when they are short, because Vorbis audio must begin
    // on a fresh page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const size_t chunk = 1024;
    bool eos = false;
    // Feeds up to 1024 frames a round. Once pos reaches the end count is 0, and passing 0 to
    // vorbis_analysis_wrote tells the encoder that the input is over. That round drains the rest
    // and leaves eos set, which ends the loop.
    for (size_t pos = 0; !eos;) {
        size_t count = std::min(chunk, s.l.size() - pos);
        if (count == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buf[0][i] = s.l[pos + i];
                buf[1][i] = s.r[pos + i];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(count));
            pos += count;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // A page comes out once enough has gathered or the stream has ended, so packets
                // may wait in os over several rounds.
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (count == 0 && !eos) {
            // Everything is written; whatever remains goes out in a last page.
            while (ogg_stream_flush(&os, &og)) {
                std::fwrite(og.header, 1, og.header_len, f);
                std::fwrite(og.body, 1, og.body_len, f);
            }
            eos = true;
        }
    }
    // The block goes before the vd it was made from, and vi goes last because vd refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

}  // namespace

// Compose runs to its end before the file is opened. An existing folder is fine, but
// create_directories throws when it cannot make one, so that failure does not come back as false.
bool MakeMusic(const std::string& res) {
    std::filesystem::create_directories(res + "/Music");
    if (WriteOgg(Compose(), res + "/Music/bgm_main.ogg")) return true;
    std::fprintf(stderr, "content_art: cannot write %s/Music/bgm_main.ogg\n", res.c_str());
    return false;
}

}  // namespace art
