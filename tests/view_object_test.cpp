#include <gtest/gtest.h>

#include <string>

#include "EventStep.h"
#include "EventView.h"
#include "Printers.h"
#include "ViewObject.h"
#include "WorldManager.h"

using tw::Vector;
using tw::ViewObjectLocation;

namespace {

class ViewObjectTest : public testing::Test {
protected:
    void SetUp() override { tw::WorldManager::getInstance().setView(tw::Box(Vector(3, 7), 80, 24)); }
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
    hud->setBorder(false);
    EXPECT_EQ(hud->getPosition(), c.without_border);
    hud->setBorder(true);
    EXPECT_EQ(hud->getPosition(), c.with_border);
}

const float left = 80.0f / 6;
const float right = 80.0f * 5 / 6;

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    testing::Values(AnchorCase{"TopLeft", ViewObjectLocation::TopLeft, Vector(left, 1), Vector(left, 0)},
                    AnchorCase{"TopCenter", ViewObjectLocation::TopCenter, Vector(40, 1), Vector(40, 0)},
                    AnchorCase{"TopRight", ViewObjectLocation::TopRight, Vector(right, 1), Vector(right, 0)},
                    AnchorCase{"MiddleLeft", ViewObjectLocation::MiddleLeft, Vector(left, 11), Vector(left, 11)},
                    AnchorCase{"MiddleCenter", ViewObjectLocation::MiddleCenter, Vector(40, 11), Vector(40, 11)},
                    AnchorCase{"MiddleRight", ViewObjectLocation::MiddleRight, Vector(right, 11), Vector(right, 11)},
                    AnchorCase{"BottomLeft", ViewObjectLocation::BottomLeft, Vector(left, 23), Vector(left, 24)},
                    AnchorCase{"BottomCenter", ViewObjectLocation::BottomCenter, Vector(40, 23), Vector(40, 24)},
                    AnchorCase{"BottomRight", ViewObjectLocation::BottomRight, Vector(right, 23), Vector(right, 24)}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST_F(ViewObjectTest, InvalidLocationIsReportedAndPutsTheObjectAtTheOrigin) {
    auto* hud = new tw::ViewObject;
    const std::string message = "\tERROR\t: ViewObject.setLocation() - Invalid ViewObjectLocation.\n";
    testing::internal::CaptureStdout();
    hud->setLocation(static_cast<ViewObjectLocation>(9));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
    EXPECT_EQ(hud->getPosition(), Vector(0, 0));
    EXPECT_EQ(static_cast<int>(hud->getLocation()), 9);

    testing::internal::CaptureStdout();
    hud->setBorder(false);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message) << "a border change applies it again";
}

TEST_F(ViewObjectTest, SameBorderDoesNotReapplyTheLocation) {
    auto* hud = new tw::ViewObject;
    hud->setPosition(Vector(5, 5));
    hud->setBorder(true);
    EXPECT_EQ(hud->getPosition(), Vector(5, 5));
}

struct ViewEventCase {
    const char* name;
    std::string tag;
    int value;
    bool delta;
    int handled;
    int result;
    friend std::ostream& operator<<(std::ostream& os, const ViewEventCase& c) { return os << c.name; }
};

TEST_F(ViewObjectTest, ViewEventsReachOnlyTheirLabel) {
    const ViewEventCase cases[] = {
        {"replace", "Points:", -3, false, 1, -3},
        {"add", "Points:", -3, true, 1, 7},
        {"other_case", "points:", 5, false, 0, 10},
        {"prefix", "Points", 5, false, 0, 10},
    };
    for (const ViewEventCase& c : cases) {
        auto* hud = new tw::ViewObject;
        hud->setLabel("Points:");
        hud->setValue(10);
        const tw::EventView event(c.tag, c.value, c.delta);
        EXPECT_EQ(hud->eventHandler(&event), c.handled) << c.name;
        EXPECT_EQ(hud->getValue(), c.result) << c.name;
    }
    auto* hud = new tw::ViewObject;
    const tw::EventStep step;
    EXPECT_EQ(hud->eventHandler(&step), 0);
}

}  // namespace
