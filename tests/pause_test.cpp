#include "Pause.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BackgroundObject.h"
#include "Crate.h"
#include "GameController.h"
#include "GameDriver.h"
#include "GameManager.h"
#include "Modifier.h"
#include "ObjectList.h"
#include "Random.h"
#include "ShakeController.h"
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

}  // namespace
