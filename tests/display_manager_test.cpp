#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "CellGrid.h"
#include "CharacterBatch.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ReferenceRenderer.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "WorldManager.h"
#include "XServer.h"

// Xlib's macros (None, Status...) clash with SFML's names, so it comes last.
#include <X11/Xlib.h>

namespace {

using tw::Color;
using tw::DisplayManager;
using tw::Vector;

const char* const FONT_FAILED = "ERROR in DisplayManager.startUp(): openFromFile() failed.\n";
const char* const NO_DISPLAY = "ERROR in DisplayManager.startUp(): cannot open the X display.\n";

void setViewCorner(Vector corner) {
    tw::WorldManager::getInstance().setView(tw::Box(corner, 80, 24));
}

std::string windowTitle(sf::RenderWindow& window) {
    const std::string command = "xdotool getwindowname " + std::to_string(window.getSystemHandle());
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "";
    }
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string title = read ? line : "";
    if (!title.empty() && title.back() == '\n') {
        title.pop_back();
    }
    return title;
}

// An 80-column screen row: the given text, then blanks.
std::string row(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}
std::string colors(const std::string& text) {
    return text + std::string(80 - text.size(), '.');
}

TEST(DisplayManagerBeforeStartUp, DrawsNothingAndHasNoGrid) {
    DisplayManager& display = DisplayManager::getInstance();
    EXPECT_EQ(display.drawCharacter(Vector(1, 1), 'A', Color::RED), -1);
    EXPECT_EQ(tw::DisplayWindow::of(display), nullptr);
    EXPECT_EQ(display.getColumnCount(), 0);
    EXPECT_EQ(display.getRowCount(), 0);
    EXPECT_EQ(display.getPixelWidth(), 0);
    EXPECT_EQ(display.getPixelHeight(), 0);
    EXPECT_EQ(display.getType(), "DisplayManager");
    display.present();
}

// Runs without any X server: SFML must never be reached, or it would abort the process.
TEST(DisplayManagerWithoutDisplay, StartUpReportsAndMakesNoWindow) {
    tw_test::ScratchDir dir;
    tw_test::installFont(dir);
    // The later window tests of the process need the display back.
    const tw_test::ScopedVariable display_name("DISPLAY", ":99");
    if (tw_test::displayAvailable()) {
        GTEST_SKIP() << "something serves display :99";
    }
    DisplayManager& display = DisplayManager::getInstance();
    testing::internal::CaptureStdout();
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), NO_DISPLAY);
    EXPECT_EQ(tw::DisplayWindow::of(display), nullptr);
    EXPECT_FALSE(display.isStarted());
    EXPECT_EQ(display.drawCharacter(Vector(0, 0), 'A', Color::WHITE), -1);
    display.present();
    display.shutDown();
}

// Each case starts the display afresh and leaves it stopped.
class DisplayWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "DISPLAY is not set";
        }
        setViewCorner(Vector(0, 0));
    }
    void TearDown() override { tw_test::stopDisplay(); }

    DisplayManager& display = DisplayManager::getInstance();
    tw_test::ScratchDir dir;
};

TEST_F(DisplayWindowTest, StartUpOpensTheWindowOnce) {
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    sf::RenderWindow* window = tw::DisplayWindow::of(display);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(display.isStarted());
    EXPECT_EQ(window->getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(windowTitle(*window), "Tallowick");
    EXPECT_EQ(display.getColumnCount(), 80);
    EXPECT_EQ(display.getRowCount(), 24);
    EXPECT_EQ(display.getPixelWidth(), 1024);
    EXPECT_EQ(display.getPixelHeight(), 768);
    EXPECT_FLOAT_EQ(display.getCellWidth(), 12.8f);
    EXPECT_FLOAT_EQ(display.getCellHeight(), 32.0f);
    EXPECT_EQ(display.getCharacterSize(), 25);

    EXPECT_EQ(display.startUp(), 0);
    EXPECT_EQ(tw::DisplayWindow::of(display), window);

    // Closed and gone; a start-up after it opens the window again, as the first did.
    for (int start = 0; start < 3; start++) {
        display.shutDown();
        EXPECT_FALSE(display.isStarted());
        EXPECT_EQ(tw::DisplayWindow::of(display), nullptr);
        ASSERT_EQ(display.startUp(), 0) << start;
        EXPECT_TRUE(display.isStarted());
        window = tw::DisplayWindow::of(display);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isOpen());
        EXPECT_EQ(window->getSize(), sf::Vector2u(1024, 768));
        EXPECT_EQ(windowTitle(*window), "Tallowick");
        EXPECT_EQ(display.getCharacterSize(), 25);
        EXPECT_EQ(display.drawCharacter(Vector(3, 4), 'A', Color::WHITE), 0);
        display.present();
    }
}

// A game on the engine titles its own window and names its own font file.
TEST_F(DisplayWindowTest, AGameNamesItsWindowAndItsFont) {
    std::filesystem::copy_file(tw_test::TEST_FONT, std::filesystem::path(dir.path()) / "snake.otf");
    display.setWindowTitle("Snake");
    display.setFontFile("snake.otf");
    EXPECT_EQ(display.startUp(), 0);
    EXPECT_TRUE(display.isStarted());
    ASSERT_NE(tw::DisplayWindow::of(display), nullptr);
    EXPECT_EQ(windowTitle(*tw::DisplayWindow::of(display)), "Snake");
}

TEST_F(DisplayWindowTest, MissingFontReportsAndKeepsTheWindow) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("ERROR in FontFile.load(): cannot open tw-font.ttf.\n") + FONT_FAILED);
    EXPECT_FALSE(display.isStarted());
    ASSERT_NE(tw::DisplayWindow::of(display), nullptr);
    EXPECT_TRUE(tw::DisplayWindow::of(display)->isOpen());
    EXPECT_EQ(display.drawCharacter(Vector(3, 4), 'A', Color::WHITE), 0);
}

