/*
 * Checks the two counters at the bottom of the screen: where they sit, which events change them,
 * and what the window shows. Counters are made with new and join the world by themselves, so
 * events reach them through WorldManager::onEvent() and pictures come from its draw(). The drawing
 * tests start a real display, read its picture back into characters and colours, and are skipped
 * where no X display is available.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventOut.h"
#include "EventStack.h"
#include "EventStart.h"
#include "EventStep.h"
#include "EventView.h"
#include "Points.h"
#include "Printers.h"
#include "Retries.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "WorldManager.h"

namespace {

class CountersTest : public testing::Test {
protected:
    void SetUp() override {
        const tw::Box screen(tw::Vector(0, 0), 80, 24);
        tw::WorldManager::getInstance().setBoundary(screen);
        tw::WorldManager::getInstance().setView(screen);
    }
    // The tests never delete the counters they make; the world holds them, and shutting it down
    // keeps them out of the next test.
    void TearDown() override { tw::WorldManager::getInstance().shutDown(); }
};

TEST_F(CountersTest, EachSitsOneRowAboveItsBottomAnchor) {
    auto* points = new Points;
    auto* retries = new Retries;
    // With 80 columns this is 66.67, and 22 is one above the last row, 23. The f matters:
    // whole-number division would give 66 here, and 13 instead of 13.33 for the other counter.
    EXPECT_EQ(points->getPosition(), tw::Vector(80.0f * 5 / 6, 22));
    EXPECT_EQ(points->getLocation(), tw::ViewObjectLocation::BottomRight);
    EXPECT_EQ(points->getLabel(), "Points:");
    EXPECT_EQ(points->getColor(), tw::Color::YELLOW);
    EXPECT_EQ(points->getType(), "Points");
    EXPECT_EQ(retries->getPosition(), tw::Vector(80.0f / 6, 22));
    EXPECT_EQ(retries->getLocation(), tw::ViewObjectLocation::BottomLeft);
    EXPECT_EQ(retries->getLabel(), "Cash Spent: $");
    EXPECT_EQ(retries->getColor(), tw::Color::GREEN);
    EXPECT_EQ(retries->getType(), "Retries");
    EXPECT_EQ(points->getValue(), 0);
    EXPECT_EQ(retries->getValue(), 0);
}

struct CountCase {
    const char* name;
    std::function<std::unique_ptr<tw::Event>()> make;
    // Both counts are those expected after the event has been delivered twice.
    int points;
    int retries;
    friend std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in
// testing::Test a second time.
class CountTest : public CountersTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, EachCounterCountsOnlyItsOwnEvent) {
    auto* points = new Points;
    auto* retries = new Retries;
    const std::unique_ptr<tw::Event> event = GetParam().make();
    // Sent twice to tell adding from setting: the view event with 5 must end at 10, the stack
    // event at 20, and the start event at 2 in the other counter.
    tw::WorldManager::getInstance().onEvent(event.get());
    tw::WorldManager::getInstance().onEvent(event.get());
    EXPECT_EQ(points->getValue(), GetParam().points);
    EXPECT_EQ(retries->getValue(), GetParam().retries);
}

INSTANTIATE_TEST_SUITE_P(
    Events, CountTest,
    testing::Values(
        CountCase{"stack", [] { return std::make_unique<EventStack>(nullptr); }, 20, 0},
        CountCase{"start", [] { return std::make_unique<EventStart>(); }, 0, 2},
        CountCase{"step", [] { return std::make_unique<tw::EventStep>(); }, 0, 0},
        CountCase{"keyboard", [] { return std::make_unique<tw::EventKeyboard>(); }, 0, 0},
        CountCase{
            "collision",
            [] { return std::make_unique<tw::EventCollision>(nullptr, nullptr, tw::Vector()); }, 0,
            0},
        CountCase{"out", [] { return std::make_unique<tw::EventOut>(); }, 0, 0},
        CountCase{"view_for_points",
                  [] { return std::make_unique<tw::EventView>("Points:", 5, true); }, 10, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// A counter at the largest int stays there rather than wrapping to a negative count.
TEST_F(CountersTest, CountsStopAtTheLargestInt) {
    auto* points = new Points;
    auto* retries = new Retries;
    // The first 10 points give INT_MAX - 5 and the second 10 would overflow. The other counter
    // reaches INT_MAX in the first round and must stay there in the second.
    points->setValue(INT_MAX - 15);
    retries->setValue(INT_MAX - 1);
    const EventStack stack(nullptr);
    const EventStart start;
    for (int i = 0; i < 2; i++) {
        tw::WorldManager::getInstance().onEvent(&stack);
        tw::WorldManager::getInstance().onEvent(&start);
    }
    EXPECT_EQ(points->getValue(), INT_MAX);
    EXPECT_EQ(retries->getValue(), INT_MAX);
}

struct TextCase {
    const char* name;
    int value;
    int first_column;  // of the padded text, in whole cells left of its fraction
    // Includes the blank at each end, which counts towards the length that is centred.
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

class PointsTextTest : public CountersTest, public testing::WithParamInterface<TextCase> {};

// The text is centred on the fractional column 66.67, so it is read a third of a cell
// short of whole cells: 61 here stands for column 61.67.
TEST_P(PointsTextTest, PaddedTextStartsHalfItsLengthLeftOfThePosition) {
    if (!tw_test::displayAvailable()) {
        GTEST_SKIP() << "needs an X display";
    }
    tw_test::ScratchDir scratch;
    tw_test::installFont(scratch);
    ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
    auto* points = new Points;
    points->setValue(GetParam().value);
    tw::WorldManager::getInstance().draw();
    const tw_test::ScreenReader reader(tw_test::TEST_FONT, 2.0f / 3.0f);
    const tw_test::Screen screen = reader.read(tw_test::captureDisplay());
    const std::string text = GetParam().text;
    // Half the length is rounded down: " Points: 0 " has 11 characters, so it starts 5 left of
    // 66.67, at 61.67. One more cell on each side must be blank, which shows that nothing longer
    // was drawn.
    EXPECT_EQ(screen.text[22].substr(GetParam().first_column - 1, text.size() + 2),
              " " + text + " ");
    EXPECT_EQ(screen.colors[22].substr(GetParam().first_column + 1, 7), "yyyyyyy");
}

INSTANTIATE_TEST_SUITE_P(Values, PointsTextTest,
                         testing::Values(TextCase{"zero", 0, 61, " Points: 0 "},
                                         TextCase{"hundred", 100, 60, " Points: 100 "},
                                         TextCase{"thousand", 1000, 59, " Points: 1000 "}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

TEST_F(CountersTest, CashDisplayReadsZeroInGreenAboveTheBottomLeftAnchor) {
    if (!tw_test::displayAvailable()) {
        GTEST_SKIP() << "needs an X display";
    }
    tw_test::ScratchDir scratch;
    tw_test::installFont(scratch);
    ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
    new Retries;
    tw::WorldManager::getInstance().draw();
    // The counter's column is 80 / 6 = 13.33, so this reader looks a third of a cell to the right.
    const tw_test::ScreenReader reader(tw_test::TEST_FONT, 1.0f / 3.0f);
    const tw_test::Screen screen = reader.read(tw_test::captureDisplay());
    // The padded text has 17 characters and starts 8 left of 13.33, at 5.33; its own blank fills
    // column 5 and the C falls in column 6.
    EXPECT_EQ(screen.text[22].substr(0, 25), "      Cash Spent: $ 0    ");
    EXPECT_EQ(screen.colors[22].substr(0, 25), "......gggg.gggggg.g.g....");
    EXPECT_EQ(screen.text[23], std::string(80, ' '));
}

}  // namespace
