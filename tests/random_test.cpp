#include <gtest/gtest.h>

#include <cstdlib>

#include "Random.h"

class RandomSeedTest : public testing::TestWithParam<unsigned int> {};

// The game's demos were recorded against the C library's own numbers: the engine's
// sequence must be that one, draw for draw.
TEST_P(RandomSeedTest, DrawsWhatTheCLibraryDraws) {
    std::srand(GetParam());
    tw::Random random(GetParam());
    for (int i = 0; i < 100000; i++) {
        ASSERT_EQ(random.next(), std::rand()) << "draw " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest, testing::Values(1u, 0u, 42u, 4000000000u));

TEST(RandomTest, TheGameSequenceIsTheUnseededOneAndNothingElseMovesIt) {
    tw::Random unseeded;
    for (int i = 0; i < 1000; i++) {
        (void)std::rand();
    }
    for (int i = 0; i < 1000; i++) {
        ASSERT_EQ(tw::Random::game().next(), unseeded.next()) << "draw " << i;
    }
}

TEST(RandomTest, ASavedCopyRewinds) {
    tw::Random random;
    (void)random.next();
    const tw::Random saved = random;
    const int first = random.next();
    (void)random.next();
    random = saved;
    EXPECT_EQ(random.next(), first);
}
