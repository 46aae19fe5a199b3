#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
}  // namespace

int randomRange(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(generator());
}

void seedRandom(std::uint64_t seed) { generator().seed(seed); }
void unseedRandom() { generator().seed(std::random_device{}()); }

}  // namespace engine
