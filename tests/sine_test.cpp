// The engine's own sine: close to the C library's, and the same bits everywhere, which
// the browser build relies on to play a demo as the desktop does.
#include "Sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Units in the last place between two doubles of one sign.
double ulpsApart(double a, double b) {
    if (a == b) {
        return 0;
    }
    return std::fabs(a - b) / std::fabs(std::nextafter(b, 2 * b) - b);
}

struct Arguments {
    const char* name;
    std::vector<double> values;
};

std::vector<double> random(double low, double high, int count) {
    std::mt19937_64 generator(7);
    std::uniform_real_distribution<double> pick(low, high);
    std::vector<double> values;
    for (int i = 0; i < count; i++) {
        values.push_back(pick(generator));
    }
    return values;
}

std::vector<double> frameCounts() {
    std::vector<double> values;
    for (int n = 0; n < 200000; n++) {
        values.push_back(n);
    }
    return values;
}

// Where reducing by pi/2 cancels most bits.
std::vector<double> nearQuarterTurns() {
    std::vector<double> values;
    for (int n = 1; n < 4000; n++) {
        const double turn = n * 1.5707963267948966;
        values.insert(values.end(), {turn, std::nextafter(turn, 0.0), std::nextafter(turn, 1e9)});
    }
    return values;
}

class SineTest : public testing::TestWithParam<Arguments> {};

TEST_P(SineTest, IsWithinOneUlpOfTheLibrarysAndOdd) {
    for (const double x : GetParam().values) {
        const double expected = std::sin(x);
        ASSERT_LE(ulpsApart(tw::sine(x), expected), 1.0) << "x = " << std::hexfloat << x;
        ASSERT_EQ(tw::sine(-x), -tw::sine(x)) << "x = " << std::hexfloat << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SineTest,
    testing::Values(Arguments{"tiny", {0.0, 0x1p-1000, 0x1p-30, 1e-9, 0x1p-26}},
                    Arguments{"a_quarter_turn", random(-0.79, 0.79, 100000)},
                    Arguments{"swing_phases", random(-2, 400, 200000)},
                    Arguments{"frame_counts", frameCounts()},
                    Arguments{"near_quarter_turns", nearQuarterTurns()},
                    Arguments{"up_to_a_million", random(-1.6e6, 1.6e6, 200000)}),
    [](const testing::TestParamInfo<Arguments>& info) { return info.param.name; });

// Every build gives these bits (the browser build's WebAssembly as well as the desktop's);
// another compiler setting (fused multiply-adds, fast maths) would change them.
TEST(SineBits, AreTheEnginesOwn) {
    struct Case {
        double x;
        double sine;
    };
    const Case cases[] = {
        {0x1p-1, 0x1.eaee8744b05fp-2},
        {0x1p+0, 0x1.aed548f090ceep-1},
        {0x1p+1, 0x1.d18f6ead1b446p-1},
        {0x1.8p+1, 0x1.210386db6d55bp-3},
        {0x1.4p+3, -0x1.1689ef5f34f52p-1},
        {0x1.9p+6, -0x1.03425b78c4db8p-1},
        {0x1.f4p+9, 0x1.a75cc150a206bp-1},
        {0x1.81c8p+13, -0x1.fccfa2cc8a02bp-1},
        {-0x1.dp+2, -0x1.a56adb62a27b9p-1},
        {0x1.86ap+16, 0x1.24daa9c527e96p-5},
        {0x1.921fb54442d18p+0, 0x1p+0},
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
        {0x1.e240c9fbe76c9p+16, -0x1.ff50e60ab53f9p-1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tw::sine(c.x), c.sine) << "x = " << std::hexfloat << c.x;
    }
}

}  // namespace
