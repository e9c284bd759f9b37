#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Crate.h"
#include "GameController.h"
#include "GameDriver.h"
#include "Modifier.h"
#include "Retries.h"
#include "ShakeController.h"
#include "Wave.h"
#include "Window.h"
#include "WorldManager.h"

namespace {

using tw::Key;

// The audio device is opened once per process, by the first game.
class GameEndTest : public testing::Test {
protected:
    void SetUp() override { fresh_audio = tw_test::claimFreshAudio(); }

    void startDriver() {
        game = std::make_unique<tw_test::GameDriver>();
        ASSERT_TRUE(game->isReady());
    }

    bool fresh_audio = false;
    std::unique_ptr<tw_test::GameDriver> game;
};

// What the game plays, captured through OpenAL Soft's wave backend in real time.
class CapturedGameTest : public GameEndTest {
protected:
    void SetUp() override {
        if (!tw_test::inAProcessOfItsOwn()) {
            elsewhere = true;
            return;
        }
        GameEndTest::SetUp();
        out = tw_test::captureAudio(capture_dir);
        startDriver();
    }

    // The capture once it holds `seconds` more than it does now.
    tw_test::WaveOutput captureAfter(double seconds) const {
        return tw_test::waitPast(out, tw_test::readWave(out), seconds);
    }

    tw_test::ScratchDir capture_dir;
    std::string out;
    // The case ran in a child of its own.
    bool elsewhere = false;
};

// The top scrolls out while the next crate swings; Space pressed on the end screen drops
// that crate, which falls out too before Space is released. The game has one end: one
// end screen, whose explosion sounds again, and one way on through the prize.
TEST_F(CapturedGameTest, CrateFallingOutUnderTheEndScreenDoesNotEndTheGameAgain) {
    if (elsewhere) {
        return;
    }
    tw_test::GameDriver& driver = *game;
    driver.startGame();
    ASSERT_TRUE(driver.stackCrate());
    ASSERT_TRUE(driver.frameUntil([&] { return driver.hasEnded(); }, 1000));
    Crate* crate = driver.playingCrate();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->getState(), CrateState::Swinging);
    EXPECT_EQ(driver.count("GameEnd"), 1);

    // Past the first explosion, then past the drop sound, before the crate falls.
    (void)captureAfter(1.8);
    driver.press(Key::SPACE);
    driver.frame();
    EXPECT_EQ(crate->getState(), CrateState::Dropping);
    const size_t fall_begins = captureAfter(0.6).samples.size();
    const tw::WorldManager& world = tw::WorldManager::getInstance();
    ASSERT_TRUE(driver.frameUntil([&] { return world.isMarkedForDeletion(crate); }, 200));
    EXPECT_EQ(driver.controller()->getShaker()->getMagnitude(), 1.0f) << "shaken again";
    driver.frame();
    EXPECT_EQ(driver.playingCrate(), nullptr);
    EXPECT_EQ(driver.count("GameEnd"), 1);

    const tw_test::WaveOutput capture = captureAfter(2.0);
    const tw_test::WaveOutput explosion =
        tw_test::readWave(std::string(TW_RUN_DIR) + "/sounds/crate-explode.wav");
    EXPECT_GT(tw_test::findInCapture(capture, fall_begins, explosion, 0.0, 0.5).correlation, 0.9);

    driver.release(Key::SPACE);
    driver.frame();
    EXPECT_EQ(driver.count("PrizeScreen"), 1);
    EXPECT_EQ(driver.count("GameEnd"), 0);
    driver.release(Key::SPACE);
    driver.frame();
    EXPECT_EQ(driver.count("GameStart"), 1);
    EXPECT_EQ(driver.count("PrizeScreen"), 0);
    driver.release(Key::SPACE);
    driver.frame();
    EXPECT_EQ(driver.count("GameStart"), 0);
    EXPECT_EQ(driver.count("TowerBase"), 1);
    ASSERT_EQ(driver.count("Crate"), 1);
    EXPECT_EQ(driver.playingCrate()->getState(), CrateState::Swinging);
    EXPECT_EQ(driver.retries()->getValue(), 2);
}

enum class Scene : int { Start, Credits, End, Prize };

struct LeavingCase {
    const char* name;
    Scene scene;
    Key first;
    Key second;
    int start_screens;
    int credits;
    int prize_screens;
    int towers;
    int dollars;
    friend std::ostream& operator<<(std::ostream& os, const LeavingCase& c) { return os << c.name; }
};

class LeavingTest : public GameEndTest, public testing::WithParamInterface<LeavingCase> {
protected:
    void SetUp() override {
        GameEndTest::SetUp();
        startDriver();
    }

    void reach(Scene scene) {
        tw_test::GameDriver& driver = *game;
        if (scene == Scene::Credits) {
            driver.release(Key::C);
            driver.frame();
            ASSERT_EQ(driver.count("CreditsScreen"), 1);
            return;
        }
        if (scene == Scene::Start) {
            return;
        }
        driver.startGame();
        driver.loseGame();
        ASSERT_EQ(driver.count("GameEnd"), 1);
        if (scene == Scene::Prize) {
            driver.release(Key::SPACE);
            driver.frame();
            ASSERT_EQ(driver.count("PrizeScreen"), 1);
        }
    }
};