// The back end chosen at start-up is the one drawn to, and the colour kept for an
// unknown one is the display's own, whichever back end shows it.
struct BackEndCase {
    const char* name;
    bool headless;
    bool window;
    int drawn;
    int cell_columns;
};

const BackEndCase BACK_ENDS[] = {
    {"Headless", true, false, -1, 80},
    {"Window", false, true, 0, 0},
};

class ChosenBackEndTest : public DisplayWindowTest,
                          public testing::WithParamInterface<BackEndCase> {
protected:
    void TearDown() override {
        DisplayWindowTest::TearDown();
        display.setHeadless(false);
    }
};

TEST_P(ChosenBackEndTest, IsTheOneDrawnTo) {
    const BackEndCase& chosen = GetParam();
    tw_test::installFont(dir);
    display.setHeadless(chosen.headless);
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_EQ(tw::DisplayWindow::of(display) != nullptr, chosen.window);
    EXPECT_EQ(display.getTerminal(), nullptr);
    EXPECT_EQ(display.drawCharacter(Vector(2, 1), 'Q', Color::RED), chosen.drawn);
    EXPECT_EQ(display.drawCharacter(Vector(3, 1), 'R', static_cast<Color>(99)), chosen.drawn);
    display.present();
    const tw::CellGrid& cells = display.getHeadlessCells();
    EXPECT_EQ(cells.getColumnCount(), chosen.cell_columns);
    if (chosen.headless) {
        EXPECT_EQ(cells.rowText(1), row("  QR"));
        EXPECT_EQ(cells.rowColors(1), colors("..rr"));
    }
    display.shutDown();
}

INSTANTIATE_TEST_SUITE_P(StartUp, ChosenBackEndTest, testing::ValuesIn(BACK_ENDS),
                         [](const testing::TestParamInfo<BackEndCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DisplayWindowTest, CharactersLandInTheirCellsInTheirColours) {
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    const tw_test::ScreenReader reader(tw_test::TEST_FONT);
    display.present();

    const auto text = [this](Vector at, const std::string& word, Color color) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            ASSERT_EQ(display.drawCharacter(at + Vector(static_cast<float>(i), 0), word[i], color),
                      0);
        }
    };
    text(Vector(0, 0), "#", Color::GREEN);
    text(Vector(2, 1), "Hello", Color::RED);
    // Outside the eight, the colour of the call before stays.
    text(Vector(8, 1), "ab", static_cast<Color>(8));
    text(Vector(10, 1), "c", static_cast<Color>(-1));
    text(Vector(12, 1), "Blue", Color::BLUE);
    text(Vector(17, 1), "Mag", Color::MAGENTA);
    // Black ink does not show; a space erases what was drawn before in its cell.
    text(Vector(21, 1), "k", Color::BLACK);
    text(Vector(23, 1), "xyz", Color::YELLOW);
    text(Vector(24, 1), " ", Color::YELLOW);
    text(Vector(70, 22), "world", Color::CYAN);
    text(Vector(79, 23), "Z", Color::WHITE);
    // The view corner is taken off every position.
    setViewCorner(Vector(0, 10));
    text(Vector(3, 12), "V", Color::YELLOW);
    text(Vector(40, 33), "|0O", Color::WHITE);
    setViewCorner(Vector(0, 0));

    const tw_test::Screen screen = reader.read(tw_test::captureDisplay());
    std::vector<std::string> text_rows(24, row(""));
    std::vector<std::string> color_rows(24, colors(""));
    text_rows[0] = row("#");
    color_rows[0] = colors("g");
    text_rows[1] = row("  Hello abc Blue Mag   x z");
    color_rows[1] = colors("..rrrrr.rrr.bbbb.mmm...y.y");
    text_rows[2] = row("   V");
    color_rows[2] = colors("...y");
    text_rows[22] = row(std::string(70, ' ') + "world");
    color_rows[22] = colors(std::string(70, '.') + "ccccc");
    text_rows[23] = row(std::string(40, ' ') + "|0O" + std::string(36, ' ') + "Z");
    color_rows[23] = colors(std::string(40, '.') + "www" + std::string(36, '.') + "w");
    EXPECT_EQ(screen.text, text_rows);
    EXPECT_EQ(screen.colors, color_rows);
}

// The leftmost lit column of the picture between two pixel columns.
int firstInkColumn(const sf::Image& picture, int from, int to, int top, int bottom) {
    for (int x = from; x < to; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (picture.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)).r >
                0) {
                return x;
            }
        }
    }
    return -1;
}

TEST_F(DisplayWindowTest, FractionalPositionsAreNotSnapped) {
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    display.present();
    ASSERT_EQ(display.drawCharacter(Vector(10, 5), 'H', Color::RED), 0);
    ASSERT_EQ(display.drawCharacter(Vector(30.5f, 7), 'H', Color::RED), 0);
    const sf::Image picture = tw_test::captureDisplay();
    const int whole = firstInkColumn(picture, 120, 150, 160, 192);
    const int half = firstInkColumn(picture, 380, 410, 224, 256);
    ASSERT_NE(whole, -1);
    ASSERT_NE(half, -1);
    // 20.5 cells of 12.8 pixels: 262.4 pixels, so 262 or 263 depending on coverage.
    EXPECT_GE(half - whole, 262);
    EXPECT_LE(half - whole, 263);
}

struct Call {
    Vector corner;
    Vector position;
    char ch;
    int color;
    bool flush_first = false;
};

