#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <set>
#include <string>

#include "AttractMode.h"
#include "DisplaySupport.h"
#include "GameDriver.h"
#include "ScreenReader.h"
#include "WorldManager.h"

namespace {

// The show of the shipped demo that loses its game at once, drawn into a real window and
// read back at every frame: its game, its end screen, its prize and the start screen it
// comes back to before its Escape ends it.
class AttractShowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.isReady());
        new AttractMode({std::string(TW_SOURCE_DIR) + "/demos/lost-at-once.demo"});
        ASSERT_TRUE(
            game.frameUntil([] { return AttractMode::isShowing(); }, AttractMode::IDLE_STEPS + 10));
    }

    // The cells the window shows after the next frame.
    tw_test::Screen nextScreen() {
        game.frame();
        return reader.read(tw_test::captureShown());
    }

    tw_test::GameDriver game{tw_test::GameDriver::Screen::WINDOW};
    const tw_test::ScreenReader reader{tw_test::TEST_FONT};
};

// "DEMO" shows over every screen of the show, and the end screen, where any key ends the
// show, does not offer Space for a prize.
TEST_F(AttractShowTest, EveryScreenSaysDemoAndNoneOffersSpaceForAPrize) {
    std::set<std::string> screens;
    bool show_words = false;
    for (int frame = 0; frame < 1000; frame++) {
        const tw_test::Screen screen = nextScreen();
        if (!AttractMode::isShowing()) {
            break;
        }
        // A shake moves the cells off the grid the reader reads.
        const tw::Vector corner = tw::WorldManager::getInstance().getView().getCorner();
        if (corner.x != 0.0f || corner.y != 0.0f) {
            continue;
        }
        std::string all;
        for (const std::string& row : screen.text) {
            all += row + "\n";
        }
        std::string shown = "play";
        for (const char* type : {"GameEnd", "PrizeScreen", "GameStart"}) {
            shown = game.count(type) > 0 ? type : shown;
        }
        screens.insert(shown);
        ASSERT_NE(all.find("DEMO"), std::string::npos)
            << "frame " << frame << ", " << shown << ":\n"
            << all;
        ASSERT_EQ(all.find("SPACE to see your prize"), std::string::npos) << all;
        show_words = show_words || all.find("Any key ends the demo") != std::string::npos;
    }
    EXPECT_FALSE(AttractMode::isShowing());
    EXPECT_EQ(screens, (std::set<std::string>{"play", "GameEnd", "PrizeScreen", "GameStart"}));
    EXPECT_TRUE(show_words) << "the end screen says what a key does in the show";
}

}  // namespace
