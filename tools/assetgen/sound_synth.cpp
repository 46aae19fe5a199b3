/*
 * Computes mono-style sample values directly from decaying sines and low-passed noise, one loop
 * over the samples per sound. The one-shot sounds end in a shared step that fades the edges and
 * then sets the level, while the loop sets its level alone. Filters and running phases carry state
 * from one sample to the next, so those loops must go forward in time, one step per sample, with
 * fresh objects for each sound.
 */
#include "sound_synth.h"

#include <array>
#include <cmath>
#include <numbers>

#include "random.h"

namespace assetgen {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Equal temperament from note 69 at 440 Hz: 12 steps up doubles the frequency, so 81 gives 880 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rounds to a whole number of cycles per loop, so the loop repeats without a seam.
double loopHz(double hz) { return std::round(hz * SoundSynth::loopSeconds) / SoundSynth::loopSeconds; }

// Raised cosine from 0 to 1, flat at both ends so a note starts without a click; halfway through
// it gives 0.5. Expects t >= 0, since the cosine would mirror the rise for negative times.
double attack(double t, double seconds) {
    return t >= seconds ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// One-pole low-pass; the coefficient comes from the cut-off frequency.
class LowPass {
public:
    explicit LowPass(double cutoffHz) : k_(1.0 - std::exp(-twoPi * cutoffHz / Wave::sampleRate)) {}
    // Each call advances the filter by one sample, so an instance serves one signal only.
    double operator()(double x) { return state_ += k_ * (x - state_); }

private:
    double k_;
    double state_ = 0.0;
};

// The fade comes first because it can lower the loudest sample; the level is then set from what
// remains.
Wave finished(Wave wave, double fadeIn, double fadeOut) {
    wave.fade(fadeIn, fadeOut);
    wave.normalise(SoundSynth::peakDbfs);
    return wave;
}

}  // namespace

Wave SoundSynth::success() {
    Wave wave(0.55);
    // A rising major arpeggio (C6, E6, G6), each note a small bell: fundamental, octave and the
    // bell's characteristic 2.76 partial, the higher ones dying sooner.
    const std::array<int, 3> notes{84, 88, 91};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double start = 0.085 * static_cast<double>(n);
        const double f = noteHz(notes[n]);
        for (std::size_t i = 0; i < wave.size(); ++i) {
            const double t = Wave::timeOf(i) - start;
            // Before its start a note must stay silent: with negative t the decays would exceed 1
            // and the note would be heard early, swelling.
            if (t < 0.0) {
                continue;
            }
            const double env = attack(t, 0.004);
            // Added rather than assigned because notes overlap: the first is still at about 0.65
            // when the second enters at 0.085 s.
            wave[i] += env * (std::exp(-t / 0.20) * std::sin(twoPi * f * t) +
                              0.30 * std::exp(-t / 0.10) * std::sin(twoPi * 2.0 * f * t) +
                              0.15 * std::exp(-t / 0.06) * std::sin(twoPi * 2.76 * f * t));
        }
    }
    return finished(wave, 0.002, 0.06);
}

Wave SoundSynth::click() {
    Wave wave(0.04);
    Random random(11);
    LowPass soften(3000.0);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = Wave::timeOf(i);
        wave[i] = std::exp(-t / 0.006) * std::sin(twoPi * 1400.0 * t) +
                  0.35 * std::exp(-t / 0.0025) * std::sin(twoPi * 2900.0 * t) +
                  0.25 * std::exp(-t / 0.003) * soften(random.noise());
    }
    return finished(wave, 0.0006, 0.01);
}

Wave SoundSynth::failure() {
    Wave wave(0.5);
    LowPass mellow(1400.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = Wave::timeOf(i);
        // Gliding down from 196 Hz to 123 Hz with a slow wobble: a sad "wah" rather than an alarm.
        const double f = 196.0 * std::pow(123.0 / 196.0, t / 0.5) * (1.0 + 0.015 * std::sin(twoPi * 6.0 * t));
        // Summing the phase keeps the wave continuous while f moves; sin(twoPi * f * t) would bend
        // the pitch further as t grows.
        phase += twoPi * f / Wave::sampleRate;
        double buzz = 0.0;
        for (int k = 1; k <= 5; ++k) {
            buzz += std::sin(k * phase) / std::pow(k, 1.4);
        }
        // Held until 0.3 s, then decaying from exactly 1, so there is no jump. About 0.19 is left
        // at 0.5 s, which the closing fade takes down.
        const double env = attack(t, 0.02) * (t < 0.3 ? 1.0 : std::exp(-(t - 0.3) / 0.12));
        wave[i] = env * mellow(buzz);
    }
    return finished(wave, 0.005, 0.05);
}

