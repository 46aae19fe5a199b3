/*
 * Advances one 64-bit state per draw, so the order of calls decides which value a caller gets.
 */
#include "random.h"

namespace assetgen {

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Random::uniform(float lo, float hi) {
    // The top 24 bits convert to float exactly.
    const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
}

double Random::noise() { return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 52) - 1.0; }

}  // namespace assetgen
