#include "music_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "random.h"

namespace assetgen {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Note {
    double beat;   // from the start of the tune
    double beats;  // held for
    int midi;
    double level;
};

// One sample of an instrument, `t` seconds into a note held for `held` seconds.
using Voice = std::function<double(double t, double held, double hz)>;

// A tune of whole bars whose notes are mixed round a ring: a tail that rings past the end is heard
// over the start of the next round, as it would be if the tune were played again and again.
class LoopMix {
public:
    LoopMix(double bpm, int bars) : beatSeconds_(60.0 / bpm), wave_(bars * 4 * 60.0 / bpm) {}

    // `ring` is how long the note sounds after it is let go; it ends in a short fade so no note
    // is ever cut off mid-swing.
    void add(const std::vector<Note>& notes, const Voice& voice, double ring) {
        const std::size_t n = wave_.size();
        for (const Note& note : notes) {
            const double held = note.beats * beatSeconds_;
            const double hz = noteHz(note.midi);
            const double total = held + ring;
            const auto start = static_cast<std::size_t>(std::lround(note.beat * beatSeconds_ * Wave::sampleRate));
            const auto count = std::min(n, static_cast<std::size_t>(total * Wave::sampleRate));
            for (std::size_t j = 0; j < count; ++j) {
                const double t = Wave::timeOf(j);
                const double tail = std::clamp((total - t) / 0.03, 0.0, 1.0);
                wave_[(start + j) % n] += note.level * tail * voice(t, held, hz);
            }
        }
    }
    void addNoise(const std::vector<double>& beats, double level, double seconds, std::uint64_t seed) {
        const std::size_t n = wave_.size();
        Random random(seed);
        for (double beat : beats) {
            const auto start = static_cast<std::size_t>(std::lround(beat * beatSeconds_ * Wave::sampleRate));
            const auto count = static_cast<std::size_t>(seconds * Wave::sampleRate);
            // A band of noise: the difference of two low-passes keeps the hiss, not the rumble.
            double low = 0.0;
            double high = 0.0;
            for (std::size_t j = 0; j < count; ++j) {
                const double t = Wave::timeOf(j);
                const double x = random.noise();
                low += 0.55 * (x - low);
                high += 0.08 * (x - high);
                const double env = std::min(1.0, t / 0.004) * std::exp(-t / (seconds / 4.0)) *
                                   std::clamp((seconds - t) / 0.01, 0.0, 1.0);
                wave_[(start + j) % n] += level * env * (low - high);
            }
        }
    }