// Every byte at whole cells with colours in and out of range, then the cases where
// batching could change the picture: overlaps, spaces over glyphs and over nothing,
// fractions, far and partly visible positions, view corners off the origin.
std::vector<Call> drawingSequence() {
    std::vector<Call> calls;
    const int palette[] = {1, 8, 2, -1, 4, 3, 9, 5, 6, 7, 0, 100};
    for (int byte = 0; byte < 256; ++byte) {
        calls.push_back({Vector(0, 0),
                         Vector(static_cast<float>(byte % 80), static_cast<float>(byte / 80)),
                         static_cast<char>(byte), palette[byte % 12]});
    }
    const Vector origin(0, 0);
    const std::string overlap = "WM#@";
    for (std::size_t i = 0; i < overlap.size(); ++i) {
        calls.push_back({origin, Vector(10 + 0.5f * static_cast<float>(i), 6), overlap[i],
                         static_cast<int>(i) + 1});
    }
    const std::string erased = "ERASE ME";
    for (std::size_t i = 0; i < erased.size(); ++i) {
        calls.push_back({origin, Vector(2 + static_cast<float>(i), 8), erased[i], 3});
    }
    for (int i = 0; i < 3; ++i) {
        calls.push_back({origin, Vector(3.5f + static_cast<float>(i), 8), ' ', 0, i == 0});
    }
    for (int column = 0; column < 80; ++column) {
        calls.push_back({origin, Vector(static_cast<float>(column), 14), ' ', 0});
        calls.push_back({origin, Vector(static_cast<float>(column) + 0.25f, 15.5f),
                         static_cast<char>('A' + column % 26), 2 + column % 6});
        calls.push_back({origin, Vector(static_cast<float>(column) + 0.6f, 15.9f), ' ', 0});
    }
    const Vector odd[] = {Vector(20.25f, 10.5f), Vector(33.7f, 11.3f), Vector(-0.5f, 12),
                          Vector(85, 5),         Vector(-3, -2),       Vector(79, 23),
                          Vector(79.6f, 23.6f),  Vector(0, -0.7f),     Vector(1e9f, 1e9f)};
    for (const Vector& at : odd) {
        calls.push_back({origin, at, 'Q', 6});
    }
    calls.push_back({origin, Vector(33.7f, 11.3f), 'g', 0, true});
    // Scattered anywhere, as shaken and falling pieces are.
    unsigned int seed = 12345;
    const auto next = [&seed](unsigned int range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(next(82000)) / 1000.0f - 1;
        const float y = static_cast<float>(next(25000)) / 1000.0f - 0.5f;
        const Vector at(x, y);
        calls.push_back({origin, at, static_cast<char>(' ' + next(95)), static_cast<int>(next(9))});
    }
    // Rows of blanks side by side, as a black-out draws them: over letters half a cell
    // off, and over whatever the scattered ones left.
    for (const float row : {15.5f, 20.0f}) {
        for (int column = 0; column < 80; ++column) {
            calls.push_back({origin, Vector(static_cast<float>(column) + 0.5f, row), ' ', 0});
        }
    }
    const Vector corners[] = {Vector(2.5f, -1.25f), Vector(0, 10), Vector(-7.3f, 3.9f)};
    for (const Vector& corner : corners) {
        for (int i = 0; i < 6; ++i) {
            calls.push_back({corner, Vector(40 + static_cast<float>(i), 18), "Tower!"[i], 7});
            calls.push_back({corner, Vector(40.5f + static_cast<float>(i), 18), ' ', 8});
        }
    }
    return calls;
}