// Two releases in one frame: the screen that left on the first ignores the second, which
// goes on to its successor alone.
TEST_P(LeavingTest, ScreenActsOnOneLeavingKeyOfAFrame) {
    const LeavingCase& c = GetParam();
    reach(c.scene);
    tw_test::GameDriver& driver = *game;
    driver.release(c.first);
    driver.release(c.second);
    driver.frame();
    EXPECT_EQ(driver.count("GameStart"), c.start_screens);
    EXPECT_EQ(driver.count("CreditsScreen"), c.credits);
    EXPECT_EQ(driver.count("PrizeScreen"), c.prize_screens);
    EXPECT_EQ(driver.count("GameEnd"), 0);
    EXPECT_EQ(driver.count("TowerBase"), c.towers);
    EXPECT_EQ(driver.retries()->getValue(), c.dollars);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeavingTest,
    testing::Values(
        // The credits take the Space and lead back to a start screen.
        LeavingCase{"start_c_then_space", Scene::Start, Key::C, Key::SPACE, 1, 0, 0, 0, 0},
        LeavingCase{"start_space_then_space", Scene::Start, Key::SPACE, Key::SPACE, 0, 0, 0, 1, 1},
        LeavingCase{"start_space_then_c", Scene::Start, Key::SPACE, Key::C, 0, 0, 0, 1, 1},
        // The new start screen takes the second Space and starts a game.
        LeavingCase{"credits_space_then_space", Scene::Credits, Key::SPACE, Key::SPACE, 0, 0, 0, 1,
                    1},
        LeavingCase{"end_space_then_space", Scene::End, Key::SPACE, Key::SPACE, 1, 0, 0, 0, 1},
        LeavingCase{"prize_space_then_space", Scene::Prize, Key::SPACE, Key::SPACE, 0, 0, 0, 1, 2}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

// The game ends with a Windowed modifier up: the top crate that scrolled out is deleted,
// while the window, the warning, the other crates and the controller go on. Under the
// AddressSanitizer build any read of the deleted top fails this test.
TEST_F(GameEndTest, NothingReadsTheDeletedTopUnderTheEndScreenOrTheControllerAfterShutDown) {
    startDriver();
    tw_test::GameDriver& driver = *game;
    driver.startGame();
    GameController& controller = *driver.controller();
    const auto windowed = [&] {
        return controller.getModifier() != nullptr &&
               controller.getModifier()->getKind() == ModifierKind::Windowed;
    };
    while (!windowed()) {
        ASSERT_TRUE(driver.stackCrate());
        ASSERT_LT(controller.getCrateCount(), 100);
    }
    const Window* window = driver.find<Window>("Window");
    ASSERT_NE(window, nullptr);
    int band = window->getColumn();
    while (!driver.hasEnded()) {
        driver.frame();
        ASSERT_EQ(driver.count("Window"), 1) << "the modifier ran out before the end";
        if (!driver.hasEnded()) {
            band = window->getColumn();
        }
    }
    // The top that left is still marked in the world for this frame: its handlers and the
    // swinging crate's run, and the swinging crate drops.
    driver.press(Key::SPACE);
    driver.frame();
    EXPECT_EQ(driver.count("Warning"), 0);
    EXPECT_EQ(window->getColumn(), band);
    EXPECT_TRUE(driver.frameUntil([&] { return driver.playingCrate() == nullptr; }, 200));
    EXPECT_EQ(driver.count("GameEnd"), 1);
    EXPECT_TRUE(driver.frameUntil(
        [&] {
            // The window goes with its modifier.
            if (controller.getModifier() == nullptr) {
                return true;
            }
            EXPECT_EQ(window->getColumn(), band);
            return false;
        },
        500))
        << "the modifier runs out under the end screen";
    EXPECT_EQ(driver.count("Window"), 0);
    driver.frames(10);
    driver.release(Key::SPACE);
    driver.frame();
    EXPECT_EQ(driver.count("PrizeScreen"), 1);
    // The end screen took the game's pieces with it: the controller holds none of them.
    EXPECT_EQ(controller.getPoints(), nullptr);
    EXPECT_EQ(controller.getTop(), nullptr);
    EXPECT_EQ(controller.getModifier(), nullptr);

    driver.shutDown();
    EXPECT_TRUE(tw::WorldManager::getInstance().getObjects().isEmpty());
    const GameController& fresh = GameController::getInstance();
    EXPECT_FALSE(fresh.isGameEnded());
    EXPECT_EQ(fresh.getCrateCount(), 0);
    EXPECT_EQ(fresh.getTop(), nullptr);
    EXPECT_EQ(fresh.getModifier(), nullptr);
    EXPECT_EQ(tw::WorldManager::getInstance().getObjects().getCount(), 2) << "with its shaker";
    tw::WorldManager::getInstance().shutDown();
}

}  // namespace