Wave SoundSynth::footstep() {
    Wave wave(0.08);
    Random random(23);
    LowPass first(450.0);
    LowPass second(450.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = Wave::timeOf(i);
        const double f = 60.0 + 40.0 * std::exp(-t / 0.02);
        phase += twoPi * f / Wave::sampleRate;
        const double thump = std::exp(-t / 0.025) * std::sin(phase);
        // Two filters in series cut the highs more steeply than one; each needs its own state. The
        // factor 4 lifts the little noise that gets through.
        const double scuff = 4.0 * std::exp(-t / 0.015) * second(first(random.noise()));
        wave[i] = attack(t, 0.002) * (thump + scuff);
    }
    return finished(wave, 0.001, 0.015);
}

Wave SoundSynth::examLoop() {
    Wave wave(loopSeconds);
    const std::size_t n = wave.size();
    // Four calm chords of two seconds each: Cmaj7, Am7, Fmaj7, G6.
    const std::array<std::array<int, 4>, 4> chords{
        {{48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 52}}};
    constexpr double chordSeconds = loopSeconds / 4.0;

    // Soft pad: each chord fades in and out of its neighbours with windows that add up to one and
    // wrap round the loop.
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double centre = chordSeconds * (static_cast<double>(c) + 0.5);
        for (int midi : chords[c]) {
            const double f = loopHz(noteHz(midi + 12));
            // Two extra cycles per loop, 0.25 Hz, give a slow beat and still close at the seam.
            const double detuned = f + 2.0 / loopSeconds;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = Wave::timeOf(i);
                double d = std::fabs(t - centre);
                // Distance the short way round the loop, in chord lengths. At t = 7.9 the first
                // chord (centre 1) is 1.1 s away, d = 0.55, w = 0.25; the last (centre 7) has d =
                // 0.45, w = 0.75.
                d = std::min(d, loopSeconds - d) / chordSeconds;
                const double w = d <= 0.35   ? 1.0
                                 : d >= 0.65 ? 0.0
                                             : 0.5 + 0.5 * std::cos(std::numbers::pi * (d - 0.35) / 0.3);
                if (w == 0.0) {
                    continue;
                }
                const double tremolo = 1.0 + 0.15 * std::sin(twoPi * 4.0 * t / loopSeconds);
                wave[i] += 0.10 * w * tremolo *
                           (std::sin(twoPi * f * t) + 0.8 * std::sin(twoPi * detuned * t) +
                            0.25 * std::sin(twoPi * 2.0 * f * t));
            }
        }
    }

    // Marimba arpeggio in eighth notes; tails that ring past the end continue at the start.
    const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 1};
    constexpr double beat = 0.25;
    const auto ring = static_cast<std::size_t>(1.2 * Wave::sampleRate);
    const int notes = static_cast<int>(loopSeconds / beat);
    for (int k = 0; k < notes; ++k) {
        // Eight notes of 0.25 s fill the two seconds of one chord, so the 32 notes change chord in
        // step with the pad.
        const auto& chord = chords[static_cast<std::size_t>(k) / 8];
        const double f = loopHz(noteHz(chord[static_cast<std::size_t>(pattern[static_cast<std::size_t>(k % 8)])] + 24));
        const auto start = static_cast<std::size_t>(std::lround(k * beat * Wave::sampleRate));
        const double accent = k % 4 == 0 ? 1.0 : 0.75;
        for (std::size_t j = 0; j < ring; ++j) {
            const double t = Wave::timeOf(j);
            const double tone = std::exp(-t / 0.28) * std::sin(twoPi * f * t) +
                                0.2 * std::exp(-t / 0.05) * std::sin(twoPi * 3.93 * f * t);
            // The last note starts at 7.75 s and rings 1.2 s, so its final 0.95 s lands at the
            // start of the loop.
            wave[(start + j) % n] += 0.32 * accent * attack(t, 0.005) * tone;
        }
    }
    // No fades here: they would leave a dip at the seam.
    wave.normalise(peakDbfs);
    return wave;
}

Wave SoundSynth::jump() {
    Wave wave(0.3);
    Random random(37);
    LowPass whooshLow(2500.0);
    LowPass whooshHigh(600.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = Wave::timeOf(i);
        // Fast rise that settles, with a springy wobble: the "boing".
        const double f = (230.0 + 620.0 * (1.0 - std::exp(-t / 0.07))) * (1.0 + 0.04 * std::sin(twoPi * 16.0 * t));
        phase += twoPi * f / Wave::sampleRate;
        const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        // One draw feeds both filters, so their difference cancels the lows they share and leaves
        // roughly the 600 to 2500 Hz band.
        const double noise = random.noise();
        const double whoosh = whooshLow(noise) - whooshHigh(noise);
        wave[i] = attack(t, 0.008) * std::exp(-t / 0.13) * (tone + 0.6 * whoosh);
    }
    return finished(wave, 0.002, 0.04);
}

}  // namespace assetgen