    Wave finished() {
        wave_.normalise(MusicSynth::peakDbfs);
        return wave_;
    }

private:
    double beatSeconds_;
    Wave wave_;
};

double rise(double t, double seconds) {
    return t >= seconds ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// Let go after `held` seconds: the note dies away over `release`.
double letGo(double t, double held, double release) { return t <= held ? 1.0 : std::exp(-(t - held) / release); }

// A music box: bright, struck, with the slightly sharp upper partial of a metal tine.
double musicBox(double t, double held, double hz) {
    return rise(t, 0.003) * letGo(t, held, 0.25) *
           (std::exp(-t / 0.9) * std::sin(twoPi * hz * t) +
            0.25 * std::exp(-t / 0.25) * std::sin(twoPi * 2.0 * hz * t) +
            0.08 * std::exp(-t / 0.12) * std::sin(twoPi * 4.07 * hz * t));
}

// A marimba: a woody knock with its fourth-partial overtone that dies quickly.
double marimba(double t, double held, double hz) {
    return rise(t, 0.004) * letGo(t, held, 0.15) *
           (std::exp(-t / 0.45) * std::sin(twoPi * hz * t) +
            0.18 * std::exp(-t / 0.06) * std::sin(twoPi * 3.93 * hz * t));
}

// A plucked harp string, softer than the melody.
double harp(double t, double held, double hz) {
    return rise(t, 0.006) * letGo(t, held, 0.4) * std::exp(-t / 1.2) *
           (std::sin(twoPi * hz * t) + 0.3 * std::sin(twoPi * 2.0 * hz * t) + 0.1 * std::sin(twoPi * 3.0 * hz * t));
}

// A warm pad: two voices a little apart, swelling in and out of each chord.
double pad(double t, double held, double hz) {
    const double env = rise(t, 0.6) * letGo(t, held, 0.5);
    return env * (std::sin(twoPi * hz * t) + 0.7 * std::sin(twoPi * (hz * 1.004) * t + 1.0) +
                  0.15 * std::sin(twoPi * 2.0 * hz * t));
}

// A round bass with enough of its second and third partials to be heard on small speakers.
double bass(double t, double held, double hz) {
    return rise(t, 0.01) * letGo(t, held, 0.12) * std::exp(-t / 1.5) *
           (std::sin(twoPi * hz * t) + 0.45 * std::sin(twoPi * 2.0 * hz * t) + 0.15 * std::sin(twoPi * 3.0 * hz * t));
}

// Chords of one bar each (or two beats when a bar has two), as a pad and as a broken harp chord.
struct Chord {
    double beat;
    double beats;
    int root;  // in the third octave
    std::vector<int> tones;
};

std::vector<Note> padNotes(const std::vector<Chord>& chords, double level) {
    std::vector<Note> notes;
    for (const Chord& c : chords) {
        for (int tone : c.tones) notes.push_back({c.beat, c.beats, tone, level});
    }
    return notes;
}

}  // namespace

Wave MusicSynth::menuTune() {
    LoopMix mix(84.0, 8);
    // F | Dm | Bb | C | F | Am | Bb C | F
    const std::vector<Chord> chords{{0, 4, 53, {53, 57, 60}},  {4, 4, 50, {50, 53, 57}},  {8, 4, 46, {50, 53, 58}},
                                    {12, 4, 48, {48, 52, 55}}, {16, 4, 53, {53, 57, 60}}, {20, 4, 45, {52, 57, 60}},
                                    {24, 2, 46, {50, 53, 58}}, {26, 2, 48, {48, 52, 55}}, {28, 4, 53, {53, 57, 60}}};
    const std::vector<Note> melody{
        {0, 1, 69, 1},     {1, 1, 72, 0.9},   {2, 2, 77, 1},                         // a c f
        {4, 1, 76, 0.9},   {5, 1, 74, 0.85},  {6, 2, 69, 0.9},                       // e d a
        {8, 1, 70, 0.9},   {9, 1, 74, 0.85},  {10, 1, 77, 0.95}, {11, 1, 74, 0.8},   // bb d f d
        {12, 3, 72, 0.95},                                                           // c
        {16, 1, 69, 1},    {17, 1, 72, 0.9},  {18, 1, 77, 0.95}, {19, 1, 81, 0.9},   // a c f a
        {20, 1, 79, 0.9},  {21, 1, 76, 0.85}, {22, 2, 72, 0.9},                      // g e c
        {24, 1, 74, 0.9},  {25, 1, 70, 0.8},  {26, 1, 72, 0.9},  {27, 1, 76, 0.85},  // d bb c e
        {28, 3, 77, 1}};                                                             // f
    std::vector<Note> arpeggio;
    for (const Chord& c : chords) {
        // Root, fifth, octave, fifth, in eighths, the first of each chord a little louder.
        const std::vector<int> shape{c.root, c.root + 7, c.root + 12, c.root + 7};
        for (int k = 0; k < static_cast<int>(c.beats * 2); ++k) {
            arpeggio.push_back({c.beat + 0.5 * k, 0.5, shape[static_cast<std::size_t>(k % 4)], k == 0 ? 0.5 : 0.38});
        }
    }
    std::vector<Note> low;
    for (const Chord& c : chords) low.push_back({c.beat, c.beats - 0.25, c.root - 12, 0.55});

    mix.add(padNotes(chords, 0.07), pad, 0.8);
    mix.add(arpeggio, harp, 1.2);
    mix.add(low, bass, 0.4);
    mix.add(melody, musicBox, 1.5);
    return mix.finished();
}

Wave MusicSynth::levelTune() {
    LoopMix mix(96.0, 8);
    // G | Em | C | D | G | C | Am D | G
    const std::vector<Chord> chords{{0, 4, 55, {55, 59, 62}},  {4, 4, 52, {52, 55, 59}},  {8, 4, 48, {52, 55, 60}},
                                    {12, 4, 50, {50, 54, 57}}, {16, 4, 55, {55, 59, 62}}, {20, 4, 48, {52, 55, 60}},
                                    {24, 2, 45, {52, 57, 60}}, {26, 2, 50, {50, 54, 57}}, {28, 4, 55, {55, 59, 62}}};
    const std::vector<Note> melody{
        {0, 1, 67, 0.9},   {1, 1, 71, 0.85},     {2, 1, 74, 0.95},  {3, 1, 71, 0.8},    // g b d b
        {4, 1.5, 76, 1},   {5.5, 0.5, 74, 0.8},  {6, 2, 71, 0.9},                       // e d b
        {8, 1, 72, 0.9},   {9, 1, 76, 0.85},     {10, 1, 79, 0.95}, {11, 1, 76, 0.8},   // c e g e
        {12, 1.5, 78, 1},  {13.5, 0.5, 76, 0.8}, {14, 2, 74, 0.9},                      // f# e d
        {16, 1, 71, 0.9},  {17, 1, 74, 0.85},    {18, 1, 79, 0.95}, {19, 1, 74, 0.8},   // b d g d
        {20, 1, 76, 0.9},  {21, 1, 79, 0.85},    {22, 1, 76, 0.85}, {23, 1, 72, 0.8},   // e g e c
        {24, 1, 69, 0.85}, {25, 1, 72, 0.85},    {26, 1, 74, 0.9},  {27, 1, 78, 0.85},  // a c d f#
        {28, 2, 79, 1},    {30, 1, 74, 0.85},    {31, 1, 71, 0.8}};                     // g d b
    // A walking bass: root on the first beat, fifth on the third, a step on the fourth.
    std::vector<Note> low;
    for (const Chord& c : chords) {
        const int root = c.root - 12;
        low.push_back({c.beat, 1.8, root, 0.6});
        if (c.beats == 4) low.push_back({c.beat + 2, 1.8, root + 7, 0.5});
    }
    std::vector<double> shaker;
    for (int k = 0; k < 32; ++k) shaker.push_back(k + 0.5);

    mix.add(padNotes(chords, 0.05), pad, 0.6);
    mix.add(low, bass, 0.3);
    mix.add(melody, marimba, 1.0);
    mix.addNoise(shaker, 0.10, 0.09, 51);
    return mix.finished();
}

}  // namespace assetgen
