#include "Program.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "Wave.h"

namespace {

// Sends everything the program plays to a WAV file of its run directory, whose path
// this returns.
std::string captureSound(tw_test::Program& program, const tw_test::ScratchDir& dir) {
    const std::string capture = program.directory() + "/played.wav";
    program.setEnvironment("ALSOFT_DRIVERS", "");
    program.setEnvironment("ALSOFT_CONF", tw_test::waveCaptureConfig(dir, capture));
    return capture;
}

tw_test::WaveOutput track(const std::string& name) {
    return tw_test::readWave(std::string(TW_RUN_DIR) + "/sounds/" + name + ".wav");
}

using tw_test::waitUntil;

class ProgramTest : public testing::Test {
protected:
    // The program's X server has a screen of this size, "WIDTHxHEIGHT".
    explicit ProgramTest(const std::string& screen = "1280x1024")
        : program(tw_test::XServer::Reset::Never, screen) {}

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
    using ProgramTest::ProgramTest;

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        tw_test::installFont(scratch);
        ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
        useGrid(tw_test::Grid{12.8f, 32});
        tw::DisplayWindow::of(tw::DisplayManager::getInstance())->setVisible(false);
        program.start(arguments);
        ASSERT_TRUE(program.waitForWindow());
    }

    // Where the program's window shows the grid from now on.
    void useGrid(const tw_test::Grid& new_grid) {
        grid = new_grid;
        cells = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT, grid);
        hud = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT, grid, 1.0f / 3.0f);
        right_hud = std::make_unique<tw_test::ScreenReader>(tw_test::TEST_FONT, grid, 2.0f / 3.0f);
    }

    // True when the sprite file's picture stands centred at (40, 11) in its colour;
    // each row may come from any of its frames, since screens blink.
    ::testing::AssertionResult shows(const std::string& label, char color) {
        sf::Image picture;
        if (!watched->screenshot(picture)) {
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

    // Reads pictures of the window until one shows what `seen` looks for; false when
    // none did in the time given.
    bool waitForPicture(const std::function<bool(const sf::Image&)>& seen, int seconds = 60) {
        return waitUntil(
            [&] {
                sf::Image picture;
                return watched->screenshot(picture) && seen(picture);
            },
            seconds);
    }

    // True when a row of the screen holds the text within the time given. The end screen
    // shakes, and on a busy machine its shake lasts longer, so pictures are read until then.
    bool reads(const std::string& text, int seconds = 10) {
        return waitForPicture(
            [&](const sf::Image& picture) {
                for (const std::string& row : cells->read(picture).text) {
                    if (row.find(text) != std::string::npos) {
                        return true;
                    }
                }
                return false;
            },
            seconds);
    }

    // A key's effect shows a few frames later, on a busy machine later still, and the
    // shake moves the whole picture for up to a second: a reading counts once it has
    // settled on what is expected.
    ::testing::AssertionResult showsLater(const std::string& label, char color) {
        ::testing::AssertionResult last = ::testing::AssertionFailure();
        waitUntil([&] {
            last = shows(label, color);
            return static_cast<bool>(last);
        });
        return last;
    }
    ::testing::AssertionResult readsLater(const std::function<std::string()>& read,
                                          const std::string& expected) {
        std::string last;
        if (waitUntil([&] {
                last = read();
                return last == expected;
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "reads \"" << last << "\"";
    }
    ::testing::AssertionResult pointsLater(const std::string& expected) {
        return readsLater([&] { return pointsRow(); }, expected);
    }
    ::testing::AssertionResult cashLater(const std::string& expected) {
        return readsLater([&] { return cashRow(); }, expected);
    }

    // The cash display's row, read on its own fraction of a cell.
    std::string cashRow() { return hudRow(*hud, 0); }
    // The points display's half of that row, on the other fraction.
    std::string pointsRow() { return hudRow(*right_hud, 56); }

    std::string hudRow(const tw_test::ScreenReader& reader, int from) {
        sf::Image picture;
        if (!watched->screenshot(picture)) {
            return "";
        }
        const tw_test::Screen screen = reader.read(picture);
        return screen.text[22].substr(from, 24) + "|" + screen.colors[22].substr(from, 24);
    }

    tw_test::ScratchDir scratch;
    std::vector<std::string> arguments;
    // The program whose window is read and whose crates are dropped.
    tw_test::Program* watched = &program;
    tw_test::Grid grid{12.8f, 32};
    std::unique_ptr<tw_test::ScreenReader> cells;
    std::unique_ptr<tw_test::ScreenReader> hud;
    std::unique_ptr<tw_test::ScreenReader> right_hud;
};

const std::string CASH_AT_ZERO = "      Cash Spent: $ 0   |......gggg.gggggg.g.g...";
const std::string CASH_AT_ONE = "      Cash Spent: $ 1   |......gggg.gggggg.g.g...";
const std::string CASH_AT_TWO = "      Cash Spent: $ 2   |......gggg.gggggg.g.g...";
const std::string POINTS_AT_ZERO = "      Points: 0         |......yyyyyyy.y.........";
const std::string POINTS_AT_TEN = "     Points: 10         |.....yyyyyyy.yy.........";

TEST_F(ScreenTest, StartScreenWithTheCashDisplayAtZero) {
    // The window exists before its first frame is shown.
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));
}

TEST_F(ScreenTest, CreditsOpenOnCAndSpaceBringsBackTheStartScreen) {
    program.tap("c");
    EXPECT_TRUE(showsLater("credits", 'c'));
    EXPECT_EQ(cashRow(), CASH_AT_ZERO);
    program.tap("Escape");
    EXPECT_TRUE(shows("credits", 'c')) << "Escape does nothing here before a game was started";
    program.tap("space");
    EXPECT_TRUE(showsLater("game-start", 'y'));
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

TEST_F(ScreenTest, ReleasingSpaceStartsAGameAndCountsTheDollar) {
    program.press("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(shows("game-start", 'y')) << "a press alone does nothing";
    program.release("space");
    EXPECT_TRUE(pointsLater(POINTS_AT_ZERO));
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
    EXPECT_FALSE(shows("game-start", 'y'));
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

// What the program plays, captured through OpenAL Soft's wave backend and matched
// against the tracks it should be playing.
class MusicTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        capture = captureSound(program, scratch);
        program.start();
        ASSERT_TRUE(program.waitForWindow());
    }

    tw_test::ScratchDir scratch;
    std::string capture;
};

TEST_F(MusicTest, StartScreenPlaysTheMenuMusicAndTheCreditsThePrizeMusic) {
    const tw_test::WaveOutput menu = track("menu-music");
    const tw_test::WaveOutput prize = track("prize-music");
    // Two seconds of the start screen, then the credits, for as long as it takes the prize
    // music to be heard, and 1.5 s of it. The menu music, stopped, plays on under the
    // prize music's opening for a moment.
    const tw_test::WaveOutput before = tw_test::waitPast(capture, tw_test::WaveOutput{}, 2.0);
    ASSERT_EQ(before.rate, 44100);
    const tw_test::Match menu_start = tw_test::findInCapture(before, 0, menu, 0.0, 0.4);
    EXPECT_GT(menu_start.correlation, 0.9) << "the menu music plays from its start";
    program.tap("c");
    tw_test::Match prize_start;
    const tw_test::WaveOutput played = tw_test::waitForWave(capture, [&](const auto& output) {
        if (output.samples.size() < before.samples.size() + output.at(2.0)) {
            return false;
        }
        prize_start =
            tw_test::findTrackAfterStop(output, menu_start.at + output.at(1.0), prize, 0.4);
        return prize_start.correlation > 0.9 &&
               output.samples.size() >= prize_start.at + output.at(1.5);
    });
    EXPECT_GT(tw_test::rms(played, menu_start.at, menu_start.at + played.at(1.0)), 1000.0);
    EXPECT_GT(prize_start.correlation, 0.9) << "the credits start the prize music";
    EXPECT_GT(prize_start.at, menu_start.at + played.at(1.5));
    // Alone: a menu track still playing underneath would spoil the match.
    const tw_test::Match prize_later =
        tw_test::findInCapture(played, prize_start.at + played.at(0.9), prize, 1.0, 0.4);
    EXPECT_GT(prize_later.correlation, 0.9);
    EXPECT_LT(prize_later.at, prize_start.at + played.at(1.1));
}

// The coloured ink of some pixel rows: the stars and the window's dots are white, so in
// play this is crates, the displays, the warning's dots and the fast-scroll bar.
struct Ink {
    int left = -1;
    int right = -1;

    bool empty() const { return left < 0; }
    // The crate's own column, the middle of its sprite.
    float middle(const tw_test::Grid& grid) const {
        return (static_cast<float>(left + right + 1) / 2 - static_cast<float>(grid.left)) /
                   grid.cell_width -
               0.5f;
    }
    float columns(const tw_test::Grid& grid) const {
        return static_cast<float>(right - left + 1) / grid.cell_width;
    }
    // A crate's two edges, ten cells apart, and nothing beside them.
    bool oneCrateWide(const tw_test::Grid& grid) const {
        return columns(grid) > 9.5f && columns(grid) < 11.5f;
    }
    void add(const Ink& other) {
        if (!other.empty()) {
            left = empty() ? other.left : std::min(left, other.left);
            right = std::max(right, other.right);
        }
    }
};

// The ink of the pixel rows from `top` up to, not including, `bottom`.
Ink readInk(const sf::Image& picture, unsigned int top, unsigned int bottom) {
    Ink ink;
    for (unsigned int y = top; y < bottom; y++) {
        for (unsigned int x = 0; x < picture.getSize().x; x++) {
            const sf::Color pixel = picture.getPixel(x, y);
            const int high = std::max({pixel.r, pixel.g, pixel.b});
            const int low = std::min({pixel.r, pixel.g, pixel.b});
            if (high > 128 && high - low > 128) {
                const int at = static_cast<int>(x);
                ink.add(Ink{at, at});
            }
        }
    }
    return ink;
}

// The swinging crate's top edge: the crate swings on row 6 and is four rows tall, so
// row 4 shows its "#=========#" and, in play, nothing else in colour.
// The pixel rows of grid row `row`.
unsigned int rowTop(const tw_test::Grid& grid, int row) {
    return static_cast<unsigned int>(grid.top + static_cast<int>(grid.cell_height) * row);
}

Ink readSwingRow(const sf::Image& picture, const tw_test::Grid& grid) {
    return readInk(picture, rowTop(grid, 4), rowTop(grid, 5));
}

// The crate on the base: it lands with its top near row 18 and scrolls down from there,
// 0.05 rows a frame. Rows 11 to 20 keep clear of the fast-scroll bar (row 9) and the
// displays (row 22) while the view shakes after the stack. The warning's dots share
// those rows but spread far wider than a crate, so only pixel rows one crate wide count.
Ink readCrateOnTheBase(const sf::Image& picture, const tw_test::Grid& grid) {
    Ink crate;
    for (unsigned int y = rowTop(grid, 11); y < rowTop(grid, 21); y++) {
        const Ink line = readInk(picture, y, y + 1);
        if (line.oneCrateWide(grid)) {
            crate.add(line);
        }
    }
    return crate;
}

// Where to drop: given the crate's column and its way (+1 to the right, -1 to the
// left), true when a press now lands where wanted.
using Aim = std::function<bool(float, int)>;

// The base spans columns 29.5 to 50.5, and a crate 11 wide stacks on it anywhere from
// column 24 to 56: heading for the middle from 26 or 54, a press that arrives up to
// a dozen frames late still stacks.
bool headingOverTheBase(float column, int way) {
    return (way > 0 && column >= 26 && column <= 36) || (way < 0 && column >= 44 && column <= 54);
}

// Heading for the end of the swing farther from the tower: however late the press, the
// crate turns there and is still clear of the tower (and of a crate on it) when it drops.
Aim besideTheTower(float tower) {
    return [tower](float column, int way) {
        return tower <= 40 ? way > 0 && column >= 62 : way < 0 && column <= 18;
    };
}

// Games played through the real program with real keys. Drops are aimed by following
// the crate in screenshots; the game music is silenced (in the scratch copy only) so
// that the effects stand alone in what the program plays.
class PlayTest : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;

    void SetUp() override {
        silence("sounds/game-music.wav");
        capture = captureSound(program, scratch);
        ScreenTest::SetUp();
    }

    // The same track, every sample zero.
    void silence(const std::string& track) {
        std::string bytes = tw_test::readFile(program.directory() + "/" + track);
        const size_t data = bytes.find("data");
        ASSERT_NE(data, std::string::npos);
        std::fill(bytes.begin() + static_cast<long>(data) + 8, bytes.end(), '\0');
        program.writeAsset(track, bytes);
    }

    void startGame() {
        watched->tap("space");
        ASSERT_TRUE(pointsLater(POINTS_AT_ZERO));
    }

    // Taps Space once the aim holds and returns the column the crate was seen at, or
    // -1 when it never held. Press and release go in one command: on a busy machine
    // two commands can come so far apart that the release lands on the end screen.
    float dropWhen(const Aim& aim) {
        float before = -1.0f;
        float dropped = -1.0f;
        waitUntil([&] {
            const Ink ink = swingRowNow();
            const float now = ink.empty() ? -1.0f : ink.middle(grid);
            if (now >= 0 && before >= 0 && now != before && aim(now, now > before ? 1 : -1)) {
                watched->keys("keydown space keyup space");
                dropped = now;
                return true;
            }
            before = now;
            return false;
        });
        return dropped;
    }

    // The column the crate on the base stands at, read from the screen; -1 when it is not
    // in sight. A busy machine can deliver a key late, so the crate lands away from the
    // column it was seen at when the key was sent.
    float crateOnTheBase() {
        Ink crate;
        if (!waitForPicture([&](const sf::Image& picture) {
                crate = readCrateOnTheBase(picture, grid);
                return crate.oneCrateWide(grid);
            })) {
            return -1.0f;
        }
        return crate.middle(grid);
    }

    bool oneCrateSwinging() { return swingRowNow().oneCrateWide(grid); }

    // The swing row as it is now, read alone: the less there is to read, the sooner a
    // drop aimed by it follows the crate, however large the screen.
    Ink swingRowNow() {
        sf::Image band;
        const int top = static_cast<int>(rowTop(grid, 4));
        if (!watched->screenshot(band, top, static_cast<int>(rowTop(grid, 5)) - top)) {
            return Ink();
        }
        return readInk(band, 0, band.getSize().y);
    }

    // Where the effect starts in what the program has played, searched from `from`
    // on; the capture grows in real time, so it is read again until the effect is there.
    // Each reading searches only what the one before could not hold whole: searching all
    // of it every time lags the player by seconds on a busy machine.
    tw_test::Match heard(const std::string& effect, size_t from) {
        const tw_test::WaveOutput sound = track(effect);
        const size_t piece = sound.at(0.25);
        // Steps whole blocks of samples, so every search decimates on the same grid.
        constexpr size_t STEP = 1024;
        tw_test::Match match;
        waitUntil([&] {
            const tw_test::WaveOutput played = tw_test::readWave(capture);
            match = tw_test::findInCapture(played, from, sound, 0.0, 0.25);
            if (played.samples.size() > from + piece + STEP) {
                from += (played.samples.size() - piece - from) / STEP * STEP;
            }
            return match.correlation > 0.9;
        });
        return match;
    }

    std::string capture;
};

TEST_F(PlayTest, AStackScoresTenAndAMissEndsTheGameWithItsPrize) {
    startGame();
    ASSERT_GE(dropWhen(headingOverTheBase), 0.0f) << "no crate swung over the base";
    ASSERT_TRUE(pointsLater(POINTS_AT_TEN));
    const float tower = crateOnTheBase();
    ASSERT_GE(tower, 0.0f) << "the stacked crate is not in sight";

    ASSERT_GE(dropWhen(besideTheTower(tower)), 0.0f) << "the next crate never swung";
    ASSERT_TRUE(showsLater("game-over", 'r'));
    EXPECT_TRUE(pointsLater(POINTS_AT_TEN));
    // Heard before the end screen is left, which stops the explosion: on a busy machine
    // the program may not have played its start yet when the key comes.
    const tw_test::Match stacked = heard("crate-stack", 0);
    EXPECT_GT(stacked.correlation, 0.9) << "the stack is heard";
    const tw_test::Match exploded = heard("crate-explode", stacked.at);
    EXPECT_GT(exploded.correlation, 0.9) << "the explosion is heard after it";
    EXPECT_GT(exploded.at, stacked.at);

    program.tap("space");
    ASSERT_TRUE(showsLater("prize-toilet-paper", 'w'));
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
    program.tap("space");
    ASSERT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
}

TEST_F(PlayTest, AMissWithTheFirstCrateWinsNothing) {
    startGame();
    ASSERT_GE(dropWhen(besideTheTower(40)), 0.0f);
    ASSERT_TRUE(showsLater("game-over", 'r'));
    EXPECT_TRUE(pointsLater(POINTS_AT_ZERO));
    // Heard before the key, which fades the explosion out on the end screen.
    EXPECT_GT(heard("crate-explode", 0).correlation, 0.9);
    program.tap("space");
    EXPECT_TRUE(showsLater("prize-nothing", 'w'));
    const tw_test::Match stacked =
        tw_test::findInCapture(tw_test::readWave(capture), 0, track("crate-stack"), 0.0, 0.25);
    EXPECT_LT(stacked.correlation, 0.9) << "nothing stacked";
}

// The prize music silenced too, so that the explosion is all that plays on the end
// screen and as it hands over to the prize.
class EndSoundTest : public PlayTest {
protected:
    void SetUp() override {
        silence("sounds/prize-music.wav");
        PlayTest::SetUp();
    }
};

// Space on the end screen stops the explosion mid-sound: it fades out over a few
// milliseconds rather than stopping in a step.
TEST_F(EndSoundTest, TheExplosionStoppedBySpaceFadesOut) {
    tw_test::Match explosion;
    tw_test::WaveOutput played;
    size_t would_end = 0;
    size_t last = 0;
    bool stopped = false;
    double level = 0.0;
    int game = 0;
    // A busy machine can hear the explosion, or deliver the key, only as the explosion dies
    // away or after it has ended; the key then leaves for the prize and another game tries
    // again.
    for (; game < 3; game++) {
        startGame();
        // Searched only from the drop on: the capture read so far is all the search reads.
        const size_t dropped_at = tw_test::readWave(capture).samples.size();
        ASSERT_GE(dropWhen(besideTheTower(40)), 0.0f);
        explosion = heard("crate-explode", dropped_at);
        ASSERT_GT(explosion.correlation, 0.9);
        // Stopped as soon as it is heard, a second or more before its own end.
        program.keys("keydown space keyup space");
        played = tw_test::waitForWave(capture, [&](const tw_test::WaveOutput& wave) {
            return wave.samples.size() > explosion.at + wave.at(1.8);
        });
        // The last sound sample before the explosion would have ended: where it stopped.
        would_end = explosion.at + played.at(1.45);
        ASSERT_GT(played.samples.size(), would_end);
        last = 0;
        for (size_t i = explosion.at; i < would_end; i++) {
            if (std::abs(played.samples[i]) > 100) {
                last = i;
            }
        }
        ASSERT_GT(last, explosion.at + played.at(0.25)) << "the explosion was cut short";
        stopped = last + played.at(0.05) < would_end;
        // Where the sound ends, by its own level: a faded end falls under a twentieth of
        // the loudest sample of the 50 ms before it early, a cut one only at the cut.
        int loudest = 0;
        for (size_t i = last - played.at(0.05); i <= last; i++) {
            loudest = std::max(loudest, std::abs(static_cast<int>(played.samples[i])));
        }
        while (std::abs(static_cast<int>(played.samples[last])) * 20 < loudest) {
            last--;
        }
        level = tw_test::rms(played, last - played.at(0.03), last - played.at(0.01));
        // Stopped before its own end, and while still loud enough to tell a fade.
        if (stopped && level > 500.0) {
            break;
        }
        ASSERT_TRUE(showsLater("prize-nothing", 'w'));
        program.tap("space");
        ASSERT_TRUE(showsLater("game-start", 'y'));
    }
    ASSERT_TRUE(stopped) << "the explosion did not stop";
    ASSERT_GT(level, 500.0) << "stopped only as it died away";
    const double final_ms = tw_test::rms(played, last - played.at(0.001), last + 1);
    EXPECT_LT(final_ms, 0.5 * level) << "a step, not a fade";
    std::printf("stopped in game %d at level %.0f; last millisecond %.0f (%.0f%%)\n", game + 1,
                level, final_ms, 100.0 * final_ms / level);
}

// The top crate scrolls out while the next one swings; that one, dropped under the end
// screen, falls out too. The game has ended once: one prize, one start screen, one game.
TEST_F(PlayTest, ACrateLostAfterTheEndEndsNothingMore) {
    startGame();
    ASSERT_GE(dropWhen(headingOverTheBase), 0.0f);
    ASSERT_TRUE(pointsLater(POINTS_AT_TEN));
    // No key now: at 0.05 rows a step the tower's top leaves the screen after some seconds.
    ASSERT_TRUE(showsLater("game-over", 'r'));
    sf::Image picture;
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_FALSE(readSwingRow(picture, grid).empty()) << "the next crate still swings";

    const tw_test::Match first_end = heard("crate-explode", 0);
    ASSERT_GT(first_end.correlation, 0.9);
    // Held: the crate drops on the press, and the release waits until it has fallen out.
    program.setKeyRepeat(false);
    program.press("space");
    const tw_test::Match second_end =
        heard("crate-explode", first_end.at + tw_test::readWave(capture).at(0.5));
    EXPECT_GT(second_end.correlation, 0.9) << "the dropped crate left the world";
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_TRUE(readSwingRow(picture, grid).empty());
    program.release("space");

    ASSERT_TRUE(showsLater("prize-toilet-paper", 'w'));
    program.tap("space");
    ASSERT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
    program.tap("space");
    ASSERT_TRUE(pointsLater(POINTS_AT_ZERO));
    EXPECT_TRUE(cashLater(CASH_AT_TWO)) << "one game started, not one per end";
    EXPECT_TRUE(waitUntil([&] { return oneCrateSwinging(); }));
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

class CloseTest : public PlayTest, public testing::WithParamInterface<CloseCase> {
protected:
    // Drops the crate beside the base and waits for the end screen; false when it never
    // shows. Taps at random could miss the end screen while it shakes and leave it.
    bool endAGame() { return dropWhen(besideTheTower(40)) >= 0.0f && reads(END_SCREEN_TEXT, 60); }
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

struct TwoReleasesCase {
    const char* name;
    const char* keys;
    // What the second release finds: the start screen already leaving.
    bool game;
    friend std::ostream& operator<<(std::ostream& os, const TwoReleasesCase& c) {
        return os << c.name;
    }
};

// Both keys released at once, most often within one frame: the start screen acts on the
// first release only, and the screen it made answers the second.
class TwoReleasesTest : public PlayTest, public testing::WithParamInterface<TwoReleasesCase> {};

TEST_P(TwoReleasesTest, LeaveOneScreenAndAtMostOneGame) {
    program.keys(GetParam().keys);
    if (GetParam().game) {
        ASSERT_TRUE(pointsLater(POINTS_AT_ZERO));
        EXPECT_TRUE(cashLater(CASH_AT_ONE));
        EXPECT_TRUE(waitUntil([&] { return oneCrateSwinging(); }));
        EXPECT_FALSE(shows("credits", 'c'));
        return;
    }
    // The credits came and went: the space release reached them.
    ASSERT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));
    startGame();
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
    EXPECT_TRUE(waitUntil([&] { return oneCrateSwinging(); }));
}

INSTANTIATE_TEST_SUITE_P(
    StartScreen, TwoReleasesTest,
    testing::Values(
        TwoReleasesCase{"CreditsThenBack", "keydown c keydown space keyup c keyup space", false},
        TwoReleasesCase{"GameOnly", "keydown space keydown c keyup space keyup c", true}),
    [](const testing::TestParamInfo<TwoReleasesCase>& info) { return info.param.name; });

TEST_F(ProgramTest, EscapeOnTheStartScreenEndsTheProgramWithStatusZero) {
    program.start();
    ASSERT_TRUE(program.waitForWindow());
    program.tap("a");
    program.tap("Return");
    EXPECT_TRUE(program.isRunning()) << "keys other than Space, C and Escape change nothing";
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

// Black beside the grid, the bars on opposite sides as wide.
::testing::AssertionResult blackBesideTheGrid(const sf::Image& picture, const tw_test::Grid& grid) {
    const int width = static_cast<int>(picture.getSize().x);
    const int height = static_cast<int>(picture.getSize().y);
    const int grid_width = static_cast<int>(80 * grid.cell_width);
    const int grid_height = static_cast<int>(24 * grid.cell_height);
    if (width - grid.left - grid_width != grid.left ||
        height - grid.top - grid_height != grid.top) {
        return ::testing::AssertionFailure()
               << "bars of " << grid.left << " and " << width - grid.left - grid_width
               << " pixels across, " << grid.top << " and " << height - grid.top - grid_height
               << " down";
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool bar = x < grid.left || x >= grid.left + grid_width || y < grid.top ||
                             y >= grid.top + grid_height;
            if (bar && picture.getPixel(static_cast<unsigned int>(x),
                                        static_cast<unsigned int>(y)) != sf::Color::Black) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") of a bar is lit";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The program on desktops of four sizes: its window, then fullscreen on F11 and back,
// the game going on where it was each time.
struct DesktopCase {
    const char* screen;
    sf::Vector2u desktop;
    sf::Vector2u window;
    tw_test::Grid windowed;
    tw_test::Grid fullscreen;
    friend std::ostream& operator<<(std::ostream& os, const DesktopCase& c) {
        return os << c.screen;
    }
};

class FullscreenTest : public testing::WithParamInterface<DesktopCase>, public PlayTest {
protected:
    FullscreenTest() : PlayTest(GetParam().screen) {}

    // F11 in one go: its release must not wait for the window that the press replaces.
    void switchWindow(const tw_test::Grid& new_grid) {
        program.keys("keydown F11 keyup F11");
        ASSERT_TRUE(program.waitForNewWindow());
        useGrid(new_grid);
    }
};

TEST_P(FullscreenTest, F11SwitchesAndTheGameGoesOnAtEverySize) {
    const DesktopCase& c = GetParam();
    sf::Image picture;
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_EQ(picture.getSize(), c.window);
    useGrid(c.windowed);
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));

    switchWindow(c.fullscreen);
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_EQ(picture.getSize(), c.desktop);
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_TRUE(blackBesideTheGrid(picture, c.fullscreen));

    startGame();
    ASSERT_GE(dropWhen(headingOverTheBase), 0.0f) << "no crate swung over the base";
    ASSERT_TRUE(pointsLater(POINTS_AT_TEN));
    EXPECT_TRUE(cashLater(CASH_AT_ONE));

    switchWindow(c.windowed);
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_EQ(picture.getSize(), c.window);
    EXPECT_TRUE(pointsLater(POINTS_AT_TEN)) << "the game was kept";
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

const tw_test::Grid DEFAULT_GRID{12.8f, 32};

INSTANTIATE_TEST_SUITE_P(
    Desktops, FullscreenTest,
    testing::Values(
        // The laptop's screen holds a window of 960 x 720 below a title bar.
        DesktopCase{"1366x768", {1366, 768}, {960, 720}, {12, 30}, {12.8f, 32, 171, 0}},
        DesktopCase{"1920x1080", {1920, 1080}, {1024, 768}, DEFAULT_GRID, {18, 45, 240, 0}},
        DesktopCase{"2560x1440", {2560, 1440}, {1024, 768}, DEFAULT_GRID, {24, 60, 320, 0}},
        DesktopCase{"3840x2160", {3840, 2160}, {1024, 768}, DEFAULT_GRID, {36, 90, 480, 0}}),
    [](const testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.screen); });

// --fullscreen starts there, --window asks for another window; the grid fits either.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    sf::Vector2u window;
    tw_test::Grid grid;
    friend std::ostream& operator<<(std::ostream& os, const OptionCase& c) { return os << c.name; }
};

class WindowOptionTest : public testing::WithParamInterface<OptionCase>, public ScreenTest {
protected:
    WindowOptionTest() { arguments = GetParam().arguments; }
};

TEST_P(WindowOptionTest, OpensTheWindowAskedFor) {
    sf::Image picture;
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_EQ(picture.getSize(), GetParam().window);
    useGrid(GetParam().grid);
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));
}

