#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Constants.h"
#include "DisplaySupport.h"
#include "EventStack.h"
#include "GameDriver.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Options.h"
#include "Probe.h"
#include "Program.h"
#include "Results.h"
#include "ScreenReader.h"
#include "ScriptInputSource.h"
#include "ScriptedPlayer.h"
#include "TerminalPane.h"
#include "TestSupport.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "XServer.h"

namespace {

const std::string DEMOS = std::string(TW_SOURCE_DIR) + "/demos/";

std::string withoutWarnings(const std::string& output) {
    std::string kept;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(start, end - start);
        if (line.rfind("WARNING", 0) != 0) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

struct Shipped {
    const char* name;
    const char* summary;
};

void PrintTo(const Shipped& demo, std::ostream* out) {
    *out << demo.name;
}

class ShippedDemo : public testing::TestWithParam<Shipped> {};

// The real program, without an X display, as a user would run it.
TEST_P(ShippedDemo, ReplaysHeadlessToItsRecordedSummary) {
    const Shipped& demo = GetParam();
    const std::string recorded = tw_test::readFile(DEMOS + demo.name + ".summary");
    EXPECT_EQ(recorded, demo.summary);
    tw_test::Program program;
    program.setEnvironment("DISPLAY", "");
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    const auto start = std::chrono::steady_clock::now();
    program.start({"--play", DEMOS + demo.name + ".demo", "--headless", "--fast"});
    ASSERT_EQ(program.waitForExit(60000), 0) << program.output();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s replayed in %.3f s\n", demo.name, took.count());
    EXPECT_EQ(withoutWarnings(program.output()), recorded);
}

// As a first run for a user plays it: a fresh HOME, no XDG_RUNTIME_DIR and OpenAL's own
// list of drivers. PulseAudio's client library (libpulse0, which tools/setup.sh
// installs) then draws from the C library's rand() while the device opens, looking for
// its runtime folder; the game's draws must not notice.
TEST_P(ShippedDemo, ReplaysToItsSummaryThroughTheDefaultSoundDrivers) {
    const Shipped& demo = GetParam();
    tw_test::Program program;
    const std::string home = program.directory() + "/home";
    std::filesystem::create_directory(home);
    program.setEnvironment("HOME", home);
    for (const char* name : {"DISPLAY", "XDG_RUNTIME_DIR", "ALSOFT_DRIVERS", "ALSOFT_CONF",
                             "PULSE_SERVER", "PULSE_RUNTIME_PATH"}) {
        program.setEnvironment(name, "");
    }
    program.start({"--play", DEMOS + demo.name + ".demo", "--headless", "--fast"});
    ASSERT_EQ(program.waitForExit(60000), 0) << program.output();
    EXPECT_EQ(withoutWarnings(program.output()), demo.summary);
}

struct SoundDevice {
    const char* name;
    const char* drivers;  // OpenAL Soft's, in ALSOFT_DRIVERS
    const char* logged;   // where the log says the sound goes
    const char* warning;  // on standard output, before the summary
};

void PrintTo(const SoundDevice& device, std::ostream* out) {
    *out << device.name;
}

class SoundDeviceReplay : public testing::TestWithParam<SoundDevice> {};

// With a device or without one, the game plays to the same end, and the log names the
// back end its sound went to.
TEST_P(SoundDeviceReplay, PlaysToTheSummaryAndTheLogSaysWhereTheSoundWent) {
    const SoundDevice& device = GetParam();
    tw_test::Program program;
    program.setEnvironment("DISPLAY", "");
    program.setEnvironment("ALSOFT_CONF", "");
    program.setEnvironment("ALSOFT_DRIVERS", device.drivers);
    program.start({"--play", DEMOS + "prize-cool.demo", "--headless", "--fast"});
    ASSERT_EQ(program.waitForExit(60000), 0) << program.output();
    EXPECT_EQ(program.output(), device.warning + tw_test::readFile(DEMOS + "prize-cool.summary"));
    EXPECT_NE(program.log().find(std::string("] ") + device.logged + "\n"), std::string::npos)
        << program.log();
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SoundDeviceReplay,
    testing::Values(SoundDevice{"openal_null_device", "null",
                                "AudioDevice: sound goes through OpenAL (SFML)", ""},
                    SoundDevice{"none", "no-such-backend",
                                "AudioDevice: sound goes through no device: the game runs silent",
                                "WARNING: no sound device; the game runs silent.\n"}),
    [](const testing::TestParamInfo<SoundDevice>& info) { return info.param.name; });

// How the game is played and shown is no part of its rules: with every setting away
// from its default the demo plays the same, shown in a window and headless alike.
const char* const EVERY_SETTING_CHANGED =
    "drop = enter\ncredits = k\npause = tab\nquit = q\nfullscreen = f5\nmute-key = n\n"
    "settings-key = s\nmusic-volume = 40\neffects-volume = 0\nmute = on\n"
    "reduced-motion = on\nhigh-contrast = on\n";

TEST_P(ShippedDemo, ReplaysToItsSummaryWithEverySettingChanged) {
    const Shipped& demo = GetParam();
    for (const bool headless : {true, false}) {
        tw_test::Program program;
        program.writeAsset("changed.settings", EVERY_SETTING_CHANGED);
        program.setEnvironment("ALSOFT_DRIVERS", "null");
        std::vector<std::string> arguments = {"--play", DEMOS + demo.name + ".demo", "--fast",
                                              "--settings", "changed.settings"};
        if (headless) {
            program.setEnvironment("DISPLAY", "");
            arguments.push_back("--headless");
        } else if (std::getenv("DISPLAY") == nullptr) {
            continue;
        }
        program.start(arguments);
        ASSERT_EQ(program.waitForExit(100000), 0) << program.output();
        EXPECT_EQ(withoutWarnings(program.output()), demo.summary) << "headless " << headless;
        EXPECT_EQ(program.log().find("WARNING: settings"), std::string::npos) << program.log();
        // A replay never writes the settings.
        EXPECT_EQ(tw_test::readFile(program.directory() + "/changed.settings"),
                  EVERY_SETTING_CHANGED);
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, ShippedDemo,
                         testing::Values(Shipped{"lost-at-once",
                                                 "game 1: 0 points, prize-nothing\n"},
                                         Shipped{"prize-cool", "game 1: 500 points, prize-cool\n"}),
                         [](const testing::TestParamInfo<Shipped>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// Half an hour on the start of a game before the first drop: until a crate stacks
// nothing scrolls, and scenery made meanwhile once filled the world, so that the end
// screen could not enter it and the game never ended. The game ends, the next one
// plays, and (in the sanitizer build) nothing made meanwhile leaks.
TEST(LongWait, TheGameStillEndsAndTheNextOnePlays) {
    tw_test::Program program;
    program.writeAsset("wait.demo",
                       "tallowick-demo 1\n"
                       "45 key pressed space\n47 key released space\n"
                       "110000 key pressed space\n110002 key released space\n"
                       "110100 key pressed space\n110102 key released space\n"
                       "110200 key pressed space\n110202 key released space\n"
                       "110300 key pressed space\n110302 key released space\n"
                       "110314 key pressed space\n110316 key released space\n"
                       "110500 end\n");
    program.setEnvironment("DISPLAY", "");
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    program.start({"--play", "wait.demo", "--headless", "--fast"});
    ASSERT_EQ(program.waitForExit(100000), 0) << program.output() << program.errors();
    EXPECT_EQ(withoutWarnings(program.output()),
              "game 1: 0 points, prize-nothing\ngame 2: 0 points, prize-nothing\n");
}

// A demo plays the same in any window: F11's keys and the window's size are no part of it.
struct InWindow {
    const char* name;
    const char* demo;
    std::vector<std::string> window;
};

void PrintTo(const InWindow& replay, std::ostream* out) {
    *out << replay.name;
}

class ShippedDemoInWindow : public testing::TestWithParam<InWindow> {};

TEST_P(ShippedDemoInWindow, ReplaysToItsRecordedSummary) {
    const InWindow& replay = GetParam();
    tw_test::Program program;
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    std::vector<std::string> arguments = {"--play", DEMOS + replay.demo + ".demo", "--fast"};
    arguments.insert(arguments.end(), replay.window.begin(), replay.window.end());
    program.start(arguments);
    ASSERT_EQ(program.waitForExit(100000), 0) << program.output();
    EXPECT_EQ(withoutWarnings(program.output()),
              tw_test::readFile(DEMOS + replay.demo + ".summary"));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ShippedDemoInWindow,
    testing::Values(InWindow{"lost_at_once_small", "lost-at-once", {"--window", "800x600"}},
                    InWindow{"prize_cool_fullscreen", "prize-cool", {"--fullscreen"}}),
    [](const testing::TestParamInfo<InWindow>& info) { return std::string(info.param.name); });

// runGame in a child process, on the data of the scratch directory; true when it ended
// normally. A recording child keeps no best score, so that its prize screen looks as
// the replay's, and never touches the player's.
bool runChild(const tw_test::ScratchDir& scratch, std::vector<std::string> words,
              const std::function<void()>& extra) {
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        words.insert(words.begin(), {"tallowick", "--directory", scratch.path()});
        _exit(tw_test::runGame(std::move(words), extra));
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A library that draws from the C library's rand() before the game's first frame and
// between its frames, as a sound driver's client does: the game plays the same.
TEST(DemoReplayBesideRand, AnotherUserOfRandChangesNothing) {
    tw_test::ScratchDir scratch;
    scratch.copyGameData();
    const std::string file = scratch.path() + "/summary.txt";
    ASSERT_TRUE(
        runChild(scratch, {"--play", DEMOS + "prize-cool.demo", "--headless", "--fast"}, [&] {
            for (int i = 0; i < 108; i++) {
                (void)std::rand();
            }
            auto* probe = new tw_test::Probe;
            probe->on_event = [](const tw::Event* event) {
                if (event->getType() == tw::EVENT_TYPE_STEP) {
                    (void)std::rand();
                }
            };
            probe->on_destroy = [file] { std::ofstream(file) << Results::getInstance().summary(); };
        }));
    EXPECT_EQ(tw_test::readFile(file), tw_test::readFile(DEMOS + "prize-cool.summary"));
}

class DemoReplay : public testing::Test {
protected:
    void SetUp() override { scratch.copyGameData(); }

    tw_test::ScratchDir scratch;
};

TEST_F(DemoReplay, PrizeGameStacksPastThirtyFiveThroughEveryModifier) {
    // The child's findings come back in a file.
    const std::string file = scratch.path() + "/seen.txt";
    ASSERT_TRUE(
        runChild(scratch, {"--play", DEMOS + "prize-cool.demo", "--headless", "--fast"}, [&] {
            auto* probe = new tw_test::Probe;
            auto stacked = std::make_shared<int>(0);
            auto modifiers = std::make_shared<std::set<std::string>>();
            probe->on_event = [stacked, modifiers](const tw::Event* event) {
                if (event->getType() == EVENT_TYPE_STACK) {
                    ++*stacked;
                }
                for (const tw::Object* modifier : tw_test::objectsOf("Modifier")) {
                    modifiers->insert(static_cast<const tw::ViewObject*>(modifier)->getLabel());
                }
            };
            probe->on_destroy = [stacked, modifiers, file] {
                std::string seen = std::to_string(*stacked);
                for (const std::string& label : *modifiers) {
                    seen += " " + label;
                }
                std::ofstream(file) << seen;
            };
        }));
    EXPECT_EQ(tw_test::readFile(file), "50 SPEEDY: SWING: WINDOW:");
}

// The camera's steps between pictures.
constexpr int EVERY = 53;

// Saves the finished picture of every frame whose step is a multiple of EVERY as
// "<prefix><step>.png". It draws last: each step it moves to the end of the world's
// list, and it stands at the top altitude.
void addCamera(const std::string& prefix) {
    auto* camera = new tw_test::Probe;
    camera->setAltitude(tw::MAX_ALTITUDE_LEVEL);
    camera->setSolidness(tw::Solidness::GHOST);
    camera->on_event = [camera](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_STEP) {
            tw::WorldManager::getInstance().removeObject(camera);
            tw::WorldManager::getInstance().insertObject(camera);
        }
    };
    camera->on_draw = [prefix] {
        const int step = tw::GameManager::getInstance().getStepCount();
        if (step % EVERY == 0) {
            (void)tw_test::captureDisplay().saveToFile(prefix + std::to_string(step) + ".png");
        }
    };
}

// A game recorded with a window, then played back with one: the same pictures on
// the same steps, pixel for pixel.
TEST_F(DemoReplay, WindowedReplayShowsTheRecordedFrames) {
    tw_test::privateDisplay();
    const std::string demo = scratch.path() + "/game.demo";
    tw_test::ScriptedPlayer::Report report;
    tw::ScriptInputSource keys;
    ASSERT_TRUE(runChild(scratch, {"--record", demo}, [&] {
        tw::InputManager::getInstance().setSource(&keys);
        (new tw_test::ScriptedPlayer(keys))->playGame(12, report);
        addCamera(scratch.path() + "/recorded-");
    }));
    ASSERT_TRUE(
        runChild(scratch, {"--play", demo}, [&] { addCamera(scratch.path() + "/played-"); }));

    int compared = 0;
    std::set<std::string> pictures;
    for (int step = 0;; step += EVERY) {
        sf::Image recorded;
        sf::Image played;
        const std::string name = std::to_string(step) + ".png";
        if (!recorded.loadFromFile(scratch.path() + "/recorded-" + name)) {
            break;
        }
        ASSERT_TRUE(played.loadFromFile(scratch.path() + "/played-" + name)) << step;
        ASSERT_EQ(recorded.getSize(), played.getSize());
        const size_t bytes = recorded.getSize().x * recorded.getSize().y * 4;
        EXPECT_TRUE(std::equal(recorded.getPixelsPtr(), recorded.getPixelsPtr() + bytes,
                               played.getPixelsPtr()))
            << "step " << step;
        pictures.insert(std::string(recorded.getPixelsPtr(), recorded.getPixelsPtr() + bytes));
        compared++;
    }
    // From the start screen through a dozen crates, the end and the prize to the end,
    // and hardly ever the same picture twice.
    EXPECT_GE(compared, 10);
    EXPECT_GE(pictures.size(), static_cast<size_t>(compared - 2));
    std::printf("%d frames compared, %zu different pictures\n", compared, pictures.size());
}

// The contrast of a colour against black, by the relative luminance of sRGB.
double contrastOnBlack(sf::Color color) {
    const auto linear = [](sf::Uint8 channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
    return (luminance + 0.05) / 0.05;
}

// The lowest contrast of any cell's ink in the picture of the 80 x 24 grid. A glyph's
// thin strokes and edges blend its ink with the black behind, scaling every channel
// alike; a cell's ink is its brightest pixel scaled back up until a channel is full,
// as one is in every colour of either palette.
double lowestInkContrast(const sf::Image& picture) {
    double lowest = 21.0;
    const unsigned int width = picture.getSize().x;
    const unsigned int height = picture.getSize().y;
    for (unsigned int row = 0; row < 24; row++) {
        for (unsigned int column = 0; column < 80; column++) {
            sf::Color brightest = sf::Color::Black;
            for (unsigned int y = row * height / 24; y < (row + 1) * height / 24; y++) {
                for (unsigned int x = column * width / 80; x < (column + 1) * width / 80; x++) {
                    const sf::Color pixel = picture.getPixel(x, y);
                    if (std::max({pixel.r, pixel.g, pixel.b}) >
                        std::max({brightest.r, brightest.g, brightest.b})) {
                        brightest = pixel;
                    }
                }
            }
            const int full = std::max({brightest.r, brightest.g, brightest.b});
            // Faint light from a neighbour's glyph is no ink of this cell's.
            if (full < 64) {
                continue;
            }
            const auto scaled = [full](sf::Uint8 channel) {
                return static_cast<sf::Uint8>(std::lround(channel * 255.0 / full));
            };
            lowest =
                std::min(lowest, contrastOnBlack(sf::Color(scaled(brightest.r), scaled(brightest.g),
                                                           scaled(brightest.b))));
        }
    }
    return lowest;
}

// High contrast gives every colour on every screen of the game at least 4.5 : 1 against
// black; the standard palette's blue has less.
TEST_F(DemoReplay, HighContrastShowsEveryColourAtFourAndAHalfToOne) {
    tw_test::privateDisplay();
    for (const bool high : {true, false}) {
        const std::string prefix = scratch.path() + (high ? "/high-" : "/standard-");
        const std::string settings = scratch.write("settings", high ? "high-contrast = on\n" : "");
        ASSERT_TRUE(runChild(
            scratch, {"--play", DEMOS + "prize-cool.demo", "--fast", "--settings", settings},
            [&] { addCamera(prefix); }));
        int pictures = 0;
        double lowest = 21.0;
        for (int step = 0;; step += EVERY) {
            sf::Image picture;
            if (!picture.loadFromFile(prefix + std::to_string(step) + ".png")) {
                break;
            }
            pictures++;
            const double contrast = lowestInkContrast(picture);
            lowest = std::min(lowest, contrast);
            if (high) {
                EXPECT_GE(contrast, 4.5) << "step " << step;
            }
        }
        EXPECT_GE(pictures, 20);
        std::printf("%s: lowest contrast %.2f : 1 over %d pictures\n",
                    high ? "high contrast" : "standard", lowest, pictures);
        if (!high) {
            EXPECT_LT(lowest, 3.0) << "the standard blue";
        }
    }
}

// The readers of the window's picture for characters at whole cells and at a third and
// two thirds of a cell to the right.
constexpr float READER_OFFSETS[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f};

// Reads the window's cells back at every frame whose step is a multiple of EVERY into
// "<prefix><step>.txt": for each reader the rows of characters, then of colours.
void addCellReader(const std::string& prefix) {
    auto* camera = new tw_test::Probe;
    camera->setAltitude(tw::MAX_ALTITUDE_LEVEL);
    camera->setSolidness(tw::Solidness::GHOST);
    auto readers = std::make_shared<std::vector<tw_test::ScreenReader>>();
    for (const float offset : READER_OFFSETS) {
        readers->emplace_back(tw_test::TEST_FONT, offset);
    }
    camera->on_event = [camera](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_STEP) {
            tw::WorldManager::getInstance().removeObject(camera);
            tw::WorldManager::getInstance().insertObject(camera);
        }
    };
    camera->on_draw = [prefix, readers] {
        const int step = tw::GameManager::getInstance().getStepCount();
        if (step % EVERY != 0) {
            return;
        }
        const sf::Image picture = tw_test::captureDisplay();
        std::ofstream out(prefix + std::to_string(step) + ".txt");
        for (const tw_test::ScreenReader& reader : *readers) {
            const tw_test::Screen cells = reader.read(picture);
            for (const std::string& row : cells.text) {
                out << row << "\n";
            }
            for (const std::string& row : cells.colors) {
                out << row << "\n";
            }
        }
    };
}

// What the window's readers see of one cell, each by the cell nearest to where it
// reads: the characters with their colour letters. A reader may take a character for
// a look-alike at an offset not its own ("p" for "P"), the right one reads it right.
// Empty when no reader sees a character there; blank is then true when all see blank.
std::vector<std::pair<char, char>> windowCell(const std::vector<std::string>& rows, size_t row,
                                              size_t column, bool& blank) {
    std::vector<std::pair<char, char>> seen;
    blank = true;
    for (size_t reader = 0; reader < std::size(READER_OFFSETS); ++reader) {
        // Two thirds of a cell to the right is nearer the next cell.
        if (reader == 2 && column == 0) {
            continue;
        }
        const size_t from = reader == 2 ? column - 1 : column;
        const size_t first = reader * 48;
        const char ch = rows[first + row][from];
        if (ch != ' ' && ch != '?') {
            seen.emplace_back(ch, rows[first + 24 + row][from]);
        }
        blank = blank && ch == ' ';
    }
    return seen;
}

// What a character a fraction of a row lower than its cell reads as, where that is
// another character: the bowl of a "P" low in the cell is a "p"'s, a low "-" a "_".
char lowered(char ch) {
    return ch == 'P' ? 'p' : ch == '-' ? '_' : ch;
}

// The prize demo in a window and in a terminal (tmux): at every sampled frame each
// character that the window's picture reads back is in the terminal's cell nearest
// to it, in the same colour. The readers know characters at whole rows only: where the
// window reads a blank the terminal may still show a character a fraction of a row
// off, as the falling crates, the scrolling tower and a shaken view have them.
TEST_F(DemoReplay, TerminalShowsTheWindowsCells) {
    tw_test::privateDisplay();
    const std::string demo = DEMOS + "prize-cool.demo";
    ASSERT_TRUE(
        runChild(scratch, {"--play", demo}, [&] { addCellReader(scratch.path() + "/window-"); }));

    const std::string sync = scratch.path() + "/sync";
    std::filesystem::create_directory(sync);
    tw_test::TerminalPane pane(80, 24);
    pane.start(scratch.path(), std::string(TW_TERMINAL_FRAMES) + " " + scratch.path() + " " + demo +
                                   " " + sync + " " + std::to_string(EVERY) +
                                   "; echo frames ended; sleep 600");
    int frames = 0;
    int characters = 0;
    int unseen = 0;
    for (int step = 0;; step += EVERY) {
        const std::string name = std::to_string(step);
        std::ifstream window(scratch.path() + "/window-" + name + ".txt");
        if (!window) {
            break;
        }
        ASSERT_TRUE(pane.waitFor(
            [&](const tw_test::TerminalScreen&) {
                return std::filesystem::exists(sync + "/shown-" + name);
            },
            60000))
            << "step " << step;
        const tw_test::TerminalScreen terminal = pane.capture();
        std::ofstream(sync + "/taken-" + name).close();
        std::vector<std::string> rows;
        for (std::string row; std::getline(window, row);) {
            rows.push_back(row);
        }
        ASSERT_EQ(rows.size(), 48u * std::size(READER_OFFSETS));
        ASSERT_GE(terminal.text.size(), 24u);
        int differing = 0;
        for (size_t row = 0; row < 24; ++row) {
            for (size_t column = 0; column < 80; ++column) {
                bool blank = false;
                const auto seen = windowCell(rows, row, column, blank);
                const std::pair<char, char> shown(terminal.text[row][column],
                                                  terminal.colors[row][column]);
                if (seen.empty()) {
                    unseen += blank && shown.first != ' ' ? 1 : 0;
                    continue;
                }
                characters++;
                if (std::none_of(seen.begin(), seen.end(), [&](const std::pair<char, char>& read) {
                        return read.second == shown.second &&
                               (read.first == shown.first || lowered(shown.first) == read.first);
                    })) {
                    ADD_FAILURE() << "step " << step << " row " << row << " column " << column
                                  << ": window '" << seen[0].first << "' " << seen[0].second
                                  << ", terminal '" << shown.first << "' " << shown.second;
                    differing++;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        frames++;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LT(unseen, characters / 2);
    std::printf("%d frames: %d characters the same, %d in the terminal not seen in the window\n",
                frames, characters, unseen);
}

}  // namespace
