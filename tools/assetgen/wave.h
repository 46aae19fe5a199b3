#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// A mono sound at 44.1 kHz in doubles; turned into 16-bit PCM only when written.
class Wave {
public:
    static constexpr int sampleRate = 44100;

    explicit Wave(double seconds);

    std::size_t size() const { return samples_.size(); }
    double& operator[](std::size_t i) { return samples_[i]; }
    double operator[](std::size_t i) const { return samples_[i]; }
    static double timeOf(std::size_t i) { return static_cast<double>(i) / sampleRate; }

    // Scales so that the loudest sample sits at the given level (-3 dBFS for every game sound).
    void normalise(double peakDbfs);
    // Raised-cosine ramps at both ends, so a clip starts and stops without a click.
    void fade(double inSeconds, double outSeconds);

    std::vector<std::int16_t> pcm16() const;
    void write(const std::filesystem::path& file) const;

private:
    std::vector<double> samples_;
};

}  // namespace assetgen