INSTANTIATE_TEST_SUITE_P(
    Options, WindowOptionTest,
    testing::Values(
        OptionCase{"fullscreen", {"--fullscreen"}, {1280, 1024}, {16, 40, 0, 32}},
        OptionCase{"window", {"--window", "1200x600"}, {1200, 600}, {10, 25, 200, 0}},
        // Larger than the desktop holds below a title bar: the largest of the
        // shape asked for that it does hold, wholly on the desktop.
        OptionCase{
            "taller_than_the_desktop", {"--window", "1920x1952"}, {960, 976}, {12, 30, 0, 128}},
        OptionCase{
            "wider_than_the_desktop", {"--window", "3200x2400"}, {1280, 960}, {16, 40, 0, 0}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// Under a window manager the player may resize the window to any shape: the grid keeps
// its own, as large as fits, between black bars, and reads as before.
struct ResizeCase {
    const char* name;
    sf::Vector2u window;
    tw_test::Grid grid;
    friend std::ostream& operator<<(std::ostream& os, const ResizeCase& c) { return os << c.name; }
};

class WindowManagerTest : public testing::WithParamInterface<ResizeCase>, public ScreenTest {
protected:
    void SetUp() override {
        window_manager = std::make_unique<tw_test::WindowManager>(program.xServer());
        ASSERT_TRUE(window_manager->waitUntilManaging(20000)) << "openbox did not start";
        ScreenTest::SetUp();
    }

    std::unique_ptr<tw_test::WindowManager> window_manager;
};

TEST_P(WindowManagerTest, AResizedWindowKeepsTheGridsShapeBetweenBars) {
    const ResizeCase& c = GetParam();
    EXPECT_TRUE(showsLater("game-start", 'y'));
    program.resize(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
    sf::Image picture;
    ASSERT_TRUE(waitForPicture([&](const sf::Image& shot) {
        picture = shot;
        return shot.getSize() == c.window;
    })) << "the window stayed "
        << picture.getSize().x << "x" << picture.getSize().y;
    useGrid(c.grid);
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_TRUE(cashLater(CASH_AT_ZERO));
    ASSERT_TRUE(program.screenshot(picture));
    EXPECT_TRUE(blackBesideTheGrid(picture, c.grid));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowManagerTest,
                         testing::Values(ResizeCase{"wide", {1200, 600}, {10, 25, 200, 0}},
                                         ResizeCase{"tall", {960, 900}, {12, 30, 0, 90}}),
                         [](const testing::TestParamInfo<ResizeCase>& info) {
                             return std::string(info.param.name);
                         });

// The swinging crate's column in a picture, or -1 when it is not in sight.
float swingColumn(const sf::Image& picture, const tw_test::Grid& grid) {
    const Ink ink = readSwingRow(picture, grid);
    return ink.oneCrateWide(grid) ? ink.middle(grid) : -1.0f;
}

// A pause, by P or by the window losing its focus, holds the swinging crate where it
// is until P; "PAUSED" stands over the field meanwhile.
class PauseTest : public PlayTest, public testing::WithParamInterface<bool> {
protected:
    // The crate's column once the pause shows, checked to stay put for two seconds.
    void expectHeldStill() {
        ASSERT_TRUE(reads("PAUSED"));
        sf::Image picture;
        ASSERT_TRUE(program.screenshot(picture));
        const float held = swingColumn(picture, grid);
        ASSERT_GE(held, 0.0f);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            ASSERT_TRUE(program.screenshot(picture));
            EXPECT_EQ(swingColumn(picture, grid), held);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        program.tap("p");
        EXPECT_TRUE(waitForPicture([&](const sf::Image& shot) {
            const float now = swingColumn(shot, grid);
            return now >= 0 && now != held;
        })) << "the crate swings on after P";
        EXPECT_FALSE(reads("PAUSED", 1));
    }
};

TEST_P(PauseTest, HoldsTheSwingStillUntilP) {
    startGame();
    ASSERT_TRUE(
        waitForPicture([this](const sf::Image& shot) { return swingColumn(shot, grid) >= 0; }));
    if (GetParam()) {
        program.focusElsewhere();
    } else {
        program.tap("p");
    }
    expectHeldStill();
    // Paused again, Escape still ends the run.
    program.tap("p");
    ASSERT_TRUE(reads("PAUSED"));
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(By, PauseTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FocusLoss" : "P";
                         });

// Outside a game P does nothing.
TEST_F(ScreenTest, POnTheStartScreenDoesNothing) {
    program.tap("p");
    EXPECT_FALSE(reads("PAUSED", 2));
    EXPECT_TRUE(shows("game-start", 'y'));
}

// A run recorded to "game.demo" in the program's directory, then replayed.
class RecordTest : public PlayTest {
protected:
    void SetUp() override {
        arguments = {"--record", "game.demo"};
        PlayTest::SetUp();
    }

    // Drops the crate beside the base, moves on to the prize and quits there: the
    // recorded run's summary, or "" when the game never ended.
    std::string loseAndQuit() {
        if (dropWhen(besideTheTower(40)) < 0.0f || !reads(END_SCREEN_TEXT, 60)) {
            return "";
        }
        program.tap("space");
        program.tap("Escape");
        EXPECT_EQ(program.waitForExit(20000), 0);
        return games(program.output());
    }

    // The games of a run's output, without the warnings before them.
    static std::string games(const std::string& output) {
        const size_t first = output.find("game 1: ");
        return first == std::string::npos ? "" : output.substr(first);
    }

    std::string demo() const { return tw_test::readFile(program.directory() + "/game.demo"); }

    std::string replay() const {
        return games(tw_test::runCommand("cd " + program.directory() + " && " + TW_RUN_DIR +
                                         "/tallowick --play game.demo --headless --fast"));
    }
};

// A game paused by P and by a focus loss: the demo holds both pauses as P presses, and
// its replay ends the same.
TEST_F(RecordTest, AGameWithPausesReplaysToTheSameSummary) {
    program.tap("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.tap("p");
    ASSERT_TRUE(reads("PAUSED"));
    program.tap("p");
    program.focusElsewhere();
    ASSERT_TRUE(reads("PAUSED"));
    program.tap("p");
    const std::string summary = loseAndQuit();
    ASSERT_NE(summary, "");
    const std::string recorded = demo();
    size_t pauses = 0;
    for (size_t at = recorded.find("key pressed p\n"); at != std::string::npos;
         at = recorded.find("key pressed p\n", at + 1)) {
        pauses++;
    }
    EXPECT_EQ(pauses, 4u) << recorded;
    EXPECT_EQ(replay(), summary);
}

// Switching to fullscreen and back reaches no recording, whichever keys switch and in
// whatever order they are let go: the demo holds the game's own keys and no pause.
struct SwitchCase {
    const char* name;
    const char* keys;
    friend std::ostream& operator<<(std::ostream& os, const SwitchCase& c) { return os << c.name; }
};

class SwitchRecordTest : public RecordTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRecordTest, ASwitchRecordsNothing) {
    startGame();
    for (const tw_test::Grid& next : {tw_test::Grid{16, 40, 0, 32}, tw_test::Grid{12.8f, 32}}) {
        program.keys(GetParam().keys);
        ASSERT_TRUE(program.waitForNewWindow());
        useGrid(next);
    }
    const std::string summary = loseAndQuit();
    std::istringstream lines(demo());
    std::string line;
    std::string others;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const size_t key = line.find(" key ");
        const std::string event = key == std::string::npos ? line : line.substr(key);
        if (event != " key pressed space" && event != " key released space" &&
            event != " key pressed escape" && event != " key released escape" &&
            line.find(" end") == std::string::npos) {
            others += line + "\n";
        }
    }
    EXPECT_EQ(others, "") << "recorded besides the game's own keys";
    EXPECT_NE(summary, "") << "the game went on";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SwitchRecordTest,
    testing::Values(
        SwitchCase{"F11", "keydown F11 keyup F11"},
        SwitchCase{"AltEnter", "keydown Alt_L keydown Return keyup Return keyup Alt_L"},
        SwitchCase{"AltLetGoFirst", "keydown Alt_L keydown Return keyup Alt_L keyup Return"},
        SwitchCase{"RightAltEnter", "keydown Alt_R keydown Return keyup Return keyup Alt_R"}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Left alone for 30 seconds the start screen plays a demo under "DEMO", for free; a key
// brings the start screen back and is otherwise ignored.
TEST_F(ScreenTest, LeftAloneTheStartScreenPlaysADemoUntilAKey) {
    EXPECT_FALSE(reads("DEMO", 20));
    ASSERT_TRUE(reads("DEMO", 60));
    EXPECT_TRUE(pointsLater(POINTS_AT_ZERO)) << "the demo's game";
    EXPECT_EQ(cashRow(), CASH_AT_ZERO);
    program.tap("space");
    EXPECT_TRUE(showsLater("game-start", 'y'));
    EXPECT_FALSE(reads("DEMO", 1));
    EXPECT_EQ(cashRow(), CASH_AT_ZERO) << "the key that ended the show started no game";
    program.tap("space");
    EXPECT_TRUE(cashLater(CASH_AT_ONE));
}

// The show neither reaches a recording nor changes the game played after it: the
// recorded run and its replay, which plays no show, end the same.
TEST_F(RecordTest, AGameAfterTheShowReplaysAsRecorded) {
    ASSERT_TRUE(reads("DEMO", 60));
    program.tap("a");
    EXPECT_TRUE(showsLater("game-start", 'y'));
    program.tap("space");
    ASSERT_TRUE(pointsLater(POINTS_AT_ZERO));
    const std::string summary = loseAndQuit();
    // A game of the show's among the run's would be missing from the replay's.
    EXPECT_NE(summary, "");
    EXPECT_NE(program.log().find("the show begins"), std::string::npos);
    EXPECT_EQ(demo().find(" a\n"), std::string::npos) << "the key that ended the show";
    EXPECT_EQ(replay(), summary);
}

// A run ended by a signal, with no chance to close its log, still leaves the lines written
// before: here the warning about a damaged best score, written before the first frame.
class KilledTest : public ScreenTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        program.writeAsset("data/tallowick/best-score", "damaged\n");
        ScreenTest::SetUp();
    }
};

TEST_P(KilledTest, LeavesTheLinesOfItsLog) {
    ASSERT_TRUE(showsLater("game-start", 'y'));
    ASSERT_EQ(kill(program.processId(), GetParam()), 0);
    EXPECT_EQ(program.waitForExit(30000), -2000) << "ended by the signal";
    EXPECT_NE(program.log().find("WARNING: best score"), std::string::npos) << program.log();
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledTest, testing::Values(SIGTERM, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// The best score across two runs that share a data folder: the first run's 10 points
// are a new best and written; the second run's lost game shows them as the best.
class BestScoreTest : public PlayTest {
protected:
    void SetUp() override {
        program.setEnvironment("XDG_DATA_HOME", data);
        PlayTest::SetUp();
    }

    std::string bestFile() const { return data + "/tallowick/best-score"; }

    const std::string data = program.directory() + "/shared-data";
};

TEST_F(BestScoreTest, KeptAcrossTwoRuns) {
    startGame();
    ASSERT_GE(dropWhen(headingOverTheBase), 0.0f);
    ASSERT_TRUE(pointsLater(POINTS_AT_TEN));
    const float tower = crateOnTheBase();
    ASSERT_GE(dropWhen(besideTheTower(tower)), 0.0f);
    ASSERT_TRUE(reads(END_SCREEN_TEXT));
    program.tap("space");
    ASSERT_TRUE(reads("Best: 10"));
    EXPECT_TRUE(reads("New best!"));
    EXPECT_EQ(tw_test::readFile(bestFile()), "tallowick-best 1\n10 prize-toilet-paper\n");
    program.tap("Escape");
    ASSERT_EQ(program.waitForExit(5000), 0);

    tw_test::Program second;
    second.setEnvironment("XDG_DATA_HOME", data);
    second.start();
    ASSERT_TRUE(second.waitForWindow());
    watched = &second;
    startGame();
    ASSERT_GE(dropWhen(besideTheTower(40)), 0.0f);
    ASSERT_TRUE(reads(END_SCREEN_TEXT, 60));
    second.tap("space");
    std::string bottom;
    EXPECT_TRUE(waitForPicture([&](const sf::Image& picture) {
        const tw_test::Screen screen = cells->read(picture);
        bottom = screen.text[22] + "|" + screen.text[23];
        return bottom.find("Best: ") != std::string::npos;
    }));
    EXPECT_NE(bottom.find("Best: 10"), std::string::npos) << bottom;
    EXPECT_EQ(bottom.find("New best!"), std::string::npos) << "a miss with the first crate";
}

}  // namespace