int countDifferences(const sf::Image& a, const sf::Image& b, std::string& first) {
    int differences = 0;
    for (unsigned int y = 0; y < a.getSize().y; ++y) {
        for (unsigned int x = 0; x < a.getSize().x; ++x) {
            const sf::Color ours = a.getPixel(x, y);
            const sf::Color theirs = b.getPixel(x, y);
            if (ours != theirs && differences++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return differences;
}

void drawThroughDisplay(const std::vector<Call>& calls) {
    DisplayManager& display = DisplayManager::getInstance();
    for (const Call& call : calls) {
        if (call.flush_first) {
            display.flush();
        }
        setViewCorner(call.corner);
        EXPECT_EQ(display.drawCharacter(call.position, call.ch, static_cast<Color>(call.color)), 0);
    }
}

// Draws the calls through the display manager, in as many frames, and through the
// reference, each on a cleared window, and counts the pixels where the last frame and
// the reference differ.
int differencesFromReference(const std::vector<Call>& calls, bool with_font, int frames,
                             std::string& first) {
    DisplayManager& display = DisplayManager::getInstance();
    sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    for (int frame = 0; frame < frames; ++frame) {
        display.present();
        drawThroughDisplay(calls);
    }
    const sf::Image batched = tw_test::captureDisplay();

    sf::Font font;
    EXPECT_EQ(font.loadFromFile("tw-font.ttf"), with_font);
    tw_test::ReferenceRenderer reference(
        font, sf::Vector2f(display.getCellWidth(), display.getCellHeight()));
    window.clear(sf::Color::Black);
    for (const Call& call : calls) {
        setViewCorner(call.corner);
        reference.drawCharacter(window, call.position, call.ch, static_cast<Color>(call.color));
    }
    return countDifferences(batched, tw_test::captureWindow(window), first);
}

class BatchedPictureTest : public DisplayWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(BatchedPictureTest, EqualsOneTextAndOneRectanglePerCharacter) {
    const bool with_font = GetParam();
    if (with_font) {
        tw_test::installFont(dir);
    }
    ASSERT_EQ(display.startUp(), with_font ? 0 : -1);
    std::string first;
    EXPECT_EQ(differencesFromReference(drawingSequence(), with_font, 1, first), 0)
        << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Font, BatchedPictureTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Loaded" : "Missing";
                         });

// A still screen draws the same cells frame after frame; the repeats must look like the
// first, with the characters sent in one batch or in several.
class RepeatedPictureTest : public DisplayWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(RepeatedPictureTest, EqualsTheReferenceInEveryFrame) {
    const bool flushing = GetParam();
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    std::vector<Call> calls = drawingSequence();
    for (Call& call : calls) {
        call.flush_first = call.flush_first && flushing;
    }
    std::string first;
    EXPECT_EQ(differencesFromReference(calls, true, 3, first), 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Batches, RepeatedPictureTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Several" : "One";
                         });

// The display's colours are opaque, but the batch takes any: a translucent glyph over
// black must blend as sf::Text's does, not replace what is under it.
TEST_F(DisplayWindowTest, TranslucentGlyphsBlendAsTextDoes) {
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("tw-font.ttf"));
    const sf::Vector2f cell(display.getCellWidth(), display.getCellHeight());
    const auto size = static_cast<unsigned int>(display.getCharacterSize());
    struct Glyph {
        sf::Vector2f at;
        char ch;
        sf::Color color;
    };
    const Glyph glyphs[] = {{{128, 64}, 'W', sf::Color(255, 0, 0, 128)},
                            {{300, 64}, '#', sf::Color(0, 255, 255, 40)},
                            {{134, 64}, 'M', sf::Color(255, 255, 0, 200)}};

    tw::CharacterBatch batch(font, size, cell);
    window.clear(sf::Color::Black);
    batch.cleared(window, true);
    for (const Glyph& glyph : glyphs) {
        batch.add(glyph.at, glyph.ch, glyph.color);
    }
    batch.draw(window);
    const sf::Image batched = tw_test::captureWindow(window);

    window.clear(sf::Color::Black);
    tw_test::ReferenceRenderer reference(font);
    for (const Glyph& glyph : glyphs) {
        reference.drawCharacter(window, glyph.at, glyph.ch, glyph.color);
    }
    std::string first;
    EXPECT_EQ(countDifferences(batched, tw_test::captureWindow(window), first), 0)
        << "first at " << first;
}

// The grid in a window of any size: as large as fits in whole blocks of 4 x 3 pixels,
// centred, the font at twice the smaller cell side.
struct Fit {
    sf::Vector2u window;
    int grid_width, grid_height, left, top;
    float cell_width, cell_height;
    int character_size;
};

void PrintTo(const Fit& fit, std::ostream* out) {
    *out << fit.window.x << "x" << fit.window.y;
}

std::string fitName(const testing::TestParamInfo<Fit>& info) {
    return std::to_string(info.param.window.x) + "x" + std::to_string(info.param.window.y);
}

const Fit DEFAULT_FIT{{1024, 768}, 1024, 768, 0, 0, 12.8f, 32, 25};

// The default window, the window that a 1366 x 768 desktop holds, a window manager's
// odd shapes, and the four desktops fullscreen.
const Fit FITS[] = {
    DEFAULT_FIT,
    {{960, 720}, 960, 720, 0, 0, 12, 30, 24},
    {{800, 600}, 800, 600, 0, 0, 10, 25, 20},
    {{1100, 700}, 932, 699, 84, 0, 11.65f, 29.125f, 23},
    {{1024, 900}, 1024, 768, 0, 66, 12.8f, 32, 25},
    {{1366, 768}, 1024, 768, 171, 0, 12.8f, 32, 25},
    {{1920, 1080}, 1440, 1080, 240, 0, 18, 45, 36},
    {{2560, 1440}, 1920, 1440, 320, 0, 24, 60, 48},
    {{3840, 2160}, 2880, 2160, 480, 0, 36, 90, 72},
};

::testing::AssertionResult fitsAs(const DisplayManager& display, const Fit& fit) {
    const sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    if (window.getSize() != fit.window) {
        return ::testing::AssertionFailure()
               << "window " << window.getSize().x << "x" << window.getSize().y;
    }
    if (display.getPixelWidth() != fit.grid_width || display.getPixelHeight() != fit.grid_height ||
        display.getGridLeft() != fit.left || display.getGridTop() != fit.top ||
        display.getCellWidth() != fit.cell_width || display.getCellHeight() != fit.cell_height ||
        display.getCharacterSize() != fit.character_size) {
        return ::testing::AssertionFailure()
               << "grid " << display.getPixelWidth() << "x" << display.getPixelHeight() << " at ("
               << display.getGridLeft() << ", " << display.getGridTop() << "), cells "
               << display.getCellWidth() << " x " << display.getCellHeight() << ", characters "
               << display.getCharacterSize();
    }
    if (window.getView().getSize() !=
        sf::Vector2f(static_cast<float>(fit.grid_width), static_cast<float>(fit.grid_height))) {
        return ::testing::AssertionFailure() << "the view is not the grid's";
    }
    return ::testing::AssertionSuccess();
}

// Pixels outside the grid that are not black, in a picture of the whole window.
int litInTheBars(const sf::Image& picture, const Fit& fit) {
    int lit = 0;
    for (unsigned int y = 0; y < picture.getSize().y; ++y) {
        for (unsigned int x = 0; x < picture.getSize().x; ++x) {
            const int column = static_cast<int>(x) - fit.left;
            const int line = static_cast<int>(y) - fit.top;
            const bool in_grid =
                column >= 0 && column < fit.grid_width && line >= 0 && line < fit.grid_height;
            lit += !in_grid && picture.getPixel(x, y) != sf::Color::Black ? 1 : 0;
        }
    }
    return lit;
}

// A desktop that holds the largest window of the table below a title bar, so that each
// is made at the size asked for. Never destroyed: it ends with the process, after the
// display manager's window.
void useLargeDesktop() {
    static const tw_test::XServer* const server =
        new tw_test::XServer(tw_test::XServer::Reset::Never, "3840x2208");
    server->makeDefault();
}

// SFML keeps its first X display for the process: the large desktop must be the first,
// so these cases run alone when their binary runs whole.
class LargeDesktopTest : public DisplayWindowTest {
protected:
    void SetUp() override {
        DisplayWindowTest::SetUp();
        elsewhere = !IsSkipped() && !tw_test::inAProcessOfItsOwn();
        if (!IsSkipped() && !elsewhere) {
            useLargeDesktop();
        }
    }

    // The case ran in a child of its own.
    bool elsewhere = false;
};

class FittedPictureTest : public LargeDesktopTest, public testing::WithParamInterface<Fit> {};

TEST_P(FittedPictureTest, EqualsTheReferenceAtTheCellSizeBetweenBlackBars) {
    if (elsewhere) {
        return;
    }
    const Fit& fit = GetParam();
    tw_test::installFont(dir);
    display.setWindowSize(static_cast<int>(fit.window.x), static_cast<int>(fit.window.y));
    ASSERT_EQ(display.startUp(), 0);
    ASSERT_TRUE(fitsAs(display, fit));
    std::string first;
    EXPECT_EQ(differencesFromReference(drawingSequence(), true, 2, first), 0)
        << "first at " << first;
    EXPECT_EQ(litInTheBars(tw_test::captureDisplay(), fit), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FittedPictureTest, testing::ValuesIn(FITS), fitName);

// The screen reader needs cells that come back to whole pixels within a few cells.
class ReadableFitTest : public FittedPictureTest {};

TEST_P(ReadableFitTest, ShowsCharactersInTheirCells) {
    if (elsewhere) {
        return;
    }
    const Fit& fit = GetParam();
    tw_test::installFont(dir);
    display.setWindowSize(static_cast<int>(fit.window.x), static_cast<int>(fit.window.y));
    ASSERT_EQ(display.startUp(), 0);
    const tw_test::ScreenReader reader(tw_test::TEST_FONT);
    display.present();
    const std::string corners = "Top left";
    for (std::size_t i = 0; i < corners.size(); ++i) {
        ASSERT_EQ(display.drawCharacter(Vector(static_cast<float>(i), 0), corners[i], Color::RED),
                  0);
    }
    ASSERT_EQ(display.drawCharacter(Vector(40, 12), '@', Color::GREEN), 0);
    ASSERT_EQ(display.drawCharacter(Vector(79, 23), 'Z', Color::BLUE), 0);
    const tw_test::Screen screen = reader.read(tw_test::captureDisplay());
    EXPECT_EQ(screen.text[0], row(corners));
    EXPECT_EQ(screen.colors[0], colors("rrr.rrrr"));
    EXPECT_EQ(screen.text[12], row(std::string(40, ' ') + "@"));
    EXPECT_EQ(screen.text[23], row(std::string(79, ' ') + "Z"));
    EXPECT_EQ(screen.colors[23], colors(std::string(79, '.') + "b"));
}

std::vector<Fit> readableFits() {
    std::vector<Fit> fits;
    std::copy_if(std::begin(FITS), std::end(FITS), std::back_inserter(fits), [](const Fit& fit) {
        return fit.cell_width == std::floor(fit.cell_width) || fit.cell_width == 12.8f;
    });
    return fits;
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadableFitTest, testing::ValuesIn(readableFits()), fitName);

// A window manager may give the window another size: the grid is fitted to it as to a
// window made at that size.
class ResizedPictureTest : public DisplayWindowTest, public testing::WithParamInterface<Fit> {};

TEST_P(ResizedPictureTest, IsFittedToTheNewSize) {
    const Fit& fit = GetParam();
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    ASSERT_EQ(tw::InputManager::getInstance().startUp(), 0);
    sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    // A frame drawn at the old size must not stand in for the same frame at the new one.
    display.present();
    drawThroughDisplay(drawingSequence());
    window.setSize(fit.window);
    // The new size reaches the window's pictures once the server has resized the window
    // and the input manager has taken the event.
    for (int i = 0; i < 100 && !fitsAs(display, fit); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tw::InputManager::getInstance().pollInput();
    }
    ASSERT_TRUE(fitsAs(display, fit));
    std::string first;
    EXPECT_EQ(differencesFromReference(drawingSequence(), true, 1, first), 0)
        << "first at " << first;
    EXPECT_EQ(litInTheBars(tw_test::captureDisplay(), fit), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedPictureTest,
                         testing::Values(FITS[2], FITS[3], FITS[4],
                                         Fit{{1280, 960}, 1280, 960, 0, 0, 16, 40, 32}),
                         fitName);

// The mouse is read through the grid's place and cell size; in a bar it is outside.
class DisplayPixelToCell : public LargeDesktopTest {};

TEST_F(DisplayPixelToCell, MapsThroughTheGridAndPutsTheBarsOutside) {
    if (elsewhere) {
        return;
    }
    tw_test::installFont(dir);
    display.setWindowSize(1920, 1080);
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_EQ(display.pixelToCell(240, 0), Vector(0, 0));
    EXPECT_EQ(display.pixelToCell(960, 540), Vector(40, 12));
    EXPECT_EQ(display.pixelToCell(1679, 1079), Vector(1439.0f / 18, 1079.0f / 45));
    EXPECT_EQ(display.pixelToCell(1680, 540).x, 80);
    EXPECT_EQ(display.pixelToCell(0, 540).x, -240.0f / 18);
    EXPECT_EQ(display.pixelToCell(239, 0).x, -1.0f / 18);
}

// On a desktop of its own size, whose server outlives the display manager's window.
struct Desktop {
    const char* screen;
    bool fullscreen;
    sf::Vector2u window;
    sf::Vector2i position;
    int character_size;
};

void PrintTo(const Desktop& desktop, std::ostream* out) {
    *out << desktop.screen << (desktop.fullscreen ? " fullscreen" : "");
}

class DesktopTest : public testing::TestWithParam<Desktop> {};

// The default window unless the desktop cannot hold it and a title bar; the whole
// window on the desktop, centred.
TEST_P(DesktopTest, WindowFitsTheDesktop) {
    const Desktop& desktop = GetParam();
    // SFML keeps its first X display for the process: each desktop needs one of its own.
    if (!tw_test::inAProcessOfItsOwn()) {
        return;
    }
    static const tw_test::XServer server(tw_test::XServer::Reset::Never, desktop.screen);
    ASSERT_FALSE(server.display().empty());
    server.makeDefault();
    tw_test::ScratchDir dir;
    tw_test::installFont(dir);
    DisplayManager& display = DisplayManager::getInstance();
    display.setFullscreen(desktop.fullscreen);
    ASSERT_EQ(display.startUp(), 0);
    const sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    EXPECT_EQ(window.getSize(), desktop.window);
    EXPECT_EQ(window.getPosition(), desktop.position);
    EXPECT_EQ(display.getCharacterSize(), desktop.character_size);
    EXPECT_EQ(display.isFullscreen(), desktop.fullscreen);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopTest,
                         testing::Values(Desktop{"1366x768", false, {960, 720}, {203, 24}, 24},
                                         Desktop{"1024x768", false, {960, 720}, {32, 24}, 24},
                                         Desktop{"800x600", false, {736, 552}, {32, 24}, 18},
                                         Desktop{"1280x1024", false, {1024, 768}, {128, 128}, 25},
                                         Desktop{"3840x2160", false, {1024, 768}, {1408, 696}, 25},
                                         Desktop{"1920x1080", true, {1920, 1080}, {0, 0}, 36}),
                         [](const testing::TestParamInfo<Desktop>& info) {
                             return std::string(info.param.screen) +
                                    (info.param.fullscreen ? "_fullscreen" : "");
                         });

// Fullscreen covers the desktop with a window of its own, borderless, and the way back
// gives the window it was; both are drawn at their own cell size.
TEST_F(DisplayWindowTest, FullscreenCoversTheDesktopAndComesBack) {
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    sf::RenderWindow* window = tw::DisplayWindow::of(display);
    const sf::WindowHandle windowed = window->getSystemHandle();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();

    display.setFullscreen(true);
    EXPECT_TRUE(display.isFullscreen());
    EXPECT_EQ(tw::DisplayWindow::of(display), window) << "the same window object, made anew";
    EXPECT_TRUE(window->isOpen());
    EXPECT_NE(window->getSystemHandle(), windowed);
    EXPECT_EQ(window->getSize(), sf::Vector2u(desktop.width, desktop.height));
    EXPECT_EQ(window->getPosition(), sf::Vector2i(0, 0));
    const Fit full{
        {desktop.width, desktop.height}, display.getPixelWidth(),   display.getPixelHeight(),
        display.getGridLeft(),           display.getGridTop(),      display.getCellWidth(),
        display.getCellHeight(),         display.getCharacterSize()};
    EXPECT_EQ(full.grid_height,
              3 * static_cast<int>(std::min(desktop.width / 4, desktop.height / 3)));
    EXPECT_EQ(full.left, (static_cast<int>(desktop.width) - full.grid_width) / 2);
    std::string first;
    EXPECT_EQ(differencesFromReference(drawingSequence(), true, 1, first), 0)
        << "first at " << first;
    EXPECT_EQ(litInTheBars(tw_test::captureDisplay(), full), 0);

    display.setFullscreen(false);
    EXPECT_FALSE(display.isFullscreen());
    EXPECT_TRUE(fitsAs(display, DEFAULT_FIT));
    EXPECT_EQ(differencesFromReference(drawingSequence(), true, 1, first), 0)
        << "first at " << first;
}

// The two ways a changed frame reaches the screen, forced through the environment: a
// copy of the back buffer, drawn over the frame before, or a swap with vertical sync.
const char* const PRESENTATIONS[] = {"copy", "swap"};

struct NamedPresentation {
    const char* variable;  // TALLOWICK_PRESENT, or null for none
    bool copies;
    const char* logged;
};

// The test's X server renders with llvmpipe, a software renderer, where copies pay.
const NamedPresentation NAMED_PRESENTATIONS[] = {
    {nullptr, true, "DisplayManager: frames copied from the back buffer (a software renderer)"},
    {"copy", true, "DisplayManager: frames copied from the back buffer (TALLOWICK_PRESENT=copy)"},
    {"swap", false, "DisplayManager: frames swapped with vertical sync (TALLOWICK_PRESENT=swap)"},
    {"tear", true, "DisplayManager: TALLOWICK_PRESENT=\"tear\" is neither \"copy\" nor \"swap\""},
};

class PresentationLogTest : public DisplayWindowTest,
                            public testing::WithParamInterface<NamedPresentation> {};

TEST_P(PresentationLogTest, NamesTheWayChangedFramesAreShown) {
    const NamedPresentation& named = GetParam();
    std::optional<tw_test::ScopedVariable> way;
    if (named.variable != nullptr) {
        way.emplace("TALLOWICK_PRESENT", named.variable);
    } else {
        unsetenv("TALLOWICK_PRESENT");
    }
    tw::LogManager& log = tw::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    tw_test::installFont(dir);
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_EQ(tw::DisplayWindow::copiesFrames(display), named.copies);
    log.shutDown();
    const std::string logged = tw_test::readFile(tw::LOG_FILE);
    EXPECT_NE(logged.find(named.logged), std::string::npos) << logged;
    EXPECT_NE(logged.find("GL renderer \"llvmpipe"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Variable, PresentationLogTest, testing::ValuesIn(NAMED_PRESENTATIONS),
                         [](const testing::TestParamInfo<NamedPresentation>& info) {
                             return info.param.variable == nullptr
                                        ? std::string("Unset")
                                        : std::string(info.param.variable);
                         });

// What the window shows, read back from the server. A frame that repeats the one shown is
// neither drawn nor shown again, so the picture there must stay right through whatever
// happens between such frames. The references are drawn on the back buffer before the
// display draws anything, or between its frames, and cleared away again.
class ShownPictureBase : public DisplayWindowTest {
protected:
    // No other test's window may cover this one. Made before the display manager, so
    // the server outlives its window.
    // Opens the window with frames shown the given way.
    void startShowing(const char* presentation) {
        DisplayWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // SFML keeps its first X display for the process: the server must be the first.
        elsewhere = !tw_test::inAProcessOfItsOwn();
        if (elsewhere) {
            return;
        }
        ASSERT_FALSE(tw_test::privateDisplay().display().empty());
        tw_test::installFont(dir);
        // Kept for the test's life: a window made again for fullscreen chooses again.
        way.emplace("TALLOWICK_PRESENT", presentation);
        ASSERT_EQ(display.startUp(), 0);
        ASSERT_EQ(tw::DisplayWindow::copiesFrames(display), std::string(presentation) == "copy");
        ASSERT_TRUE(font.loadFromFile("tw-font.ttf"));
        // What is shown before the server maps the window is lost; the exposure that
        // comes with the mapping is taken by the next frame.
        ::Display* x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        XWindowAttributes attributes{};
        for (int i = 0; i < 250; ++i) {
            XGetWindowAttributes(x, tw::DisplayWindow::of(display)->getSystemHandle(), &attributes);
            if (attributes.map_state == IsViewable) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XCloseDisplay(x);
        ASSERT_EQ(attributes.map_state, IsViewable);
        ASSERT_EQ(tw::InputManager::getInstance().startUp(), 0);
        display.present();
    }

    sf::Image reference(const std::vector<Call>& calls) {
        sf::RenderWindow& window = *tw::DisplayWindow::of(display);
        tw_test::ReferenceRenderer renderer(
            font, sf::Vector2f(display.getCellWidth(), display.getCellHeight()));
        window.clear(sf::Color::Black);
        for (const Call& call : calls) {
            setViewCorner(call.corner);
            renderer.drawCharacter(window, call.position, call.ch, static_cast<Color>(call.color));
        }
        sf::Image picture = tw_test::captureWindow(window);
        window.clear(sf::Color::Black);
        // The server keeps no alpha.
        for (unsigned int y = 0; y < picture.getSize().y; ++y) {
            for (unsigned int x = 0; x < picture.getSize().x; ++x) {
                sf::Color color = picture.getPixel(x, y);
                color.a = 255;
                picture.setPixel(x, y, color);
            }
        }
        return picture;
    }

    // As the game loop does, with the input poll that also sends what the GL has queued
    // for the server.
    void presentFrames(const std::vector<Call>& calls, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            tw::InputManager::getInstance().pollInput();
            drawThroughDisplay(calls);
            display.present();
        }
    }

    // Waits for the server to show the picture, with nothing drawn meanwhile: a picture
    // left wrong stays wrong. The input poll sends what the GL may still hold back.
    int differencesFromShown(const sf::Image& expected, std::string& first) {
        int differences = -1;
        for (int i = 0; i < 250 && differences != 0; ++i) {
            if (i > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            tw::InputManager::getInstance().pollInput();
            const sf::Image shown = tw_test::captureShown();
            differences = shown.getSize() == expected.getSize()
                              ? countDifferences(shown, expected, first)
                              : -1;
        }
        return differences;
    }

    struct Shown {
        std::vector<Call> calls;
        int frames;
    };

    // Presents each screen for its frames in turn; after each, the window must show it.
    void expectShownInTurn(const std::vector<Shown>& screens) {
        std::vector<sf::Image> pictures;
        for (const Shown& screen : screens) {
            pictures.push_back(reference(screen.calls));
        }
        for (std::size_t i = 0; i < screens.size(); ++i) {
            presentFrames(screens[i].calls, screens[i].frames);
            std::string first;
            EXPECT_EQ(differencesFromShown(pictures[i], first), 0)
                << "screen " << i << ", first at " << first;
        }
    }

    // The cases of drawingSequence() in one batch a frame, as the game loop sends them: a
    // frame with a flush in it is always drawn.
    static std::vector<Call> stillScreen() {
        std::vector<Call> calls = drawingSequence();
        for (Call& call : calls) {
            call.flush_first = false;
        }
        return calls;
    }

    // The still screen with the 'd' at cell (20, 1) changed.
    static std::vector<Call> changedScreen() {
        std::vector<Call> calls = stillScreen();
        calls[100].ch = 'o';
        return calls;
    }

    sf::Font font;
    std::optional<tw_test::ScopedVariable> way;
    // The case ran in a child of its own.
    bool elsewhere = false;
};

class ShownPictureTest : public ShownPictureBase, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { startShowing(GetParam()); }
};

TEST_P(ShownPictureTest, AStillScreenChangedInOneCellAfterManyFrames) {
    if (elsewhere) {
        return;
    }
    expectShownInTurn({{stillScreen(), 60}, {changedScreen(), 1}, {stillScreen(), 2}});
}

// A crate over a row of stars, then the same a sub-pixel step to the right and down,
// as a sweep and a scroll move it: every cell of it lands over pixels the frame before inked.
TEST_P(ShownPictureTest, ACrateMovedASubPixelStepOverTheCellsOfTheFrameBefore) {
    if (elsewhere) {
        return;
    }
    const auto scene = [](Vector crate) {
        std::vector<Call> calls;
        const Vector origin(0, 0);
        for (int column = 20; column < 50; column += 3) {
            calls.push_back({origin, Vector(static_cast<float>(column), 11), '*', 3});
        }
        const std::string lines[] = {"+---------+", "|#########|", "|# TNT  #|", "+---------+"};
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 11; ++column) {
                calls.push_back(
                    {origin, crate + Vector(static_cast<float>(column), static_cast<float>(row)),
                     lines[row][static_cast<std::size_t>(column)], 3});
            }
        }
        return calls;
    };
    const std::vector<Call> here = scene(Vector(30, 9.5f));
    const std::vector<Call> there = scene(Vector(30.05f, 9.52f));
    expectShownInTurn({{here, 3}, {there, 1}, {here, 1}});
}

// The still screen back after a change, then drawn again in a frame with a flush, which is
// drawn whatever it repeats: over the picture kept from the frame before, the cells it
// holds already are not drawn a second time.
TEST_P(ShownPictureTest, AStillScreenBackAfterAChangeDrawnAgainWithAFlush) {
    if (elsewhere) {
        return;
    }
    std::vector<Call> flushed = stillScreen();
    flushed.push_back({Vector(0, 0), Vector(0, 23), ' ', 0, true});
    expectShownInTurn({{stillScreen(), 3}, {changedScreen(), 1}, {stillScreen(), 1}, {flushed, 1}});
}

// Characters met for the first time grow the font's page, beside cells kept as they
// were shown the frame before: the page's texels must not move under the kept glyphs.
TEST_P(ShownPictureTest, NewCharactersBesideCellsKeptFromTheFrameBefore) {
    if (elsewhere) {
        return;
    }
    const Vector origin(0, 0);
    std::vector<Call> kept;
    for (int i = 0; i < 5; ++i) {
        kept.push_back({origin, Vector(static_cast<float>(10 + i), 2), "Crate"[i], 3});
    }
    std::vector<Call> blanks = kept;
    std::vector<Call> met = kept;
    for (int byte = 33; byte < 256; ++byte) {
        const Vector at(static_cast<float>(byte % 80), static_cast<float>(8 + byte / 80));
        blanks.push_back({origin, at, ' ', 0});
        met.push_back({origin, at, static_cast<char>(byte), 7});
    }
    expectShownInTurn({{blanks, 3}, {met, 1}, {blanks, 1}});
}

std::string presentationName(const testing::TestParamInfo<const char*>& info) {
    return std::string(info.param) == "copy" ? "Copied" : "Swapped";
}

INSTANTIATE_TEST_SUITE_P(Presentations, ShownPictureTest, testing::ValuesIn(PRESENTATIONS),
                         presentationName);

// Another window over ours and gone again, a new size with bars beside the grid, or
// fullscreen with bars above and below it, between frames of a still screen.
enum class Spoiling : int { COVERED, RESIZED, FULLSCREEN };

class SpoiledPictureTest : public ShownPictureBase,
                           public testing::WithParamInterface<std::tuple<Spoiling, const char*>> {
protected:
    void SetUp() override { startShowing(std::get<1>(GetParam())); }

    // Still frames, paced a little.
    void presentPaced(const std::vector<Call>& calls, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            presentFrames(calls, 1);
        }
    }
};

TEST_P(SpoiledPictureTest, IsDrawnAgainBetweenStillFrames) {
    if (elsewhere) {
        return;
    }
    sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    const std::vector<Call> still = stillScreen();
    sf::Image expected = reference(still);
    std::string first;
    presentPaced(still, 3);
    ASSERT_EQ(differencesFromShown(expected, first), 0) << "first at " << first;

    if (std::get<0>(GetParam()) == Spoiling::COVERED) {
        ::Display* x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        const int screen = DefaultScreen(x);
        const ::Window ours = window.getSystemHandle();
        const ::Window cover = XCreateSimpleWindow(x, RootWindow(x, screen), 0, 0, 700, 500, 0,
                                                   WhitePixel(x, screen), WhitePixel(x, screen));
        XMapRaised(x, cover);
        // A server that keeps no backing store loses what a covered window showed, paints
        // it with its background when uncovered and sends an exposure; Xvfb keeps it, so
        // the loss is made by hand.
        XSetWindowBackground(x, ours, WhitePixel(x, screen));
        XClearArea(x, ours, 0, 0, 0, 0, True);
        XSync(x, False);
        presentPaced(still, 2);
        XDestroyWindow(x, cover);
        XSync(x, False);
        XCloseDisplay(x);
    } else {
        const bool resized = std::get<0>(GetParam()) == Spoiling::RESIZED;
        const sf::Vector2u size = resized ? sf::Vector2u(1100, 700) : sf::Vector2u(1280, 1024);
        if (resized) {
            window.setSize(size);
        } else {
            display.setFullscreen(true);
        }
        for (int i = 0; i < 100 && window.getSize() != size; ++i) {
            presentPaced(still, 1);
        }
        ASSERT_EQ(window.getSize(), size);
        // The GL takes a few frames to settle on the new size, as the reference must.
        presentPaced(still, 5);
        ASSERT_NE(display.getGridLeft() + display.getGridTop(), 0);
        expected = reference(still);
    }
    presentPaced(still, 3);
    EXPECT_EQ(differencesFromShown(expected, first), 0) << "first at " << first;
    // Drawn over the frame before again, on the new grid.
    expectShownInTurn({{changedScreen(), 1}, {still, 2}});
}

std::string spoilingName(const testing::TestParamInfo<std::tuple<Spoiling, const char*>>& info) {
    const char* const names[] = {"CoveredAndUncovered", "Resized", "Fullscreen"};
    return names[static_cast<int>(std::get<0>(info.param))] +
           presentationName({std::get<1>(info.param), info.index});
}

INSTANTIATE_TEST_SUITE_P(Between, SpoiledPictureTest,
                         testing::Combine(testing::Values(Spoiling::COVERED, Spoiling::RESIZED,
                                                          Spoiling::FULLSCREEN),
                                          testing::ValuesIn(PRESENTATIONS)),
                         spoilingName);

}  // namespace
