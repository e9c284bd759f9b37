/*
 * Checks where drawn text lands on the character grid and in which colour. A test hands a drawing
 * function to the fixture, which runs it through a probe for one frame and returns the driver's
 * grid to be compared as rows of characters and of colour letters, with '.' for a blank cell. The
 * table covers justification and the left edge; the single tests cover the right edge, a view
 * object's text and the clearing between frames.
 */
#include "Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "CellGrid.h"
#include "Color.h"
#include "DisplayManager.h"
#include "Probe.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include <tallowick/testing/TestDriver.h>

namespace {

using tw::Color;
using tw::Justification;
using tw::Vector;

// Headless, so each frame's cells can be read back as a player would see them.
class HeadlessGridTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.isStarted()); }

    // Runs one frame that draws with `draw`, and gives back the grid it showed.
    const tw::CellGrid& frame(std::function<void()> draw) {
        auto* probe = new tw_test::Probe;
        probe->on_draw = std::move(draw);
        // EXPECT, since gtest's ASSERT macros return without a value and so don't compile in a
        // function that returns one.
        EXPECT_EQ(driver.runFrames(1), 1);
        // Without this the probe would draw again in the next frame, and a test that calls frame()
        // twice would see the old text too.
        tw::WorldManager::getInstance().markForDeletion(probe);
        return driver.getGrid();
    }

    tw::TestDriver driver;
};

struct TextCase {
    const char* name;
    Vector at;
    std::string text;
    Justification justification;
    // Columns 0 to 9 of the position's row.
    const char* row;
};

// gtest finds this by its name and argument type and prints the case's name when a test fails,
// instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawStringTest : public HeadlessGridTest, public testing::WithParamInterface<TextCase> {};

TEST_P(DrawStringTest, LiesAgainstThePositionAsJustified) {
    const TextCase& c = GetParam();
    // Starts at a value that neither outcome below expects, so the test also fails if the drawing
    // function is not run.
    int result = 1;
    const tw::CellGrid& grid =
        frame([&] { result = tw::drawString(c.at, c.text, c.justification, Color::GREEN); });
    const int row = static_cast<int>(c.at.y);
    EXPECT_EQ(grid.rowText(row).substr(0, 10), c.row);
    const std::string colors = grid.rowColors(row).substr(0, 10);
    // The colours follow from the expected text: "a b" must give "g.g", as a space leaves its cell
    // blank.
    for (size_t i = 0; i < colors.size(); i++) {
        EXPECT_EQ(colors[i], c.row[i] == ' ' ? '.' : 'g') << "column " << i;
    }
    // Headless there is no window to draw on, as for drawCharacter().
    EXPECT_EQ(result, c.text.empty() ? 0 : -1);
}

// The first column is x for LEFT, x - length / 2 for CENTER and x - length + 1 for RIGHT. "abcd"
// centred on 4 starts at 2; set right at 1 it would start at -2, so only "cd" is left. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, DrawStringTest,
    testing::Values(
        TextCase{"Left", Vector(2, 3), "abc", Justification::LEFT, "  abc     "},
        TextCase{"CentreOdd", Vector(4, 0), "abc", Justification::CENTER, "   abc    "},
        TextCase{"CentreEven", Vector(4, 23), "abcd", Justification::CENTER, "  abcd    "},
        TextCase{"Right", Vector(4, 5), "abc", Justification::RIGHT, "  abc     "},
        TextCase{"RightOneCharacter", Vector(4, 5), "x", Justification::RIGHT, "    x     "},
        TextCase{"CutAtTheLeftEdge", Vector(1, 2), "abcd", Justification::RIGHT, "cd        "},
        TextCase{"SpacesBlank", Vector(0, 7), "a b", Justification::LEFT, "a b       "},
        TextCase{"Empty", Vector(3, 7), "", Justification::CENTER, "          "}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(HeadlessGridTest, TheRightEdgeCutsAStringOff) {
    const tw::CellGrid& grid =
        frame([] { (void)tw::drawString(Vector(78, 1), "abcd", Justification::LEFT, Color::RED); });
    // "a" and "b" take columns 78 and 79; "c" and "d" would fall beyond the last one and must not
    // wrap to another row.
    EXPECT_EQ(grid.rowText(1).substr(76), "  ab");
    EXPECT_EQ(grid.rowColors(1).substr(76), "..rr");
}

// A view object draws its text through drawString, centred on its position.
TEST_F(HeadlessGridTest, AViewObjectsTextIsCentred) {
    auto* hud = new tw::ViewObject;
    hud->setLabel("Points:");
    hud->setValue(30);
    hud->setColor(Color::YELLOW);
    // The function draws nothing, so the text can only come from the view object.
    const tw::CellGrid& grid = frame([] {});
    // "Points: 30" has ten characters and starts at column 35, which centres it on column 40.
    EXPECT_EQ(grid.rowText(1).substr(30, 20), "     Points: 30     ");
    EXPECT_EQ(grid.rowColors(1).substr(30, 20), ".....yyyyyyy.yy.....");
}

// Each frame shows only what it drew.
TEST_F(HeadlessGridTest, TheGridHoldsTheLastFrameOnly) {
    EXPECT_EQ(tw::DisplayManager::getInstance().getHeadlessCells().rowText(0),
              std::string(80, ' '));
    (void)frame([] { (void)tw::drawString(Vector(0, 0), "one", Justification::LEFT, Color::RED); });
    const tw::CellGrid& grid = frame([] {});
    EXPECT_EQ(grid.rowText(0), std::string(80, ' '));
    EXPECT_EQ(grid.getColumnCount(), 80);
    EXPECT_EQ(grid.getRowCount(), 24);
}

}  // namespace
