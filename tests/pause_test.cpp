#include "Pause.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <functional>
#include <sstream>
#include <string>

#include "BackgroundObject.h"
#include "Constants.h"
#include "Crate.h"
#include "DisplaySupport.h"
#include "GameController.h"
#include "GameDriver.h"
#include "GameManager.h"
#include "Modifier.h"
#include "Music.h"
#include "ObjectList.h"
#include "Probe.h"
#include "Random.h"
#include "ResourceManager.h"
#include "ShakeController.h"
#include "TestSupport.h"
#include "Warning.h"
#include "Wave.h"
#include "WorldManager.h"

namespace {

using tw::Key;

bool paused() {
    return tw::GameManager::getInstance().isPaused();
}

// Everything of the game that could move or count: every object's place and speed, the
// modifier's steps left, the view (the shake) and where the random numbers have got to.
std::string snapshot() {
    std::ostringstream out;
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        const tw::Object* object = objects.at(i);
        out << object->getType() << " " << object->getPosition().x << "," << object->getPosition().y
            << " " << object->getVelocity().x << "," << object->getVelocity().y;
        if (const auto* modifier = dynamic_cast<const Modifier*>(object)) {
            out << " left " << modifier->getRemaining() << " shows " << modifier->getValue();
        }
        if (const auto* crate = dynamic_cast<const Crate*>(object)) {
            out << " state " << static_cast<int>(crate->getState());
        }
        out << "\n";
    }
    const tw::Box view = tw::WorldManager::getInstance().getView();
    tw::Random random = tw::Random::game();
    out << "view " << view.getCorner().x << "," << view.getCorner().y << " next " << random.next();
    return out.str();
}

class PauseRulesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.isReady()); }

    void pressP() {
        game.press(Key::P);
        game.frame();
        game.release(Key::P);
        game.frame();
    }

    tw_test::GameDriver game;
};

// A dozen crates up, with a modifier counting down, the tower scrolling and the view
// shaking from the last stack: a pause holds all of it, and Space drops nothing.
TEST_F(PauseRulesTest, NothingMovesOrCountsDownWhilePaused) {
    game.startGame();
    while (game.controller()->getModifier() == nullptr) {
        ASSERT_TRUE(game.stackCrate());
    }
    ASSERT_GT(game.controller()->getShaker()->getMagnitude(), 0.0f);
    game.press(Key::P);
    game.frame();
    ASSERT_TRUE(paused());
    EXPECT_EQ(game.count("Banner"), 1) << "\"PAUSED\" stands over the field";
    const std::string held = snapshot();
    game.release(Key::P);
    game.frames(50);
    game.tap(Key::SPACE);
    game.frames(50);
    EXPECT_EQ(snapshot(), held);
    EXPECT_EQ(game.playingCrate()->getState(), CrateState::Swinging);

    pressP();
    EXPECT_FALSE(paused());
    EXPECT_EQ(game.count("Banner"), 0);
    game.frames(5);
    EXPECT_NE(snapshot(), held);
}

// A crate falling when the game is paused hangs in the air, and lands as it would have
// once the game goes on: the same number of frames of play after the drop.
TEST_F(PauseRulesTest, AFallingCrateWaitsInTheAir) {
    game.startGame();
    ASSERT_TRUE(game.frameUntil([&] { return game.overTop(); }, 400));
    game.press(Key::SPACE);
    game.frame();
    game.release(Key::SPACE);
    game.frames(3);
    pressP();
    const float y = game.playingCrate()->getPosition().y;
    game.frames(100);
    EXPECT_EQ(game.playingCrate()->getPosition().y, y);
    pressP();
    EXPECT_TRUE(game.landCrate(0));
}

// Outside a game P does nothing: before the first game, on the end screen and on the
// prize screen.
TEST_F(PauseRulesTest, PDoesNothingOutsideAGame) {
    pressP();
    EXPECT_FALSE(paused());
    game.startGame();
    game.loseGame();
    ASSERT_TRUE(game.hasEnded());
    pressP();
    EXPECT_FALSE(paused());
    EXPECT_EQ(game.count("Banner"), 0);
    game.tap(Key::SPACE);
    game.frame();
    ASSERT_EQ(game.count("PrizeScreen"), 1);
    pressP();
    EXPECT_FALSE(paused());
}

