#pragma once
// The one random generator of the game: unseeded by default, seedable for reproducible runs.
#include <cstdint>

namespace engine {

// A uniform integer in [lo, hi); lo itself when the range is empty.
int randomRange(int lo, int hi);
void seedRandom(std::uint64_t seed);
// Back to an unpredictable seed (program start).
void unseedRandom();

}  // namespace engine
