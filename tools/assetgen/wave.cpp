/*
 * Holds a sound as doubles and stores it as a 16-bit mono WAV file. Samples are filled in through
 * the index operator, fade and normalise reshape them in place, and write converts a copy through
 * pcm16. Fading can lower the peak, so normalise must come after it where the exact level matters.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

// Sends the lowest byte first, as WAV requires on any host: 0x1234 in two bytes goes out as 34,
// 12.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

}  // namespace

Wave::Wave(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

void Wave::normalise(double peakDbfs) {
    double peak = 0.0;
    for (double s : samples_) {
        peak = std::max(peak, std::fabs(s));
    }
    // Silence has no peak to scale from, and the gain below would divide by zero.
    if (peak <= 0.0) {
        throw std::logic_error("silent sound");
    }
    // At -20 dBFS the target is 0.1, so a peak of 0.5 gives a gain of 0.2.
    const double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (double& s : samples_) {
        s *= gain;
    }
}

void Wave::fade(double inSeconds, double outSeconds) {
    const auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    const double inCount = inSeconds * sampleRate;
    const double outCount = outSeconds * sampleRate;
    const std::size_t n = samples_.size();
    // Overlapping ramps multiply, so a short clip may never reach full gain.
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (inCount > 0.0) {
            g *= ramp(static_cast<double>(i) / inCount);
        }
        if (outCount > 0.0) {
            g *= ramp(static_cast<double>(n - 1 - i) / outCount);
        }
        samples_[i] *= g;
    }
}

std::vector<std::int16_t> Wave::pcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Clamping first keeps 1.2 at 32767 instead of overflowing the 16-bit range.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples_[i], -1.0, 1.0) * 32767.0));
    }
    return out;
}

void Wave::write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::vector<std::int16_t> pcm = pcm16();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, sampleRate, 4);
    putLe(out, sampleRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (std::int16_t s : pcm) {
        putLe(out, static_cast<std::uint16_t>(s), 2);
    }
    // Stream errors stick, so one check covers the opening and the writes above.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace assetgen
