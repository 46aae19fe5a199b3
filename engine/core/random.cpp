#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

// The 128-bit product of two 64-bit numbers, as its high and low halves (standard C++ has no
// 128-bit type).
struct Wide {
    std::uint64_t high, low;
};
Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), a * b};
}

// A number in [0, range) from the generator's 64 bits, by multiplying and keeping the high half,
// drawing again only for the few products that would favour some numbers (Lemire's method).
// The standard library's uniform_int_distribution is not used: each library maps the same bits
// differently (GNU's does exactly this; LLVM's, the web build's, masks and rejects), so a seed
// would draw other questions in the browser than on the desktop, and the walkthroughs, chosen
// for what their seed draws, would meet other exams there.
std::uint64_t below(std::mt19937_64& g, std::uint64_t range) {
    Wide product = multiply(g(), range);
    if (product.low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (product.low < threshold) product = multiply(g(), range);
    }
    return product.high;
}
}  // namespace

int randomRange(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(below(generator(), range)));
}

void seedRandom(std::uint64_t seed) { generator().seed(seed); }
void unseedRandom() { generator().seed(std::random_device{}()); }

}  // namespace engine