// The world may delete the banner itself while the game is paused, as its shut-down does:
// the resume then has no banner left to delete.
TEST_F(PauseRulesTest, ResumingAfterTheWorldLetGoOfTheBannerDeletesNothingTwice) {
    game.startGame();
    game.press(Key::P);
    game.frame();
    ASSERT_TRUE(paused());
    ASSERT_EQ(game.count("Banner"), 1);
    tw::WorldManager::getInstance().shutDown();
    Pause::toggle(nullptr);
    EXPECT_FALSE(paused());
    game.frame();
    game.frame();
    EXPECT_EQ(game.count("Banner"), 0);
}

// The moving pictures of a game: the fast-scroll line's dashes while the top is in the
// upper half, the warning's flashes while it is near the bottom. `reach` plays until
// the piece shows.
struct StillCase {
    const char* name;
    std::function<bool(tw_test::GameDriver&)> reach;
    friend std::ostream& operator<<(std::ostream& os, const StillCase& c) { return os << c.name; }
};

class PausedPictureTest : public testing::TestWithParam<StillCase> {
protected:
    void SetUp() override { ASSERT_TRUE(game.isReady()); }

    // The finished picture of the next frame: a camera drawn after everything else.
    sf::Image nextPicture() {
        sf::Image picture;
        auto* camera = new tw_test::Probe("camera");
        camera->setAltitude(tw::MAX_ALTITUDE_LEVEL);
        camera->setSolidness(tw::Solidness::GHOST);
        camera->on_draw = [&picture] { picture = tw_test::captureDisplay(); };
        game.frame();
        // A pause deletes nothing marked, and a camera a frame would pile up.
        delete camera;
        return picture;
    }

    tw_test::GameDriver game{tw_test::GameDriver::Screen::WINDOW};
};

// A second and a half of a pause shows the same picture at every frame.
TEST_P(PausedPictureTest, NothingOnTheScreenMoves) {
    game.startGame();
    ASSERT_TRUE(GetParam().reach(game));
    game.tap(Key::P);
    game.frame();
    ASSERT_TRUE(paused());
    const sf::Image held = nextPicture();
    for (int i = 0; i < 45; i++) {
        const sf::Image later = nextPicture();
        ASSERT_EQ(later.getSize(), held.getSize());
        int changed = 0;
        for (unsigned int y = 0; y < held.getSize().y; y++) {
            for (unsigned int x = 0; x < held.getSize().x; x++) {
                changed += later.getPixel(x, y) != held.getPixel(x, y) ? 1 : 0;
            }
        }
        ASSERT_EQ(changed, 0) << "pixels changed after " << i + 1 << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PausedPictureTest,
    testing::Values(StillCase{"fast_scroll_line",
                              [](tw_test::GameDriver& game) {
                                  while (!game.controller()->isFastScroll()) {
                                      if (!game.stackCrate()) {
                                          return false;
                                      }
                                  }
                                  return true;
                              }},
                    StillCase{"warning",
                              [](tw_test::GameDriver& game) {
                                  for (int i = 0; i < 5; i++) {
                                      if (!game.stackCrate()) {
                                          return false;
                                      }
                                  }
                                  const auto* warning = game.find<Warning>("Warning");
                                  return game.frameUntil([&] { return warning->isShown(); }, 2000);
                              }}),
    [](const testing::TestParamInfo<StillCase>& info) { return info.param.name; });

// The sound effects wait with the game: the drop's and the stack's sounds, paused as they
// start, are silent through the pause and go on after it.
TEST(PausedSoundTest, EffectsWaitForTheGame) {
    // The audio device is chosen once a process: the capture must be the first.
    if (!tw_test::inAProcessOfItsOwn()) {
        return;
    }
    (void)tw_test::claimFreshAudio();
    const tw_test::ScratchDir dir;
    const std::string out = tw_test::captureAudio(dir);
    tw_test::GameDriver game;
    ASSERT_TRUE(game.isReady());
    game.startGame();
    // The effects alone: the music, going on after the pause, would hide whether they do.
    tw::ResourceManager::getInstance().getMusic("game-music")->stop();
    ASSERT_TRUE(game.stackCrate());
    game.tap(Key::P);
    game.frame();
    ASSERT_TRUE(paused());
    const size_t held = tw_test::waitForQuiet(out, 0.5);
    game.tap(Key::P);
    game.frame();
    ASSERT_FALSE(paused());
    EXPECT_TRUE(tw_test::waitForSound(out, held)) << "the effects went on after the pause";
}

}  // namespace
