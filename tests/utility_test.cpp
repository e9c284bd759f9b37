#include "utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// What the clock below gives, or the real time when unset.
bool clock_set = false;
std::time_t clock_gives = 0;

}  // namespace

// Stands in for the C library's time() in this program, the engine's calls included.
extern "C" std::time_t time(std::time_t* out) noexcept {
    std::time_t now = clock_gives;
    if (!clock_set) {
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        now = real.tv_sec;
    }
    if (out != nullptr) {
        *out = now;
    }
    return now;
}

namespace {

struct ClockCase {
    const char* name;
    std::time_t now;
    const char* said;
    const char* text;

    friend std::ostream& operator<<(std::ostream& os, const ClockCase& c) { return os << c.name; }
};

class TimeStringTest : public testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override { clock_set = false; }
};

// Only time()'s own failure, -1, is one; the epoch is a time like any other.
TEST_P(TimeStringTest, FailsOnlyWhenTheClockDoes) {
    const ClockCase& c = GetParam();
    clock_set = true;
    clock_gives = c.now;
    testing::internal::CaptureStdout();
    const std::string text = tw::getTimeString();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TimeStringTest,
    testing::Values(ClockCase{"epoch", 0, "", "00:00:00"},
                    ClockCase{"afternoon", 13 * 3600 + 5 * 60 + 9, "", "13:05:09"},
                    ClockCase{"failed", -1, "ERROR in utility/getTimeString: time() returned NULL.",
                              "--:--:--"}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

}  // namespace
