#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "EventStep.h"
#include "GameController.h"
#include "Modifier.h"
#include "Points.h"
#include "Retries.h"
#include "ScreenReader.h"
#include "ShakeController.h"
#include "TestSupport.h"
#include "WorldManager.h"
#include "XServer.h"

namespace {

using tw::Vector;

// The game's pieces drawn into a real window and read back from its pixels.
class GamePictureTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        // Before the display manager exists, so that the server outlives its window.
        ASSERT_FALSE(tw_test::privateDisplay().display().empty());
        tw_test::installFont(scratch);
        ASSERT_EQ(display().startUp(), 0);
        const tw::Box screen(Vector(0, 0), 80, 24);
        world.setBoundary(screen);
        world.setView(screen);
    }

    void TearDown() override { world.shutDown(); }

    static tw::DisplayManager& display() { return tw::DisplayManager::getInstance(); }

    tw_test::ScratchDir scratch;
    tw::WorldManager& world = tw::WorldManager::getInstance();
};

struct ShakeCase {
    const char* name;
    ShakeAxis axis;
    float magnitude;
    float decay;
    int moving_steps;
    float cell_pixels;
    friend std::ostream& operator<<(std::ostream& os, const ShakeCase& c) { return os << c.name; }
};

class ShakeTest : public GamePictureTest, public testing::WithParamInterface<ShakeCase> {
protected:
    // Where one glyph's ink lies in this frame's picture, weighted by its brightness.
    Vector glyphAt() {
        display().drawCharacter(Vector(40, 12), '#', tw::Color::WHITE);
        const sf::Image picture = tw_test::captureDisplay();
        display().present();
        double sum = 0.0;
        double x = 0.0;
        double y = 0.0;
        for (unsigned int row = 0; row < picture.getSize().y; row++) {
            for (unsigned int column = 0; column < picture.getSize().x; column++) {
                const double ink = picture.getPixel(column, row).r;
                sum += ink;
                x += ink * column;
                y += ink * row;
            }
        }
        return Vector(static_cast<float>(x / sum), static_cast<float>(y / sum));
    }
};

