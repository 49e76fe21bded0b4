/*
 * Turns a `SongPlan` and a seed into a finished looping clip. `render_song` composes the melody as
 * scale degrees on a grid of sixteenths, converts them to pitches, and layers drone, tune,
 * accompaniment, bass and drums into one stereo buffer, which is normalised at the end. Timing
 * goes through its `when` helper, so the layers share the same swing. Melody, note seeds and drum
 * loudness draw on one random stream, so adding, removing or moving a draw changes what comes
 * after it.
 */
#include "platform/audio/synth/song.hpp"

#include <string_view>
#include <vector>

#include "platform/audio/synth/buffer.hpp"
#include "platform/audio/synth/drums.hpp"
#include "platform/audio/synth/instruments.hpp"
#include "platform/audio/synth/synth_random.hpp"

namespace manja::audio::synth {

namespace {

// The rhythm and drum patterns are indexed with every step below this, so each string must have 16
// characters.
constexpr int kSteps = 16;  // sixteenths per bar

// A melody note on the grid, not yet a pitch. `degree` counts scale steps from the root and may be
// negative or above 6; `to_midi` resolves the octave.
struct Note {
    int bar;
    int step;
    int length;  // in steps
    int degree;
};

// Onsets of one bar of melody.
constexpr std::array<std::string_view, 8> kRhythms{
    "x...x...x.x.x...", "x.x.x...x...x...", "x..x..x.x.......", "x...x.x.x...x.x.",
    "x.......x.x.x...", "x..x..x...x.x...", "x.x...x.x.x.x...", "x...x...x...x.x.",
};

// Rounds the octave downwards so that `idx` stays in 0..6 for negative degrees too. Degree -1
// gives octave -1 and index 6, the seventh just below the root; degree 9 gives octave 1 and index
// 2.
int to_midi(const SongPlan& p, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int idx = degree - octave * 7;
    return p.root + 12 * octave + p.scale[static_cast<std::size_t>(idx)];
}

// Finds the closest degree that is the root, third or fifth of the chord in any octave. The search
// goes upwards and only a strictly smaller distance wins, so ties go to the lower note: degree 1
// over chord 0 gives 0, not 2.
int nearest_chord_tone(int degree, int chord) {
    int best = degree;
    int best_d = 99;
    for (int d = degree - 4; d <= degree + 4; ++d) {
        // The second modulo makes the remainder positive when `d` lies below the chord's root: -1
        // becomes 6.
        const int rel = ((d - chord) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4) continue;
        const int dist = std::abs(d - degree);
        if (dist < best_d) {
            best_d = dist;
            best = d;
        }
    }
    return best;
}

// One bar of melody over `chord`, continuing from `degree`.
void compose_bar(std::vector<Note>& out, int bar, int chord, int& degree, SynthRandom& rnd) {
    // `degree` is a reference, so the next composed bar carries on from this bar's last note.
    const std::string_view rhythm = kRhythms[static_cast<std::size_t>(rnd.below(kRhythms.size()))];
    std::array<int, kSteps> onsets{};
    int count = 0;
    for (int s = 0; s < kSteps; ++s) {
        if (rhythm[static_cast<std::size_t>(s)] == 'x')
            onsets[static_cast<std::size_t>(count++)] = s;
    }
    static constexpr std::array<int, 7> kMoves{-2, -1, -1, 0, 1, 1, 2};
    for (int k = 0; k < count; ++k) {
        const int s = onsets[static_cast<std::size_t>(k)];
        // A note lasts until the next onset, and the last one until the end of the bar.
        const int next = k + 1 < count ? onsets[static_cast<std::size_t>(k + 1)] : kSteps;
        // The strong steps 0 and 8 land on chord tones, which ties the tune to the harmony.
        // Between them it wanders by at most two degrees, mostly by one.
        if (s % 8 == 0) {
            degree = nearest_chord_tone(degree, chord);
        } else {
            degree += kMoves[static_cast<std::size_t>(rnd.below(kMoves.size()))];
        }
        // Keep the tune in a singable range, turning back at its edges.
        if (degree > 9) degree -= 2;
        if (degree < -1) degree += 2;
        out.push_back({bar, s, std::min(next - s, 8), degree});
    }
}

// Copies bar `from` onto bar `to`, fitting its strong notes to the new chord.
void repeat_bar(std::vector<Note>& notes, int from, int to, int chord) {
    // The count is taken before the loop because copies are appended to the same vector. `copy` is
    // held by value, as `push_back` may move the elements.
    const std::size_t n = notes.size();
    for (std::size_t i = 0; i < n; ++i) {
        Note copy = notes[i];
        if (copy.bar != from) continue;
        copy.bar = to;
        if (copy.step % 8 == 0) copy.degree = nearest_chord_tone(copy.degree, chord);
        notes.push_back(copy);
    }
}

// The melody in the shape A A' B A (eight bars) or A A' (four): the returns make it a tune.
std::vector<Note> compose_melody(const SongPlan& p, SynthRandom& rnd) {
    // Bars are appended in rising order, and the search for the final note depends on that. The
    // plan needs a chord for each bar.
    std::vector<Note> notes;
    int degree = 2;
    auto chord = [&](int bar) { return p.chords[static_cast<std::size_t>(bar)]; };
    compose_bar(notes, 0, chord(0), degree, rnd);
    compose_bar(notes, 1, chord(1), degree, rnd);
    repeat_bar(notes, 0, 2, chord(2));
    // Repeating a bar leaves `degree` alone, so this bar goes on from where bar 1 ended.
    compose_bar(notes, 3, chord(3), degree, rnd);
    if (p.bars == 8) {
        degree += 2;  // the middle part sits higher
        compose_bar(notes, 4, chord(4), degree, rnd);
        compose_bar(notes, 5, chord(5), degree, rnd);
        repeat_bar(notes, 0, 6, chord(6));
        repeat_bar(notes, 1, 7, chord(7));
    }
    // The last bar comes home: nothing after its middle, and a long tonic to rest on.
    const int last = p.bars - 1;
    std::erase_if(notes, [&](const Note& n) { return n.bar == last && n.step > 8; });
    // Searching from the back finds the latest note left in the last bar. It moves to the tonic,
    // the upper one from degree 4 up, and is stretched to end at step 12: from step 8 it lasts 4
    // steps.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        if (it->bar != last) continue;
        it->degree = it->degree >= 4 ? 7 : 0;
        it->length = 12 - it->step;
        break;
    }
    return notes;
}

// One instrument's part in a groove. The `hit` arguments are buffer, time, gain, pan, seed and
// tonic in hertz; the small wrappers below fit each drum to this signature and drop what it does
// not use.
struct DrumLine {
    std::string_view pattern;  // one bar, 'X' accent, 'x' hit
    void (*hit)(Buffer&, double, float, float, std::uint32_t, float);
    float gain;
    float pan;
};

void hit_dhol_bass(Buffer& b, double t, float g, float pan, std::uint32_t seed, float) {
    dhol_bass(b, t, g, pan, seed);
}
void hit_dhol_treble(Buffer& b, double t, float g, float pan, std::uint32_t seed, float) {
    dhol_treble(b, t, g, pan, seed);
}
void hit_na(Buffer& b, double t, float g, float pan, std::uint32_t seed, float tonic) {
    tabla_na(b, t, tonic, g, pan, seed);
}
// The same drum tuned a fifth above the tonic, a ratio of 1.5.
void hit_tin(Buffer& b, double t, float g, float pan, std::uint32_t seed, float tonic) {
    tabla_na(b, t, tonic * 1.5f, g, pan, seed);
}
void hit_ge(Buffer& b, double t, float g, float pan, std::uint32_t, float) {
    tabla_ge(b, t, g, pan);
}
void hit_shaker(Buffer& b, double t, float g, float pan, std::uint32_t seed, float) {
    shaker(b, t, g, pan, seed);
}
void hit_clap(Buffer& b, double t, float g, float pan, std::uint32_t seed, float) {
    clap(b, t, g, pan, seed);
}

// The lines of a groove sound together, one instrument each. Their gains are relative, as the
// whole mix is normalised later.
std::vector<DrumLine> groove_lines(Groove g) {
    switch (g) {
        case Groove::TablaSoft:
            return {{"x.........x.....", hit_ge, 0.55f, 0.1f},
                    {"....x.x.....x.x.", hit_na, 0.28f, 0.15f},
                    {"..x.....x.......", hit_tin, 0.18f, 0.15f}};
        case Groove::TablaFast:
            return {{"X.....x...x.....", hit_ge, 0.6f, 0.05f},
                    {"..x.x.x.x.x.x.xx", hit_na, 0.3f, 0.15f},
                    {"x.......x.......", hit_tin, 0.22f, 0.15f},
                    {"x.x.x.x.x.x.x.x.", hit_shaker, 0.12f, -0.4f}};
        case Groove::Bhangra:
            return {{"X.....X.X.....x.", hit_dhol_bass, 0.75f, 0.0f},
                    {"..x.x..x..x.x..x", hit_dhol_treble, 0.35f, 0.1f},
                    {"x.x.x.x.x.x.x.x.", hit_shaker, 0.14f, -0.35f},
                    {"....X.......X...", hit_clap, 0.3f, 0.2f}};
        case Groove::Garba:
            return {{"x.....x.x.......", hit_ge, 0.6f, 0.0f},
                    {"..x.x.....x.x.x.", hit_na, 0.3f, 0.2f},
                    {"....x.......x...", hit_clap, 0.3f, -0.2f},
                    {"x.x.x.x.x.x.x.x.", hit_shaker, 0.12f, -0.35f}};
        case Groove::Pulse:
            return {{"x.......x.......", hit_dhol_bass, 0.6f, 0.0f},
                    {"x.x.x.x.x.x.x.x.", hit_shaker, 0.16f, 0.25f}};
    }
    return {};
}

// Only the flute and the pluck use the seed, but callers draw one for every note, so swapping one
// sounding voice for another leaves the later random draws unchanged.
void play_voice(Voice v, Buffer& b, double t, double len, float hz, float gain, float pan,
                std::uint32_t seed) {
    switch (v) {
        case Voice::None:
            return;
        case Voice::Flute:
            return flute(b, t, len, hz, gain, pan, seed);
        case Voice::Pluck:
            return pluck(b, t, len, hz, gain, pan, seed, 0.8f);
        case Voice::Bell:
            // Bell decay follows the length, so short notes are stretched to half a second to keep
            // them from sounding clipped.
            return bell(b, t, std::max(len, 0.5), hz, gain * 0.6f, pan);
        case Voice::Marimba:
            return marimba(b, t, len, hz, gain, pan);
    }
}

}  // namespace

