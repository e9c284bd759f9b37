#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Autoplayer.h"
#include "Constants.h"
#include "DisplaySupport.h"
#include "GameDriver.h"
#include "GameManager.h"
#include "Options.h"
#include "Probe.h"
#include "Program.h"
#include "Results.h"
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

// runGame in a child process, on the data of the scratch directory; true when it ended
// normally.
bool runChild(const tw_test::ScratchDir& scratch, std::vector<std::string> words,
              const std::function<void()>& extra) {
    const pid_t child = fork();
    if (child == 0) {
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
                if (event->getType() == tw::EVENT_TYPE_STACK) {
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
    tw_test::Autoplayer::Report report;
    ASSERT_TRUE(runChild(scratch, {"--record", demo}, [&] {
        new tw_test::Autoplayer(12, report);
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

}  // namespace
