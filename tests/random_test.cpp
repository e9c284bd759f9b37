/*
 * Holds tw::Random to the numbers of the C library's rand(), then checks the bounded draws of
 * between(). Tests mostly seed a generator of their own, while tw::Random::game() is one sequence
 * shared by the whole process. The first test on that shared sequence compares it with a fresh
 * generator, so it needs game() undrawn until then.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>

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

// 0 sits beside 1, the seed rand() has when srand() was never called, and 4000000000 lies above
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest, testing::Values(1u, 0u, 42u, 4000000000u));

TEST(RandomTest, TheGameSequenceIsTheUnseededOneAndNothingElseMovesIt) {
    tw::Random unseeded;
    // Had game() shared state with rand(), these calls would shift it against the unseeded copy.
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
    // One draw comes before the copy, so a return to the start of the sequence would not pass for
    // a return to the saved place.
    const tw::Random saved = random;
    const int first = random.next();
    (void)random.next();
    random = saved;
    EXPECT_EQ(random.next(), first);
}

struct Span {
    int low;
    int high;
};

void PrintTo(const Span& span, std::ostream* os) {
    *os << span.low << " to " << span.high;
}

class RandomBetweenTest : public testing::TestWithParam<Span> {};

// Every number stays inside, the ends included, and a small span's numbers come about
// equally often.
TEST_P(RandomBetweenTest, StaysWithinTheBoundsAndCoversThemEvenly) {
    const int low = std::min(GetParam().low, GetParam().high);
    const int high = std::max(GetParam().low, GetParam().high);
    // Widened before subtracting: INT_MIN to INT_MAX holds 4294967296 values, too many for an int.
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    tw::Random random(7);
    std::map<int, int> counts;
    constexpr int DRAWS = 60000;
    for (int i = 0; i < DRAWS; i++) {
        // The bounds go in unsorted, so Span{6, 1} checks that between() takes them in either
        // order.
        const int value = random.between(GetParam().low, GetParam().high);
        ASSERT_GE(value, low) << "draw " << i;
        ASSERT_LE(value, high) << "draw " << i;
        if (span <= 12) {
            counts[value]++;
        }
    }
    if (span <= 12) {
        // The map has entries only for values that were drawn, so a size equal to the span means
        // none was missed. For 1 to 6 that is 6 entries, each expected 10000 times and allowed
        // 9000 to 11000.
        ASSERT_EQ(static_cast<std::int64_t>(counts.size()), span);
        const double expected = static_cast<double>(DRAWS) / static_cast<double>(span);
        for (const auto& [value, count] : counts) {
            EXPECT_NEAR(count, expected, expected * 0.1) << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomBetweenTest,
                         testing::Values(Span{0, 0}, Span{1, 6}, Span{6, 1}, Span{-3, 3},
                                         Span{INT_MAX - 2, INT_MAX}, Span{INT_MIN, INT_MIN + 4},
                                         Span{0, tw::Random::MAX}, Span{-1, tw::Random::MAX},
                                         Span{INT_MIN, INT_MAX}));

// A wide span spreads over both halves, so the second draw is not lost.
TEST(RandomTest, TheWidestSpanReachesBothSigns) {
    tw::Random random(3);
    int negative = 0;
    for (int i = 0; i < 1000; i++) {
        negative += random.between(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    }
    // About 500 of the 1000 draws should be negative; the fixed seed makes the count the same on
    // every run.
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);
}

TEST(RandomTest, AGamesOwnSequenceLeavesTheGameSequenceAlone) {
    // Copying game() where it stands now lets this test work however many draws came before it.
    tw::Random copy = tw::Random::game();
    tw::Random dice(2027);
    for (int i = 0; i < 100; i++) {
        (void)dice.between(1, 6);
    }
    EXPECT_EQ(tw::Random::game().next(), copy.next());
}
