// The seeded draws are the game's own arithmetic, the same on every platform: the walkthroughs'
// seeds were chosen for the questions and places they draw, and the web build (another standard
// library) must draw the very same numbers.
#include "engine/core/random.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    // What seed 6 drew when the walkthroughs were made (GNU's uniform_int_distribution then),
    // one draw after the other, from small ranges to the widest.
    struct Draw {
        int lo, hi, drawn;
    } draws[] = {
        {0, 3, 2},
        {0, 10, 5},
        {-5, 5, 3},
        {0, 1000000, 807203},
        {7, 8, 7},
        {0, 2147483647, 589415158},
        {-2147483647 - 1, 2147483647, 122262690},
    };
    seedRandom(6);
    for (const Draw& d : draws) EXPECT_EQ(randomRange(d.lo, d.hi), d.drawn) << "[" << d.lo << ", " << d.hi << ")";
    unseedRandom();
}

TEST(Random, DrawsStayInTheirRangeAndAnEmptyRangeGivesItsStart) {
    seedRandom(29);
    bool seen[5] = {};
    for (int i = 0; i < 500; ++i) {
        int r = randomRange(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        seen[r + 2] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(randomRange(4, 4), 4);
    EXPECT_EQ(randomRange(4, 1), 4);
    unseedRandom();
}

}  // namespace
