#include <gtest/gtest.h>

#include <string>

#include "Object.h"
#include "ResourceManager.h"
#include "TestSupport.h"
#include <tallowick/testing/TestDriver.h>

namespace {

// A sprite drawn over a row of blue X: its transparent dots let the X show through, and
// each character takes its own colour, or the sprite's for '.'.
class SpriteColorsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.isStarted());
        tw::ResourceManager& resources = tw::ResourceManager::getInstance();
        ASSERT_EQ(resources.loadSprite(dir.write("back-spr.txt", "1\n9\n1\n1\nblue\nXXXXXXXXX\n"),
                                       "back"),
                  0);
        auto* back = new tw::Object;
        ASSERT_EQ(back->setSprite("back"), 0);
        back->setAltitude(0);
        back->setPosition(tw::Vector(4, 2));
    }
    void TearDown() override { tw::ResourceManager::getInstance().shutDown(); }

    // The sprite in front of the X, and row 2's characters and colours, columns 0 to 8.
    std::pair<std::string, std::string> drawn(const std::string& sprite_file) {
        EXPECT_EQ(tw::ResourceManager::getInstance().loadSprite(
                      dir.write("front-spr.txt", sprite_file), "front"),
                  0);
        auto* front = new tw::Object;
        EXPECT_EQ(front->setSprite("front"), 0);
        front->setPosition(tw::Vector(4, 2));
        EXPECT_EQ(driver.runFrames(1), 1);
        return {driver.getRow(2).substr(0, 9), driver.getRowColors(2).substr(0, 9)};
    }

    tw::TestDriver driver;
    tw_test::ScratchDir dir;
};

TEST_F(SpriteColorsTest, TransparentCharactersShowWhatLiesBelow) {
    const auto [text, colors] =
        drawn("tallowick-sprite 2\n1\n9\n1\n1\nred\ntransparent .\ncolors no\n.a b..c..\n");
    EXPECT_EQ(text, "Xa bXXcXX");
    EXPECT_EQ(colors, "br.rbbrbb");
}

TEST_F(SpriteColorsTest, EachCharacterInItsOwnColour) {
    const auto [text, colors] = drawn(
        "tallowick-sprite 2\n1\n9\n1\n1\nwhite\ntransparent none\ncolors yes\nabcdefghi\n"
        "krgybmc.w\n");
    // Black ink shows nothing.
    EXPECT_EQ(text, " bcdefghi");
    EXPECT_EQ(colors, ".rgybmcww");
}

// Spaces cover what lies below unless a sprite names them transparent.
TEST_F(SpriteColorsTest, SpacesAreOpaqueInTheFirstFormat) {
    const auto [text, colors] = drawn("1\n9\n1\n1\ngreen\n  a   b  \n");
    EXPECT_EQ(text, "  a   b  ");
    EXPECT_EQ(colors, "..g...g..");
}

TEST_F(SpriteColorsTest, ASpaceMayBeTransparent) {
    const auto [text, colors] =
        drawn("tallowick-sprite 2\n1\n9\n1\n1\ngreen\ntransparent  \ncolors no\n  a   b  \n");
    EXPECT_EQ(text, "XXaXXXbXX");
    EXPECT_EQ(colors, "bbgbbbgbb");
}

}  // namespace
