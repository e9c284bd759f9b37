/*
 * Checks the heads-up objects that show a label and a value at a fixed place in the view. One
 * group covers placement: location and border together decide the position, which is worked out
 * again when either changes. Another sends view events and checks which labels react and how the
 * value changes. The last group draws to a real display, reads the screen back as text, and is
 * skipped where no display exists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "EventStep.h"
#include "EventView.h"
#include "Printers.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "ViewObject.h"
#include "WorldManager.h"

using tw::Vector;
using tw::ViewObjectLocation;

namespace {

class ViewObjectTest : public testing::Test {
protected:
    void SetUp() override {
        // The view is set before any ViewObject is made, since a new one takes its default
        // position from the extents: a width of 80 gives x = 40.
        tw::WorldManager::getInstance().setView(tw::Box(Vector(3, 7), 80, 24));
    }
    // Deletes the objects that the tests create with new and never delete themselves.
    void TearDown() override { tw::WorldManager::getInstance().shutDown(); }
};

TEST_F(ViewObjectTest, NewViewObjectDefaults) {
    auto* hud = new tw::ViewObject;
    EXPECT_EQ(hud->getType(), "ViewObject");
    EXPECT_EQ(hud->getSolidness(), tw::Solidness::GHOST);
    EXPECT_EQ(hud->getAltitude(), 4);
    EXPECT_EQ(hud->getLocation(), ViewObjectLocation::TopCenter);
    EXPECT_EQ(hud->getPosition(), Vector(40, 1));
    EXPECT_TRUE(hud->getBorder());
    EXPECT_EQ(hud->getColor(), tw::Color::WHITE);
    EXPECT_EQ(hud->getValue(), 0);
    EXPECT_EQ(hud->getLabel(), "");
}

struct AnchorCase {
    const char* name;
    ViewObjectLocation location;
    Vector with_border;
    Vector without_border;
    friend std::ostream& operator<<(std::ostream& os, const AnchorCase& c) { return os << c.name; }
};

class AnchorTest : public ViewObjectTest, public testing::WithParamInterface<AnchorCase> {};

// The anchors use only the view's extents, never its corner.
TEST_P(AnchorTest, PlacedByTheViewsExtentsAndTheBorder) {
    const AnchorCase& c = GetParam();
    auto* hud = new tw::ViewObject;
    hud->setLocation(c.location);
    EXPECT_EQ(hud->getPosition(), c.with_border);
    // Each border change must move the object at once, without another setLocation call, and
    // switching back must restore the first position exactly.
    hud->setBorder(false);
    EXPECT_EQ(hud->getPosition(), c.without_border);
    hud->setBorder(true);
    EXPECT_EQ(hud->getPosition(), c.with_border);
}

// The side anchors sit at one sixth and five sixths of the width of 80, about 13.33 and 66.67.
const float left = 80.0f / 6;
const float right = 80.0f * 5 / 6;

// A border pushes the outer rows inward by one, from 0 to 1 at the top and from 24 to 23 at the
// bottom. The middle row stays at 11 either way.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    testing::Values(
        AnchorCase{"TopLeft", ViewObjectLocation::TopLeft, Vector(left, 1), Vector(left, 0)},
        AnchorCase{"TopCenter", ViewObjectLocation::TopCenter, Vector(40, 1), Vector(40, 0)},
        AnchorCase{"TopRight", ViewObjectLocation::TopRight, Vector(right, 1), Vector(right, 0)},
        AnchorCase{"MiddleLeft", ViewObjectLocation::MiddleLeft, Vector(left, 11),
                   Vector(left, 11)},
        AnchorCase{"MiddleCenter", ViewObjectLocation::MiddleCenter, Vector(40, 11),
                   Vector(40, 11)},
        AnchorCase{"MiddleRight", ViewObjectLocation::MiddleRight, Vector(right, 11),
                   Vector(right, 11)},
        AnchorCase{"BottomLeft", ViewObjectLocation::BottomLeft, Vector(left, 23),
                   Vector(left, 24)},
        AnchorCase{"BottomCenter", ViewObjectLocation::BottomCenter, Vector(40, 23),
                   Vector(40, 24)},
        AnchorCase{"BottomRight", ViewObjectLocation::BottomRight, Vector(right, 23),
                   Vector(right, 24)}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST_F(ViewObjectTest, InvalidLocationIsReportedAndPutsTheObjectAtTheOrigin) {
    auto* hud = new tw::ViewObject;
    const std::string message =
        "\tERROR\t: ViewObject.setLocation() - Invalid ViewObjectLocation.\n";
    testing::internal::CaptureStdout();
    // The value 9 matches none of the valid locations, so the cast forces the error path.
    hud->setLocation(static_cast<ViewObjectLocation>(9));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
    EXPECT_EQ(hud->getPosition(), Vector(0, 0));
    // The bad value is stored despite the error, which is why the border change below reports it a
    // second time.
    EXPECT_EQ(static_cast<int>(hud->getLocation()), 9);

    testing::internal::CaptureStdout();
    hud->setBorder(false);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message)
        << "a border change applies it again";
}

TEST_F(ViewObjectTest, SameBorderDoesNotReapplyTheLocation) {
    auto* hud = new tw::ViewObject;
    // Moves the object off its anchor, so a reapplied location would show as a jump back to (40,
    // 1).
    hud->setPosition(Vector(5, 5));
    hud->setBorder(true);
    EXPECT_EQ(hud->getPosition(), Vector(5, 5));
}

// With delta set the event's value is added to start, otherwise it replaces it. The field handled
// is the return value expected from eventHandler, and result is the value expected afterwards.
struct ViewEventCase {
    const char* name;
    std::string tag;
    int start;
    int value;
    bool delta;
    int handled;
    int result;
    friend std::ostream& operator<<(std::ostream& os, const ViewEventCase& c) {
        return os << c.name;
    }
};

TEST_F(ViewObjectTest, ViewEventsReachOnlyTheirLabel) {
    // The tag must equal the whole label, case included. Adding saturates instead of overflowing:
    // INT_MAX - 2 plus 5 stays at INT_MAX, and the lower end does the same.
    const ViewEventCase cases[] = {
        {"replace", "Points:", 10, -3, false, 1, -3},
        {"add", "Points:", 10, -3, true, 1, 7},
        {"other_case", "points:", 10, 5, false, 0, 10},
        {"prefix", "Points", 10, 5, false, 0, 10},
        {"add_past_the_largest", "Points:", INT_MAX - 2, 5, true, 1, INT_MAX},
        {"subtract_past_the_smallest", "Points:", INT_MIN + 2, -5, true, 1, INT_MIN},
    };
    for (const ViewEventCase& c : cases) {
        auto* hud = new tw::ViewObject;
        hud->setLabel("Points:");
        hud->setValue(c.start);
        const tw::EventView event(c.tag, c.value, c.delta);
        EXPECT_EQ(hud->eventHandler(&event), c.handled) << c.name;
        EXPECT_EQ(hud->getValue(), c.result) << c.name;
    }
    auto* hud = new tw::ViewObject;
    // An event of another type is not handled and returns 0.
    const tw::EventStep step;
    EXPECT_EQ(hud->eventHandler(&step), 0);
}

struct TextCase {
    const char* name;
    std::string label;
    int value;
    bool border;
    const char* row;  // columns 30 to 49 of row 11, over a row of X
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

class ViewTextTest : public ViewObjectTest, public testing::WithParamInterface<TextCase> {};

// Drawn at the middle anchor (40, 11) over a row of X, so the padding shows as blanked cells.
TEST_P(ViewTextTest, TextIsCentredWithHalfItsLengthToTheLeft) {
    if (!tw_test::displayAvailable()) {
        GTEST_SKIP() << "needs an X display";
    }
    const TextCase& c = GetParam();
    tw_test::ScratchDir scratch;
    // The font is installed before the display starts, and the screen is later read back with the
    // same TEST_FONT.
    tw_test::installFont(scratch);
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    ASSERT_EQ(display.startUp(), 0);
    // Replaces the corner (3, 7) from SetUp with the origin, so that world and view coordinates
    // have the same numbers.
    tw::WorldManager::getInstance().setView(tw::Box(Vector(0, 0), 80, 24));
    // Fills the 20 cells that are compared later; any cell the text does not cover must still show
    // X.
    for (int column = 30; column < 50; column++) {
        display.drawCharacter(Vector(static_cast<float>(column), 11), 'X', tw::Color::BLUE);
    }
    auto* hud = new tw::ViewObject;
    hud->setLabel(c.label);
    hud->setValue(c.value);
    hud->setColor(tw::Color::YELLOW);
    hud->setLocation(ViewObjectLocation::MiddleCenter);
    hud->setBorder(c.border);
    EXPECT_EQ(hud->draw(), 0);
    const tw_test::Screen screen =
        tw_test::ScreenReader(tw_test::TEST_FONT).read(tw_test::captureDisplay());
    EXPECT_EQ(screen.text[11].substr(30, 20), c.row);
}

// A border adds a space at each end. " Points: 30 " has 12 characters, so it starts at column 40 -
// 6 = 34, leaving four X on each side. The half is rounded down for odd lengths: "abc 5" has 5
// characters and starts at 40 - 2 = 38. An empty label still keeps the space before the value.
INSTANTIATE_TEST_SUITE_P(
    Texts, ViewTextTest,
    testing::Values(TextCase{"empty_label_with_border", "", 0, true, "XXXXXXXX  0 XXXXXXXX"},
                    TextCase{"empty_label_without_border", "", 0, false, "XXXXXXXXX 0XXXXXXXXX"},
                    TextCase{"label_and_value", "Points:", 30, true, "XXXX Points: 30 XXXX"},
                    TextCase{"negative_without_border", "T", -7, false, "XXXXXXXXT -7XXXXXXXX"},
                    TextCase{"odd_length_five", "abc", 5, false, "XXXXXXXXabc 5XXXXXXX"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
