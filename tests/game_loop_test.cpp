#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "EventKeyboard.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Printers.h"
#include "Probe.h"
#include "TestSupport.h"
#include "WorldManager.h"
#include "XServer.h"

// Xlib's macros (None, Bool, Status...) clash with SFML's names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A clock that moves only when told: frame work advances it, and each sleep lasts
// what was asked plus a scripted oversleep.
class ScriptedClock : public tw::Clock {
public:
    long long currentMilliseconds() override { return now; }
    void sleep(int milliseconds) override {
        const int extra =
            oversleep.empty() ? 0 : oversleep[std::min(sleeps.size(), oversleep.size() - 1)];
        sleeps.push_back(milliseconds);
        if (trace != nullptr) {
            trace->push_back("sleep");
        }
        now += milliseconds + extra;
    }

    long long now = 1000000;
    std::vector<int> sleeps;
    std::vector<int> oversleep;
    std::vector<std::string>* trace = nullptr;
};

class GameLoopTest : public testing::Test {
protected:
    // Started headless, as a game is, so that no earlier test's game over is left over.
    void SetUp() override {
        clock.trace = &trace;
        game.setClock(&clock);
        tw::DisplayManager::getInstance().setHeadless(true);
        ASSERT_EQ(game.startUp(), 0);
    }
    void TearDown() override {
        game.setClock(nullptr);
        game.shutDown();
        tw::DisplayManager::getInstance().setHeadless(false);
    }

    // A probe that ends the loop on the given frame, from its step handler.
    tw_test::Probe* stepper(int last_frame, std::vector<int>* steps = nullptr) {
        auto* probe = new tw_test::Probe("probe", &trace);
        probe->on_event = [=](const tw::Event* event) {
            if (event->getType() != tw::EVENT_TYPE_STEP) {
                return;
            }
            const int count = static_cast<const tw::EventStep*>(event)->getStepCount();
            if (steps != nullptr) {
                steps->push_back(count);
            }
            if (count < static_cast<int>(work.size())) {
                clock.now += work[count];
            }
            if (count == last_frame) {
                game.setGameOver();
            }
        };
        return probe;
    }

    tw::GameManager& game = tw::GameManager::getInstance();
    ScriptedClock clock;
    std::vector<std::string> trace;
    std::vector<int> work;
};

TEST_F(GameLoopTest, FrameRunsStepUpdateDrawSleepAndStepsCountFromZero) {
    std::vector<int> steps;
    tw_test::Probe* probe = stepper(2, &steps);
    probe->on_draw = [&] { trace.push_back("drawn at " + std::to_string(probe->getPosition().x)); };
    probe->setPosition(tw::Vector(10, 10));
    probe->setVelocity(tw::Vector(1, 0));
    game.run();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(trace.size(), 12u);
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(trace[4 * f], "probe:tw::step");
        EXPECT_EQ(trace[4 * f + 1], "probe:draw");
        // The world update ran between the step and the draw: the object has moved.
        EXPECT_EQ(trace[4 * f + 2], "drawn at " + std::to_string(static_cast<float>(f + 11)));
        EXPECT_EQ(trace[4 * f + 3], "sleep");
    }
}

TEST_F(GameLoopTest, GameOverDuringTheUpdateStillDrawsAndSleeps) {
    auto* doomed = new tw_test::Probe("doomed", &trace);
    doomed->on_destroy = [&] {
        trace.push_back("deleted");
        game.setGameOver();
    };
    tw::WorldManager::getInstance().markForDeletion(doomed);
    new tw_test::Probe("watcher", &trace);
    game.run();
    EXPECT_EQ(trace, (std::vector<std::string>{"doomed:tw::step", "watcher:tw::step", "deleted",
                                               "watcher:draw", "sleep"}));
}

TEST_F(GameLoopTest, GameOverDuringTheDrawEndsAfterThatFrame) {
    auto* probe = new tw_test::Probe("probe", &trace);
    probe->on_draw = [&] { game.setGameOver(); };
    game.run();
    EXPECT_EQ(trace, (std::vector<std::string>{"probe:tw::step", "probe:draw", "sleep"}));
}

struct SleepCase {
    const char* name;
    std::vector<int> work;
    std::vector<int> oversleep;
    std::vector<int> planned;
    friend std::ostream& operator<<(std::ostream& os, const SleepCase& c) { return os << c.name; }
};

class SleepTest : public GameLoopTest, public testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTest, SleepFillsTheFrameLessThePreviousOversleep) {
    const SleepCase& c = GetParam();
    work = c.work;
    clock.oversleep = c.oversleep;
    stepper(static_cast<int>(c.planned.size()) - 1);
    game.run();
    EXPECT_EQ(clock.sleeps, c.planned);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SleepTest,
    testing::Values(SleepCase{"idle_frames_sleep_33", {0, 0}, {}, {33, 33}},
                    SleepCase{"work_is_subtracted", {10, 32}, {}, {23, 1}},
                    SleepCase{"long_work_sleeps_0", {40, 33, 0}, {}, {0, 0, 33}},
                    SleepCase{"oversleep_shortens_next", {13, 13, 13}, {2, 0, 0}, {20, 18, 20}},
                    SleepCase{"undersleep_never_lengthens", {13, 13}, {-5, 0}, {20, 20}},
                    SleepCase{"oversleep_beyond_frame", {0, 0, 0}, {100, 0, 0}, {33, 0, 33}}),
    [](const testing::TestParamInfo<SleepCase>& info) { return info.param.name; });

