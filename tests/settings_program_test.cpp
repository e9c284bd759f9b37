#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "Program.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "Wave.h"

namespace {

namespace fs = std::filesystem;

const char* const SETTINGS_FILE = "config/tallowick/settings";
const char* const CASH_AT_ONE = "Cash Spent: $ 1";
const char* const CREDITS_LINE = "Tallowick - a crate-stacking arcade game";
// A line of the start screen that names no key.
const char* const START_LINE = "Miss the tower and the game is over.";

bool waitUntil(const std::function<bool()>& condition, int seconds = 60) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The real program in a window of its own, with the settings file of its scratch
// folder, read back by screenshots. The reader's own window is hidden.
class SettingsProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        tw_test::installFont(scratch);
        ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
        tw::DisplayWindow::of(tw::DisplayManager::getInstance())->setVisible(false);
        // The cash display stands a third of a cell right of the whole cells.
        for (const float offset : {0.0f, 1.0f / 3.0f}) {
            readers.push_back(std::make_unique<tw_test::ScreenReader>(
                tw_test::TEST_FONT, tw_test::Grid{12.8f, 32}, offset));
        }
    }

    // Starts the program with the settings file holding `settings` (none for null) and
    // the sound captured to a file, whose path this returns.
    std::string start(tw_test::Program& program, const char* settings) {
        if (settings != nullptr) {
            program.writeAsset(SETTINGS_FILE, settings);
        }
        const std::string capture = program.directory() + "/played.wav";
        program.setEnvironment("ALSOFT_DRIVERS", "");
        program.setEnvironment("ALSOFT_CONF", tw_test::waveCaptureConfig(scratch, capture));
        program.start();
        EXPECT_TRUE(program.waitForWindow());
        return capture;
    }

    // True once a row of the program's window holds the text.
    bool reads(tw_test::Program& program, const std::string& text, int seconds = 30) {
        return waitUntil(
            [&] {
                sf::Image picture;
                if (!program.screenshot(picture)) {
                    return false;
                }
                for (const auto& reader : readers) {
                    for (const std::string& row : reader->read(picture).text) {
                        if (row.find(text) != std::string::npos) {
                            return true;
                        }
                    }
                }
                return false;
            },
            seconds);
    }

    // Quits, as the player would with the default keys.
    void quit(tw_test::Program& program) {
        program.tap("Escape");
        EXPECT_EQ(program.waitForExit(30000), 0) << program.log();
    }

    tw_test::Program program;
    // After the program's, whose scratch folder it leaves as the working one, for the
    // reader's font.
    tw_test::ScratchDir scratch;
    std::vector<std::unique_ptr<tw_test::ScreenReader>> readers;
};

struct KeyCase {
    const char* name;
    const char* settings;
    std::vector<std::string> taps;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }
};

// Keys pressed on the start screen, and what they lead to. A key that did nothing
// leaves the start screen for the next one.
const KeyCase KEYS[] = {
    {"space_starts_as_always", nullptr, {"space"}, CASH_AT_ONE},
    {"bound_drop_key_starts", "drop = x\n", {"x"}, CASH_AT_ONE},
    {"bound_drop_key_named_on_the_start_screen", "drop = x\n", {}, "[X] start"},
    {"old_drop_key_does_nothing", "drop = x\n", {"space", "c"}, CREDITS_LINE},
    {"swapped_keys", "drop = c\ncredits = space\n", {"space"}, CREDITS_LINE},
    {"bound_settings_key_opens_the_settings", "settings-key = s\n", {"s"}, "SETTINGS"},
    {"damaged_file_plays_the_defaults", "drop = x\npause = x\nloud\n", {"space"}, CASH_AT_ONE},
};

class KeysTest : public SettingsProgramTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysTest, TheBoundKeysActAndTheirOldOnesDoNothing) {
    start(program, GetParam().settings);
    ASSERT_TRUE(reads(program, START_LINE));
    for (const std::string& key : GetParam().taps) {
        program.tap(key);
    }
    EXPECT_TRUE(reads(program, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysTest, testing::ValuesIn(KEYS),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return info.param.name;
                         });

TEST_F(SettingsProgramTest, ADamagedFileIsAWarningNamingEachLine) {
    start(program, "drop = x\npause = x\nloud\nmusic-volume = 300\n");
    ASSERT_TRUE(reads(program, START_LINE));
    quit(program);
    const std::string log = program.log();
    const std::string file = program.directory() + "/" + SETTINGS_FILE;
    for (const char* warning : {"line 3: not \"name = value\"; skipped.",
                                "line 4: music-volume is a whole number from 0 to 100; skipped.",
                                "drop and pause are both on x; every key stays at its default."}) {
        EXPECT_NE(log.find("WARNING: settings " + file + ": " + warning), std::string::npos) << log;
    }
}

struct RefusedCase {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* cause;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

const RefusedCase REFUSED[] = {
    {"fifo", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
     "not a regular file"},
    {"folder", [](const std::string& f) { fs::create_directory(f); },
     "a folder, not a regular file"},
    {"huge",
     [](const std::string& f) {
         std::ofstream(f) << "";
         fs::resize_file(f, 1LL << 32);
     },
     "longer than 4096 bytes"},
};

class RefusedFileTest : public SettingsProgramTest,
                        public testing::WithParamInterface<RefusedCase> {};

// Neither waited on nor read into memory: the game starts at once with the defaults.
TEST_P(RefusedFileTest, TheGamePlaysWithTheDefaultsAndAWarning) {
    const std::string file = program.directory() + "/" + SETTINGS_FILE;
    fs::create_directories(fs::path(file).parent_path());
    GetParam().make(file);
    start(program, nullptr);
    ASSERT_TRUE(reads(program, START_LINE));
    program.tap("space");
    EXPECT_TRUE(reads(program, CASH_AT_ONE));
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(30000), 0);
    EXPECT_NE(program.log().find("WARNING: settings " + file + ": " + GetParam().cause +
                                 "; the defaults play."),
              std::string::npos)
        << program.log();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, testing::ValuesIn(REFUSED),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return info.param.name;
                         });