// Assumes four beats to the bar: 8 bars at 120 bpm last 16 s.
double song_length(const SongPlan& plan) {
    return plan.bars * 4 * 60.0 / plan.bpm;
}

ClipPtr render_song(std::string name, const SongPlan& p, std::uint64_t seed) {
    SynthRandom rnd(seed);
    const double length = song_length(p);
    Buffer b(length, 2);
    const double step = length / (p.bars * kSteps);
    // `swing` is a fraction of a step. With steps of 0.125 s and a swing of 0.2, step 3 of bar 1
    // falls at 19.2 steps, or 2.4 s.
    auto when = [&](int bar, int s) {
        // Swing: every second sixteenth comes late.
        return (bar * kSteps + s + (s % 2 == 1 ? p.swing : 0.0f)) * step;
    };
    auto note_seed = [&] { return static_cast<std::uint32_t>(rnd.next()); };
    const float tonic = midi_hz(static_cast<float>(p.root - 12));

    // The loop length given to the drone is the buffer's own, which is what makes its partials
    // meet at the seam.
    if (p.drone) drone(b, midi_hz(static_cast<float>(p.root - 24)), 0.05f, length);

    // Melody.
    if (p.lead != Voice::None) {
        for (const Note& n : compose_melody(p, rnd)) {
            const float hz = midi_hz(static_cast<float>(to_midi(p, n.degree)));
            const float accent = n.step % 4 == 0 ? 1.0f : 0.85f;
            // The note sounds for 95% of its slot, leaving a small gap before the next.
            play_voice(p.lead, b, when(n.bar, n.step), n.length * step * 0.95, hz,
                       0.42f * accent * rnd.range(0.9f, 1.0f), 0.15f, note_seed());
        }
    }

    // Accompaniment: chord tones an octave below the tune, on the off-beats or running.
    if (p.accompaniment != Voice::None) {
        for (int bar = 0; bar < p.bars; ++bar) {
            const int c = p.chords[static_cast<std::size_t>(bar)];
            static constexpr std::array<int, 4> kArp{0, 2, 4, 2};
            static constexpr std::array<int, 4> kRun{0, 2, 4, 7};
            if (p.arpeggio_ostinato) {
                // Integer division gives 0 in the first half and 1 in the second: with 8 bars,
                // bars 0 to 3 stay low and 4 to 7 are lifted.
                const int lift = bar * 2 / p.bars;  // the second half climbs an octave
                for (int s = 0; s < kSteps; ++s) {
                    const int d = c + kRun[static_cast<std::size_t>(s % 4)] - 7 + 7 * lift;
                    const float swell = 0.55f + 0.45f * static_cast<float>(bar * kSteps + s) /
                                                    static_cast<float>(p.bars * kSteps);
                    play_voice(p.accompaniment, b, when(bar, s), step * 0.9,
                               midi_hz(static_cast<float>(to_midi(p, d))),
                               (s % 4 == 0 ? 0.3f : 0.2f) * swell, -0.3f, note_seed());
                }
            } else {
                for (int k = 0; k < 4; ++k) {
                    const int d = c + kArp[static_cast<std::size_t>(k)] - 7;
                    // The four chord tones fall on steps 2, 6, 10 and 14, halfway between the
                    // beats.
                    play_voice(p.accompaniment, b, when(bar, 2 + 4 * k), step * 1.8,
                               midi_hz(static_cast<float>(to_midi(p, d))), 0.2f, -0.3f,
                               note_seed());
                }
            }
        }
    }

    // Bass: the chord's root, its fifth on the half bar, busier for the dance grooves.
    for (int bar = 0; bar < p.bars; ++bar) {
        const int c = p.chords[static_cast<std::size_t>(bar)];
        const float root_hz = midi_hz(static_cast<float>(to_midi(p, c) - 24));
        // Four scale degrees above the root is the chord's fifth; going through `to_midi` keeps it
        // in the scale.
        const float fifth_hz = midi_hz(static_cast<float>(to_midi(p, c + 4) - 24));
        switch (p.groove) {
            case Groove::Bhangra:
            case Groove::Garba:
                bass(b, when(bar, 0), step * 3, root_hz, 0.45f, 0);
                bass(b, when(bar, 6), step * 2, root_hz, 0.35f, 0);
                bass(b, when(bar, 8), step * 3, fifth_hz, 0.4f, 0);
                bass(b, when(bar, 14), step * 2, root_hz, 0.3f, 0);
                break;
            case Groove::Pulse:
                for (int s = 0; s < kSteps; s += 2) {
                    bass(b, when(bar, s), step * 1.5, root_hz, s % 8 == 0 ? 0.4f : 0.28f, 0);
                }
                break;
            case Groove::TablaSoft:
            case Groove::TablaFast:
                bass(b, when(bar, 0), step * 7, root_hz, 0.4f, 0);
                bass(b, when(bar, 8), step * 6, fifth_hz, 0.32f, 0);
                break;
        }
    }

    // Drums: each stroke rendered twice (the skins never sound quite alike) and then laid down
    // wherever the pattern strikes, with a little life in the loudness. The last bar of a pulse
    // rolls into the loop.
    const std::vector<DrumLine> lines = groove_lines(p.groove);
    for (const DrumLine& line : lines) {
        std::array<Buffer, 2> strokes{Buffer(0.8, 1), Buffer(0.8, 1)};
        // The strokes are rendered at full gain and centre pan, because `mix_in` applies the
        // line's gain and pan to each hit.
        for (Buffer& stroke : strokes) line.hit(stroke, 0, 1.0f, 0, note_seed(), tonic);
        int n = 0;
        for (int bar = 0; bar < p.bars; ++bar) {
            for (int s = 0; s < kSteps; ++s) {
                const char c = line.pattern[static_cast<std::size_t>(s)];
                if (c == '.') continue;
                const float g = line.gain * (c == 'X' ? 1.2f : 1.0f) * rnd.range(0.85f, 1.0f);
                // `n` advances only on actual hits, so the two versions alternate from stroke to
                // stroke whatever the rests.
                b.mix_in(strokes[static_cast<std::size_t>(n++ % 2)], when(bar, s), g, line.pan);
            }
        }
    }
    if (p.groove == Groove::Pulse) {
        // The roll fills the second half of the bar on every sixteenth, rising in gain from 0.12
        // to 0.33.
        for (int s = 8; s < kSteps; ++s) {
            dhol_treble(b, when(p.bars - 1, s), 0.12f + 0.03f * static_cast<float>(s - 8), 0.1f,
                        note_seed());
        }
    }

    // This has to come after all layers, since it scales the finished mix.
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

}  // namespace manja::audio::synth