TEST_F(GameLoopTest, ClockGoingBackwardsNeverSleepsLongerThanAFrame) {
    auto* probe = new tw_test::Probe("probe");
    int frames = 0;
    probe->on_event = [&](const tw::Event*) {
        clock.now -= 86400000;  // as if the wall clock had been set back a day
        if (++frames == 3) {
            game.setGameOver();
        }
    };
    game.run();
    EXPECT_EQ(clock.sleeps, (std::vector<int>{33, 33, 33}));
}

TEST_F(GameLoopTest, ObjectCreatedByAStepHandlerGetsItsFirstStepNextFrame) {
    std::vector<int> child_steps;
    tw_test::Probe* child = nullptr;
    auto* parent = stepper(1);
    parent->on_event = [&, original = parent->on_event](const tw::Event* event) {
        original(event);
        if (child == nullptr) {
            child = new tw_test::Probe("child");
            child->on_event = [&](const tw::Event* e) {
                child_steps.push_back(static_cast<const tw::EventStep*>(e)->getStepCount());
            };
        }
    };
    game.run();
    EXPECT_EQ(child_steps, std::vector<int>{1});
}

TEST_F(GameLoopTest, RunAfterShutDownReturnsAtOnce) {
    auto* probe = new tw_test::Probe("probe", &trace);
    tw_test::ScratchDir scratch;
    game.shutDown();
    EXPECT_TRUE(game.getGameOver());
    EXPECT_TRUE(tw::WorldManager::getInstance().getObjects().isEmpty())
        << "shut-down deletes objects";
    (void)probe;
    game.run();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(clock.sleeps.empty());
}

// A real key typed into the window: its events come after the frame's step event and
// before the world update, which the object's position shows.
TEST_F(GameLoopTest, InputComesBetweenTheStepAndTheUpdate) {
    if (!tw_test::displayAvailable()) {
        GTEST_SKIP() << "needs an X display";
    }
    // Typed keys need the keyboard focus, which no other test may take meanwhile.
    ASSERT_FALSE(tw_test::privateDisplay().display().empty());
    tw_test::ScratchDir scratch;
    tw_test::installFont(scratch);
    game.shutDown();
    tw::DisplayManager::getInstance().setHeadless(false);
    ASSERT_EQ(game.startUp(), 0);
    const std::string window =
        std::to_string(tw::DisplayWindow::of(tw::DisplayManager::getInstance())->getSystemHandle());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " keydown a keyup a").c_str()),
              0);

    auto* probe = new tw_test::Probe("probe", &trace);
    probe->setPosition(tw::Vector(10, 10));
    probe->setVelocity(tw::Vector(1, 0));
    int frames = 0;
    bool typed = false;
    probe->on_event = [&](const tw::Event* event) {
        const float x = probe->getPosition().x;
        if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
            typed = true;
            trace.push_back("keyboard at " + std::to_string(x));
        } else if (event->getType() == tw::EVENT_TYPE_STEP) {
            // The scripted clock does not sleep: give the X server real time to deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (typed || ++frames == 500) {
                game.setGameOver();
            }
        }
    };
    probe->on_draw = [&] { trace.push_back("draw at " + std::to_string(probe->getPosition().x)); };
    game.run();

    ASSERT_TRUE(typed);
    size_t key = 0;
    while (trace[key].rfind("keyboard", 0) != 0) {
        key++;
    }
    ASSERT_GE(key, 2u);
    EXPECT_EQ(trace[key - 1], "probe:tw::keyboard");
    EXPECT_EQ(trace[key - 2], "probe:tw::step");
    const std::string before = trace[key].substr(std::string("keyboard at ").size());
    size_t draw = key;
    while (trace[draw].rfind("draw at", 0) != 0) {
        draw++;
    }
    EXPECT_EQ(trace[draw], "draw at " + std::to_string(std::stof(before) + 1));
    EXPECT_EQ(trace[draw + 1], "sleep");
}

// The game manager's own start-up.
class GameManagerStartTest : public testing::Test {
protected:
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    tw::GameManager& game = tw::GameManager::getInstance();
    tw_test::ScratchDir scratch;
};

