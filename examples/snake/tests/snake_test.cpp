// A game of Snake played headless through the engine's installed test driver.
#include <gtest/gtest.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/ResourceManager.h>
#include <tallowick/testing/TestDriver.h>

#include "../Assets.h"
#include "../TitleScreen.h"

namespace {

TEST(SnakeTest, SpaceStartsAGameThatEndsAtTheWall) {
    tw::TestDriver driver;
    ASSERT_TRUE(driver.isStarted());
    ASSERT_EQ(snake::loadAssets(), 0);
    new snake::TitleScreen;
    ASSERT_EQ(driver.runFrames(1), 1);
    EXPECT_TRUE(driver.shows("space starts"));

    driver.tap(tw::Key::SPACE);
    ASSERT_TRUE(driver.runUntil([&] { return driver.shows("Score 0"); }, 10));
    EXPECT_FALSE(driver.shows("space starts"));
    // Left alone it runs straight on: past the first star, into the wall.
    ASSERT_TRUE(driver.runUntil([&] { return driver.shows("GAME  OVER"); }, 1000));
    EXPECT_TRUE(driver.shows("space: again  esc: quit"));
    tw::ResourceManager::getInstance().shutDown();
}

}  // namespace
