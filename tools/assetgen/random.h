#pragma once

#include <cstdint>

namespace assetgen {

// Small seeded generator (SplitMix64): the standard distributions may differ between library
// versions, and the assets must come out byte for byte the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [lo, hi).
    float uniform(float lo, float hi);
    // Uniform in [-1, 1), for noise.
    double noise();

private:
    std::uint64_t state_;
};

}  // namespace assetgen
