/*
 * Checks a test driver that feeds in keys and runs a game frame by frame. The fixture's probe
 * turns key state and step count into text in the bottom right corner and logs keyboard events, so
 * a test queues input, runs frames, then compares the screen or the log. Steps count from 0, so
 * the first frame draws 0 and the expected numbers rely on a new driver starting there again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constants.h"
#include "Event.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Probe.h"
#include "Text.h"
#include <tallowick/testing/TestDriver.h>

namespace {

using tw::Key;

// An object that writes, every frame, whether SPACE is down and the frame's number,
// and records the keyboard events it gets.
class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.isStarted());
        auto* probe = new tw_test::Probe;
        probe->on_event = [this](const tw::Event* event) {
            if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
                const auto* key = static_cast<const tw::EventKeyboard*>(event);
                events.push_back(std::to_string(tw::GameManager::getInstance().getStepCount()) +
                                 (key->getAction() == tw::KeyAction::PRESSED ? " down" : " up"));
            }
        };
        // Both words take five characters with their space, so a one-digit step makes six, which
        // right-justified at column 79 fill columns 74 to 79.
        probe->on_draw = [] {
            const std::string text =
                std::string(tw::InputManager::getInstance().isKeyDown(Key::SPACE) ? "held "
                                                                                  : "free ") +
                std::to_string(tw::GameManager::getInstance().getStepCount());
            (void)tw::drawString(tw::Vector(79, 23), text, tw::Justification::RIGHT,
                                 tw::Color::CYAN);
        };
    }

    tw::TestDriver driver;
    std::vector<std::string> events;
};

// The press arrives in step 0 and the release in step 1, so step 2 is the first that must draw the
// key as free.
TEST_F(DriverTest, TapPressesInTheNextFrameAndReleasesInTheOneAfter) {
    driver.tap(Key::SPACE);
    EXPECT_EQ(driver.runFrames(1), 1);
    EXPECT_TRUE(driver.shows("held 0"));
    EXPECT_EQ(driver.runFrames(2), 2);
    EXPECT_TRUE(driver.shows("free 2"));
    EXPECT_EQ(events, (std::vector<std::string>{"0 down", "1 up"}));
}

TEST_F(DriverTest, APressedKeyStaysDownUntilReleased) {
    driver.press(Key::SPACE);
    EXPECT_EQ(driver.runFrames(5), 5);
    EXPECT_TRUE(driver.shows("held 4"));
    driver.release(Key::SPACE);
    EXPECT_EQ(driver.runFrames(1), 1);
    EXPECT_EQ(driver.getRow(23).substr(74), "free 5");
    EXPECT_EQ(driver.getRowColors(23).substr(74), "cccc.c");
}

TEST_F(DriverTest, RunUntilStopsWhenDoneAndSaysWhetherItWas) {
    // "free 3" is drawn by the fourth frame, which leaves the step count at 4; the three fruitless
    // frames below bring it to 7.
    EXPECT_TRUE(driver.runUntil([this] { return driver.shows("free 3"); }, 100));
    EXPECT_EQ(tw::GameManager::getInstance().getStepCount(), 4);
    EXPECT_FALSE(driver.runUntil([] { return false; }, 3));
    EXPECT_EQ(tw::GameManager::getInstance().getStepCount(), 7);
}

TEST_F(DriverTest, NoFramesRunOnceTheGameIsOver) {
    tw::DemoEvent close;
    close.kind = tw::DemoEvent::Kind::CLOSE;
    driver.queue(close);
    // The frame that handles the close still counts, hence 1 of the 10 asked for.
    EXPECT_EQ(driver.runFrames(10), 1);
    EXPECT_TRUE(tw::GameManager::getInstance().getGameOver());
    EXPECT_EQ(driver.runFrames(10), 0);
}

TEST_F(DriverTest, TheScreenIsEveryRowWithALineFeed) {
    EXPECT_EQ(driver.runFrames(1), 1);
    const std::string screen = driver.getScreen();
    // 24 rows of 80 columns plus a line feed, so the last row starts at 23 * 81.
    EXPECT_EQ(screen.size(), 24u * 81u);
    EXPECT_EQ(screen.substr(23 * 81), std::string(74, ' ') + "free 0\n");
}

}  // namespace
