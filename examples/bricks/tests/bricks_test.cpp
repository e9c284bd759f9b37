// The rules of Bricks, played headless through the engine's installed test driver.
#include <gtest/gtest.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/ResourceManager.h>
#include <tallowick/testing/TestDriver.h>

#include <string>

#include "../Rules.h"

namespace {

using tw::Key;

class BricksTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.isStarted());
        ASSERT_EQ(bricks::loadSprites(), 0);
        table = new bricks::Table;
        ASSERT_EQ(driver.runFrames(1), 1);
    }
    void TearDown() override { tw::ResourceManager::getInstance().shutDown(); }

    // The paddle's left end, '<', on its row.
    int paddleColumn() const {
        return static_cast<int>(driver.getRow(bricks::PADDLE_ROW).find('<'));
    }

    tw::TestDriver driver;
    bricks::Table* table = nullptr;
};

TEST_F(BricksTest, TheTableShowsTheScoreTheBallsAndTheBricksInTheirColours) {
    EXPECT_EQ(driver.getRow(0).substr(0, 8), "Score 0 ");
    EXPECT_EQ(driver.getRow(0).substr(72), " Balls 3");
    EXPECT_EQ(driver.getRow(3).substr(4, 12), "[====][====]");
    EXPECT_EQ(driver.getRowColors(3).substr(4, 12), "wrrrrwwrrrrw");
    EXPECT_EQ(driver.getRowColors(6).substr(4, 6), "wccccw");
    EXPECT_EQ(driver.getRowColors(bricks::PADDLE_ROW).substr(36, 9), "mwwwwwwwm");
    EXPECT_TRUE(driver.shows("Space serves the ball"));
}

// A frame's step event comes before its input: the paddle first moves in the frame after
// the press, and once more in the frame of the release.
TEST_F(BricksTest, ThePaddleMovesWhileAnArrowIsHeldAndStopsAtTheWall) {
    const int start = paddleColumn();
    driver.press(Key::RIGHT_ARROW);
    EXPECT_EQ(driver.runFrames(10), 10);
    EXPECT_EQ(paddleColumn(), start + 9);
    driver.release(Key::RIGHT_ARROW);
    EXPECT_EQ(driver.runFrames(5), 5);
    EXPECT_EQ(paddleColumn(), start + 10);
    driver.press(Key::LEFT_ARROW);
    EXPECT_EQ(driver.runFrames(100), 100);
    EXPECT_EQ(paddleColumn(), 0);
}

TEST_F(BricksTest, AServedBallBreaksABrickForTenPoints) {
    driver.tap(Key::SPACE);
    EXPECT_TRUE(driver.runUntil([this] { return table->getScore() == 10; }, 200));
    EXPECT_TRUE(driver.shows("Score 10"));
    EXPECT_FALSE(driver.shows("Space serves the ball"));
}

// With the paddle parked at the wall the ball is soon missed, three times.
TEST_F(BricksTest, MissingEveryBallEndsTheGameAndSpacePlaysAgain) {
    driver.press(Key::LEFT_ARROW);
    for (int ball = bricks::BALLS; ball > 0; ball--) {
        driver.tap(Key::SPACE);
        ASSERT_TRUE(driver.runUntil([&] { return table->getBalls() == ball - 1; }, 5000)) << ball;
    }
    EXPECT_TRUE(driver.shows("Game over - Space plays again"));
    EXPECT_TRUE(driver.shows("Balls 0"));
    driver.tap(Key::SPACE);
    EXPECT_EQ(driver.runFrames(2), 2);
    EXPECT_TRUE(driver.shows("Balls 3"));
    EXPECT_TRUE(driver.shows("Space serves the ball"));
}

TEST_F(BricksTest, EscapeQuits) {
    driver.tap(Key::ESCAPE);
    EXPECT_EQ(driver.runFrames(5), 2);
}

}  // namespace