// The view moves the whole picture: the glyph's offset from where it stands at the
// origin is the view's corner, in pixels and the other way, and never more than the
// shake's magnitude; the picture is still once the shake has died down.
TEST_P(ShakeTest, MovesThePictureWithinItsMagnitudeAndThenStops) {
    const ShakeCase& shake = GetParam();
    const float across = shake.axis == ShakeAxis::Horizontal ? 12.8f : 32.0f;
    const float bound = shake.magnitude * across;
    auto* shaker = new ShakeController;
    const Vector origin = glyphAt();
    shaker->shake(shake.axis, shake.magnitude, shake.decay);

    float largest = 0.0f;
    const tw::EventStep step;
    for (int count = 1; count <= shake.moving_steps + 5; count++) {
        world.onEvent(&step);
        const Vector corner = world.getView().getCorner();
        const Vector glyph = glyphAt();
        const float dx = glyph.x - origin.x;
        const float dy = glyph.y - origin.y;
        const float along = shake.axis == ShakeAxis::Horizontal ? dx : dy;
        const float aside = shake.axis == ShakeAxis::Horizontal ? dy : dx;
        const float view = shake.axis == ShakeAxis::Horizontal ? corner.x : corner.y;
        largest = std::max(largest, std::fabs(along));
        EXPECT_LE(std::fabs(along), bound + 0.75f) << "step " << count;
        EXPECT_NEAR(along, -view * across, 0.75f) << "step " << count;
        EXPECT_NEAR(aside, 0.0f, 0.75f) << "step " << count;
        if (count == shake.moving_steps) {
            EXPECT_NE(view, 0.0f) << "still shaking on its last step";
        }
        if (count > shake.moving_steps) {
            EXPECT_EQ(corner.x, 0.0f) << "step " << count;
            EXPECT_EQ(corner.y, 0.0f) << "step " << count;
            EXPECT_NEAR(dx, 0.0f, 0.01f) << "step " << count;
            EXPECT_NEAR(dy, 0.0f, 0.01f) << "step " << count;
        }
    }
    EXPECT_GT(largest, bound / 2) << "the picture visibly moved";
    EXPECT_LE(largest, shake.cell_pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Game, ShakeTest,
    testing::Values(ShakeCase{"Stack", ShakeAxis::Vertical, 0.3f, 0.8f, 9, 9.6f + 0.75f},
                    ShakeCase{"End", ShakeAxis::Horizontal, 1.0f, 0.9f, 29, 12.8f + 0.75f}),
    [](const testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

// Every cell of the screen shows an 'X' in red, under everything else.
class Field : public tw::Object {
public:
    Field() { setAltitude(0); }

    int draw() override {
        tw::DisplayManager& display = tw::DisplayManager::getInstance();
        for (int row = 0; row < display.getRowCount(); row++) {
            for (int column = 0; column < display.getColumnCount(); column++) {
                display.drawCharacter(Vector(static_cast<float>(column), static_cast<float>(row)),
                                      'X', tw::Color::RED);
            }
        }
        return 0;
    }
};

struct WindowCase {
    const char* name;
    int top_column;
    // What each row shows away from the view objects: ' ' black, '.' a white dot,
    // 'X' the field below.
    const char* row;
    friend std::ostream& operator<<(std::ostream& os, const WindowCase& c) { return os << c.name; }
};

class WindowTest : public GamePictureTest, public testing::WithParamInterface<WindowCase> {};

// The Windowed modifier blacks out all but 49 columns round the top of the tower,
// between two columns of dots; the view objects stay readable over it.
TEST_P(WindowTest, ShowsABandRoundTheTopAndTheTextsOverIt) {
    new Field;
    auto* top = new tw::Object;
    top->setPosition(Vector(static_cast<float>(GetParam().top_column), 12));
    GameController::getInstance().setTop(top);
    new Modifier(ModifierKind::Windowed, 300);
    new Points;
    new Retries;
    world.draw();
    const sf::Image picture = tw_test::captureDisplay();
    const tw_test::Screen cells = tw_test::ScreenReader(tw_test::TEST_FONT).read(picture);
    const tw_test::Screen cash =
        tw_test::ScreenReader(tw_test::TEST_FONT, 1.0f / 3.0f).read(picture);
    const tw_test::Screen points =
        tw_test::ScreenReader(tw_test::TEST_FONT, 2.0f / 3.0f).read(picture);

    const std::string row = GetParam().row;
    ASSERT_EQ(row.size(), 80u);
    std::string colors;
    for (char cell : row) {
        colors += cell == 'X' ? 'r' : cell == '.' ? 'w' : '.';
    }
    for (int r = 0; r < 24; r++) {
        std::string text = row;
        std::string color = colors;
        if (r == 1) {
            text.replace(34, 12, " WINDOW: 10 ");
            color.replace(34, 12, ".wwwwwww.ww.");
        }
        if (r == 22) {
            // The counters stand on fractions of a cell; their cells are read below.
            text.replace(5, 19, cells.text[r].substr(5, 19));
            color.replace(5, 19, cells.colors[r].substr(5, 19));
            text.replace(60, 14, cells.text[r].substr(60, 14));
            color.replace(60, 14, cells.colors[r].substr(60, 14));
        }
        EXPECT_EQ(cells.text[r], text) << "row " << r;
        EXPECT_EQ(cells.colors[r], color) << "row " << r;
    }
    EXPECT_EQ(cash.text[22].substr(5, 17), " Cash Spent: $ 0 ");
    EXPECT_EQ(cash.colors[22].substr(5, 17), ".gggg.gggggg.g.g.");
    EXPECT_EQ(points.text[22].substr(61, 11), " Points: 0 ");
    EXPECT_EQ(points.colors[22].substr(61, 11), ".yyyyyyy.y.");
}

INSTANTIATE_TEST_SUITE_P(
    Modifier, WindowTest,
    testing::Values(
        WindowCase{
            "TowerInTheMiddle", 40,
            "               .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.              "},
        WindowCase{
            "TowerNearTheLeft", 10,
            "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.                                            "}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