// The loudness of the capture's last stretch of that many seconds.
double loudnessOfLast(const tw_test::WaveOutput& played, double seconds) {
    const size_t end = played.samples.size();
    return tw_test::rms(played, end - played.at(seconds), end);
}

struct VolumeCase {
    const char* name;
    const char* settings;
    bool heard;
    friend std::ostream& operator<<(std::ostream& os, const VolumeCase& c) { return os << c.name; }
};

const VolumeCase VOLUMES[] = {
    {"as_always", nullptr, true},
    {"effects_at_zero", "effects-volume = 0\n", true},
    {"music_at_zero", "music-volume = 0\n", false},
    {"muted", "mute = on\n", false},
};

class VolumeTest : public SettingsProgramTest, public testing::WithParamInterface<VolumeCase> {};

// Two seconds of the start screen's music, with its picture up all the while.
TEST_P(VolumeTest, TheStartScreenMusicPlaysAtItsVolume) {
    const std::string capture = start(program, GetParam().settings);
    ASSERT_TRUE(reads(program, START_LINE));
    const tw_test::WaveOutput played = tw_test::waitPast(capture, tw_test::readWave(capture), 2.0);
    ASSERT_EQ(played.rate, 44100);
    const double loudness = loudnessOfLast(played, 1.5);
    if (GetParam().heard) {
        EXPECT_GT(loudness, 1000.0);
    } else {
        EXPECT_LT(loudness, 1.0);
    }
    EXPECT_TRUE(reads(program, START_LINE));
    quit(program);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest, testing::ValuesIn(VOLUMES),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                             return info.param.name;
                         });

// Whether the settings file says the game is muted; false when there is none.
bool fileSaysMuted(const std::string& file) {
    return tw_test::readFile(file).find("mute = on\n") != std::string::npos;
}

// The mute key toggles the sound in any screen and the next run keeps the choice.
TEST_F(SettingsProgramTest, TheMuteKeyIsKeptAcrossRuns) {
    const std::string config = scratch.path() + "/config";
    const std::string file = config + "/tallowick/settings";
    for (const bool muted_before : {false, true}) {
        tw_test::Program run;
        run.setEnvironment("XDG_CONFIG_HOME", config);
        const std::string capture = start(run, nullptr);
        ASSERT_TRUE(reads(run, START_LINE));
        const tw_test::WaveOutput before =
            tw_test::waitPast(capture, tw_test::readWave(capture), 1.0);
        EXPECT_EQ(loudnessOfLast(before, 0.5) > 1000.0, !muted_before);
        // In a game too.
        run.tap("space");
        ASSERT_TRUE(reads(run, CASH_AT_ONE));
        run.tap("m");
        ASSERT_TRUE(waitUntil([&] { return fileSaysMuted(file) != muted_before; }));
        const tw_test::WaveOutput after =
            tw_test::waitPast(capture, tw_test::readWave(capture), 1.0);
        EXPECT_EQ(loudnessOfLast(after, 0.5) > 1000.0, muted_before);
        quit(run);
    }
}

// The fullscreen key bound anew switches the window, and F11 is then an ordinary key
// that does nothing.
TEST_F(SettingsProgramTest, TheBoundFullscreenKeySwitchesTheWindow) {
    start(program, "fullscreen = f5\n");
    ASSERT_TRUE(reads(program, START_LINE));
    program.tap("F11");
    program.tap("space");
    // Still the first window: F11 switched nothing.
    ASSERT_TRUE(reads(program, CASH_AT_ONE));
    program.tap("F5");
    EXPECT_TRUE(program.waitForNewWindow());
    quit(program);
}

// The settings screen binds a key by pressing it and writes the file on leaving.
TEST_F(SettingsProgramTest, TheSettingsScreenBindsAKeyAndKeepsIt) {
    start(program, nullptr);
    ASSERT_TRUE(reads(program, START_LINE));
    program.tap("o");
    ASSERT_TRUE(reads(program, "> Drop, start, go on    space"));
    program.tap("Return");
    ASSERT_TRUE(reads(program, "> Drop, start, go on    press a key"));
    program.tap("x");
    ASSERT_TRUE(reads(program, "> Drop, start, go on    x"));
    program.tap("Escape");
    ASSERT_TRUE(reads(program, START_LINE));
    EXPECT_NE(tw_test::readFile(program.directory() + "/" + SETTINGS_FILE).find("drop = x\n"),
              std::string::npos);
    program.tap("space");
    program.tap("c");
    EXPECT_TRUE(reads(program, CREDITS_LINE));
    program.tap("x");
    EXPECT_TRUE(reads(program, START_LINE));
    program.tap("x");
    EXPECT_TRUE(reads(program, CASH_AT_ONE));
}

}  // namespace
