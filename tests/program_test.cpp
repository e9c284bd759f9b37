#include "Program.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "Wave.h"

namespace {

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
    }

    tw_test::Program program;
};

// Reads the program's window as a player sees it. The reader needs a window of its own
// for its glyph pictures; that one is hidden so that it covers nothing of the game's.
class ScreenTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        tw_test::installFont(scratch);
        ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
        cells = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT);
        hud = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT, 1.0f / 3.0f);
        right_hud = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT, 2.0f / 3.0f);
        tw::DisplayManager::getInstance().getRenderWindow()->setVisible(false);
        program.start();
        ASSERT_TRUE(program.waitForWindow());
    }

    // True when the sprite file's picture stands centred at (40, 11) in its colour;
    // each row may come from any of its frames, since screens blink.
    ::testing::AssertionResult shows(const std::string& label, char color) {
        sf::Image picture;
        if (!program.screenshot(picture)) {
            return ::testing::AssertionFailure() << "no screenshot";
        }
        const tw_test::Screen screen = cells->read(picture);
        std::ifstream file(std::string(TW_RUN_DIR) + "/sprites/" + label + "-spr.txt");
        std::string line;
        int header[4];
        for (int& number : header) {
            std::getline(file, line);
            number = std::stoi(line);
        }
        std::getline(file, line);
        const int frames = header[0], width = header[1], height = header[2];
        std::vector<std::string> rows;
        while (std::getline(file, line)) {
            rows.push_back(line);
        }
        const int left = 40 - width / 2;
        const int top = 11 - height / 2;
        for (int r = 0; r < height; r++) {
            const std::string shown = screen.text[top + r].substr(left, width);
            bool found = false;
            for (int f = 0; f < frames && !found; f++) {
                found = shown == rows[f * height + r];
            }
            if (!found) {
                return ::testing::AssertionFailure()
                       << label << " row " << r << " reads \"" << shown << "\"";
            }
            for (int c = 0; c < width; c++) {
                if (shown[c] != ' ' && screen.colors[top + r][left + c] != color) {
                    return ::testing::AssertionFailure()
                           << label << " row " << r << " has colours " << screen.colors[top + r];
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The cash display's row, read on its own fraction of a cell.
    std::string cashRow() { return hudRow(*hud, 0); }
    // The points display's half of that row, on the other fraction.
    std::string pointsRow() { return hudRow(*right_hud, 56); }

    std::string hudRow(const tw_test::ScreenReader& reader, int from) {
        sf::Image picture;
        if (!program.screenshot(picture)) {
            return "";
        }
        const tw_test::Screen screen = reader.read(picture);
        return screen.text[22].substr(from, 24) + "|" + screen.colors[22].substr(from, 24);
    }

    tw_test::ScratchDir scratch;
    std::unique_ptr<tw_test::ScreenReader> cells;
    std::unique_ptr<tw_test::ScreenReader> hud;
    std::unique_ptr<tw_test::ScreenReader> right_hud;
};

const std::string CASH_AT_ZERO = "      Cash Spent: $ 0   |......gggg.gggggg.g.g...";

TEST_F(ScreenTest, StartScreenWithTheCashDisplayAtZero) {
    EXPECT_TRUE(shows("game-start", 'y'));
    EXPECT_EQ(cashRow(), CASH_AT_ZERO);
}

TEST_F(ScreenTest, CreditsOpenOnCAndSpaceBringsBackTheStartScreen) {
    program.tap("c");
    EXPECT_TRUE(shows("credits", 'c'));
    EXPECT_EQ(cashRow(), CASH_AT_ZERO);
    program.tap("Escape");
    EXPECT_TRUE(shows("credits", 'c')) << "Escape does nothing here before a game was started";
    program.tap("space");
    EXPECT_TRUE(shows("game-start", 'y'));
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

TEST_F(ScreenTest, ReleasingSpaceStartsAGameAndCountsTheDollar) {
    program.press("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(shows("game-start", 'y')) << "a press alone does nothing";
    program.release("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(shows("game-start", 'y'));
    EXPECT_EQ(cashRow(), "      Cash Spent: $ 1   |......gggg.gggggg.g.g...");
    EXPECT_EQ(pointsRow(), "      Points: 0         |......yyyyyyy.y.........");
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0) << "once a game has started, Escape ends the run";
}

TEST_F(ScreenTest, OtherKeysChangeNothing) {
    for (const char* key : {"a", "Return", "Left", "BackSpace", "1", "F1"}) {
        program.tap(key);
    }
    EXPECT_TRUE(shows("game-start", 'y'));
    EXPECT_EQ(cashRow(), CASH_AT_ZERO);
    EXPECT_TRUE(program.isRunning());
}

// A window manager's close request ends the run with status 0 wherever the player is.
struct CloseCase {
    const char* name;
    // Keys tapped from the start screen; "end" drops crates until the game is over.
    std::vector<const char*> keys;
    // A text the screen shows once there.
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }
};

const char* const END_SCREEN_TEXT = "SPACE to see your prize";

class CloseTest : public ScreenTest, public testing::WithParamInterface<CloseCase> {
protected:
    // True when a row of the screen holds the text. The end screen shakes, so a few
    // pictures are read before giving up.
    bool reads(const std::string& text) {
        for (int picture = 0; picture < 4; picture++) {
            sf::Image image;
            if (program.screenshot(image)) {
                for (const std::string& row : cells->read(image).text) {
                    if (row.find(text) != std::string::npos) {
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    // Drops crates until one misses and the end screen shows; false when it never does.
    bool endAGame() {
        for (int drop = 0; drop < 40; drop++) {
            program.tap("space");
            if (reads(END_SCREEN_TEXT)) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(CloseTest, ClosingTheWindowEndsTheRunWithStatusZero) {
    const CloseCase& c = GetParam();
    for (const char* key : c.keys) {
        if (std::string(key) == "end") {
            ASSERT_TRUE(endAGame());
        } else {
            program.tap(key);
        }
    }
    EXPECT_TRUE(reads(c.text));
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20000), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CloseTest,
    testing::Values(CloseCase{"start_screen", {}, "[SPACE] start"},
                    CloseCase{"credits", {"c"}, "SPACE to return"},
                    CloseCase{"in_a_game", {"space"}, "v FAST v"},
                    CloseCase{"end_screen", {"space", "end"}, END_SCREEN_TEXT},
                    CloseCase{"prize_screen", {"space", "end", "space"}, "SPACE to continue"}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// What the program plays, captured through OpenAL Soft's wave backend and matched
// against the tracks it should be playing.
class MusicTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        capture = program.directory() + "/played.wav";
        program.setEnvironment("ALSOFT_DRIVERS", "");
        program.setEnvironment("ALSOFT_CONF", tw_test::waveCaptureConfig(scratch, capture));
        program.start();
        ASSERT_TRUE(program.waitForWindow());
    }

    static tw_test::WaveOutput track(const std::string& name) {
        return tw_test::readWave(std::string(TW_RUN_DIR) + "/sounds/" + name + ".wav");
    }

    tw_test::ScratchDir scratch;
    std::string capture;
};

TEST_F(MusicTest, StartScreenPlaysTheMenuMusicAndTheCreditsThePrizeMusic) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    program.tap("c");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const tw_test::WaveOutput played = tw_test::readWave(capture);
    ASSERT_EQ(played.rate, 44100);
    const tw_test::WaveOutput menu = track("menu-music");
    const tw_test::WaveOutput prize = track("prize-music");

    const tw_test::Match menu_start = tw_test::findInCapture(played, 0, menu, 0.0, 0.4);
    EXPECT_GT(menu_start.correlation, 0.9) << "the menu music plays from its start";
    EXPECT_GT(tw_test::rms(played, menu_start.at, menu_start.at + played.at(1.0)), 1000.0);

    const tw_test::Match prize_start =
        tw_test::findInCapture(played, menu_start.at + played.at(1.0), prize, 0.0, 0.4);
    EXPECT_GT(prize_start.correlation, 0.9) << "the credits start the prize music";
    EXPECT_GT(prize_start.at, menu_start.at + played.at(1.5));
    // Alone: a menu track still playing underneath would spoil the match.
    const tw_test::Match prize_later =
        tw_test::findInCapture(played, prize_start.at + played.at(0.9), prize, 1.0, 0.4);
    EXPECT_GT(prize_later.correlation, 0.9);
    EXPECT_LT(prize_later.at, prize_start.at + played.at(1.1));
}

TEST_F(ProgramTest, EscapeOnTheStartScreenEndsTheProgramWithStatusZero) {
    program.start();
    ASSERT_TRUE(program.waitForWindow());
    program.tap("a");
    program.tap("Return");
    EXPECT_TRUE(program.isRunning()) << "keys other than Space, C and Escape change nothing";
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

}  // namespace