// Headless: the display starts without a window, and the input with it.
TEST_F(GameManagerStartTest, StartsTheManagersAndSizesTheWorldToTheDisplay) {
    display.setHeadless(true);
    EXPECT_EQ(game.startUp(), 0);
    EXPECT_FALSE(game.getGameOver());
    EXPECT_TRUE(tw::LogManager::getInstance().isStarted());
    EXPECT_TRUE(tw::WorldManager::getInstance().isStarted());
    EXPECT_TRUE(tw::DisplayManager::getInstance().isStarted());
    EXPECT_TRUE(tw::InputManager::getInstance().isStarted());
    for (const tw::Box& box : {tw::WorldManager::getInstance().getBoundary(),
                               tw::WorldManager::getInstance().getView()}) {
        EXPECT_EQ(box.getCorner(), tw::Vector(0, 0));
        EXPECT_EQ(box.getHorizontal(), 80.0f);
        EXPECT_EQ(box.getVertical(), 24.0f);
    }
    game.shutDown();
    EXPECT_FALSE(tw::LogManager::getInstance().isStarted());
    EXPECT_FALSE(tw::DisplayManager::getInstance().isStarted());
    EXPECT_FALSE(tw::InputManager::getInstance().isStarted());
    EXPECT_TRUE(game.getGameOver());
    display.setHeadless(false);
}

// The managers stop in the reverse order of their start: the log last, so that what the
// world's objects say as the shut-down deletes them is kept.
TEST_F(GameManagerStartTest, TheLogStopsLastAndKeepsWhatDestructorsSay) {
    display.setHeadless(true);
    ASSERT_EQ(game.startUp(), 0);
    (new tw_test::Probe)->on_destroy = [] {
        tw::LogManager::getInstance().writeLog("the probe goes");
    };
    game.shutDown();
    display.setHeadless(false);
    EXPECT_NE(tw_test::readFile(tw::LogManager::getInstance().getLogFile()).find("the probe goes"),
              std::string::npos);
}

// Without a display nothing can be played: the display says why, and so does the result.
TEST_F(GameManagerStartTest, FailsWithoutADisplay) {
    const tw_test::ScopedVariable no_display("DISPLAY", ":99");
    if (tw_test::displayAvailable()) {
        GTEST_SKIP() << "something serves display :99";
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(game.startUp(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR in DisplayManager.startUp(): cannot open the X display.\n");
    EXPECT_FALSE(tw::InputManager::getInstance().isStarted());
    game.shutDown();
}

// Runs the engine's start-up, then its shut-down, then `after` in a fresh process, on
// the real font, and gives that process's exit status as waitpid reports it. The
// singletons go at its exit, and their X connections with them.
int startAndStopInAChild(const std::function<void()>& after = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
        bool started = false;
        {
            tw_test::ScratchDir scratch;
            std::filesystem::copy_file(TW_RUN_DIR "/tw-font.ttf", tw::FONT_FILE);
            tw::GameManager& game = tw::GameManager::getInstance();
            (void)game.startUp();
            started = tw::DisplayManager::getInstance().isStarted();
            game.shutDown();
            if (after) {
                after();
            }
        }
        std::exit(started ? 0 : 3);
    }
    int status = -1;
    return waitpid(child, &status, 0) == child ? status : -1;
}

// Start-up and shut-down over and over, with the X server and the engine sharing one
// busy CPU. Our own request about the window once reached the server after SFML's
// connection had destroyed the window; the BadWindow came in as our connection closed
// at exit, where Xlib's handler ended a clean run with status 1.
TEST(GameManagerStartStopTest, ManyRunsOnABusyCpuAllExitWithStatusZero) {
    // The runs are forked: from a process that has never used SFML's X display.
    if (!tw_test::inAProcessOfItsOwn()) {
        return;
    }
    constexpr int RUNS = 100;
    // The sanitizer build gets fewer runs in the test's time; the fault came once in 15.
    constexpr std::chrono::seconds TIME(75);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    // The X server, the spinner and every run inherit the one CPU.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const pid_t spinner = fork();
    if (spinner == 0) {
        for (;;) {
        }
    }
    const tw_test::XServer server;
    server.makeDefault();
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < RUNS && std::chrono::steady_clock::now() - start < TIME; run++) {
        const int status = startAndStopInAChild();
        if (status != 0) {
            ADD_FAILURE() << "run " << run << " ended with status " << status;
            break;
        }
    }
    kill(spinner, SIGKILL);
    waitpid(spinner, nullptr, 0);
}

// Whatever X error comes in once the engine has shut down, here one of a connection
// that closes then, the run's status stays its own.
TEST(GameManagerStartStopTest, AnXErrorAfterShutDownLeavesTheStatusAlone) {
    if (!tw_test::inAProcessOfItsOwn()) {
        return;
    }
    const tw_test::XServer server;
    server.makeDefault();
    EXPECT_EQ(startAndStopInAChild([] {
                  ::Display* display = XOpenDisplay(nullptr);
                  const unsigned long value = 0;
                  // No window has this id: BadWindow, reported as the connection closes.
                  XChangeProperty(display, 1, XA_CARDINAL, XA_CARDINAL, 32, PropModeReplace,
                                  reinterpret_cast<const unsigned char*>(&value), 1);
                  XCloseDisplay(display);
              }),
              0);
}

}  // namespace
