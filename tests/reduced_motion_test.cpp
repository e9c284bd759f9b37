/*
 * Plays the game in a real window, once with reduced motion and once without, and compares what
 * moves on the screen. SetUp chooses the setting and starts a game; the tests then advance it
 * frame by frame and look at screenshots, the view's corner or the warning's animation index. The
 * settings are shared by the process, so TearDown puts the defaults back.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "DisplaySupport.h"
#include "GameController.h"
#include "GameDriver.h"
#include "Settings.h"
#include "Warning.h"
#include "WorldManager.h"

namespace {

bool samePicture(const sf::Image& a, const sf::Image& b) {
    // The sizes are compared first, so memcmp reads equally long buffers. A pixel takes 4 bytes: a
    // 2 by 2 picture is 16.
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), a.getSize().x * a.getSize().y * 4) == 0;
}

// A game played in a real window, with reduced motion or without.
class ReducedMotionTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        // Set before the driver exists, so the game's start already runs under it.
        Settings::current().reduced_motion = GetParam();
        game = std::make_unique<tw_test::GameDriver>(tw_test::GameDriver::Screen::WINDOW);
        ASSERT_TRUE(game->isReady());
        game->startGame();
    }
    void TearDown() override { Settings::current() = Settings(); }

    std::unique_ptr<tw_test::GameDriver> game;
};

TEST_P(ReducedMotionTest, TheEndScreenStandsStillAndTheViewStaysAtItsOrigin) {
    game->loseGame();
    ASSERT_EQ(game->count("GameEnd"), 1);
    // The frame that brings the end screen up.
    game->frame();
    bool view_moved = false;
    int changes = 0;
    // Taken after the end screen came up, so its arrival does not count as a change.
    sf::Image last = tw_test::captureShown();
    for (int i = 0; i < 60; i++) {
        game->frame();
        // Gathered over all frames, since a moved view may be back at its origin by the last one.
        view_moved |= tw::WorldManager::getInstance().getView().getCorner() != tw::Vector(0, 0);
        const sf::Image picture = tw_test::captureShown();
        changes += samePicture(picture, last) ? 0 : 1;
        last = picture;
    }
    EXPECT_EQ(view_moved, !GetParam());
    if (GetParam()) {
        EXPECT_EQ(changes, 0);
    } else {
        EXPECT_GT(changes, 10);
    }
}

TEST_P(ReducedMotionTest, TheWarningShowsSteadyInsteadOfFlashing) {
    for (int i = 0; i < 5; i++) {
        ASSERT_TRUE(game->stackCrate());
    }
    const auto* warning = game->find<Warning>("Warning");
    std::set<int> frames;
    for (int i = 0; i < 30; i++) {
        tw::Object& top = *game->controller()->getTop();
        // Put back at height 19 before each frame, so that the crate's own movement cannot carry
        // it away during the 30 frames.
        top.setPosition(tw::Vector(top.getPosition().x, 19.0f));
        game->frame();
        // The set keeps distinct indexes: a steady warning leaves just 0, a flashing one at least
        // two.
        frames.insert(warning->getAnimation().getIndex());
    }
    ASSERT_TRUE(warning->isShown());
    if (GetParam()) {
        EXPECT_EQ(frames, std::set<int>{0});
    } else {
        EXPECT_GT(frames.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "reduced" : "as_always";
                         });

}  // namespace
