#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Color.h"
#include "Frame.h"
#include "ResourceManager.h"
#include "Sprite.h"

// The game's own sprite files, read through the engine's reader, checked for what
// the game and the player rely on.
namespace {

using tw::Color;
using tw::ResourceManager;
using tw::Sprite;

constexpr int COLUMNS = 80;
constexpr int ROWS = 24;
// The cash and points texts stand on this row, centred at x 80 / 6 and 80 * 5 / 6, so they
// fall between cells; with four-digit values and their padding they touch columns 3 to 23
// and 59 to 74.
constexpr int HUD_ROW = 22;
constexpr int HUD_LEFT_END = 23;
constexpr int HUD_RIGHT_START = 59;

// Loads the committed file of `label`; null (with a failure) when it does not load.
const Sprite* load(const std::string& label) {
    ResourceManager& resources = ResourceManager::getInstance();
    const std::string path = TW_SOURCE_DIR "/sprites/" + label + "-spr.txt";
    EXPECT_EQ(resources.loadSprite(path, label), 0) << path;
    return resources.getSprite(label);
}

bool hasVisibleCharacter(const std::string& characters) {
    return characters.find_first_not_of(' ') != std::string::npos;
}

const char* const ALL_LABELS[] = {
    "red-goober",         "green-goober",  "blue-goober", "yellow-goober", "magenta-goober",
    "cyan-goober",        "game-over",     "game-start",  "credits",       "insert-coin",
    "tower-base",         "highest-point", "star",        "planet",        "prize-nothing",
    "prize-toilet-paper", "prize-eggs",    "prize-socks", "prize-otter",   "prize-crown",
    "prize-car",          "prize-liberty", "prize-cool",  "warning",       "empty",
    "fast-scroll-bar",
};

class GameSpriteFileTest : public testing::TestWithParam<const char*> {};

// Every frame complete, printable for the font, and each frame of an animation a new picture.
TEST_P(GameSpriteFileTest, LoadsWithPrintableDistinctFrames) {
    const std::string label = GetParam();
    const Sprite* sprite = load(label);
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->getWidth(), 0);
    EXPECT_GT(sprite->getHeight(), 0);
    ASSERT_GE(sprite->getFrameCount(), 1);
    EXPECT_EQ(sprite->getFrameCount(), sprite->getMaxFrameCount());
    for (int i = 0; i < sprite->getFrameCount(); i++) {
        const std::string characters = sprite->getFrame(i).getCharacters();
        ASSERT_EQ(characters.size(), static_cast<size_t>(sprite->getWidth() * sprite->getHeight()))
            << "frame " << i;
        for (char c : characters) {
            ASSERT_TRUE(c >= ' ' && c <= '~') << "frame " << i << " holds byte " << int(c);
        }
        if (label != "empty") {
            EXPECT_TRUE(hasVisibleCharacter(characters)) << "frame " << i << " is blank";
        }
        if (i > 0) {
            EXPECT_NE(characters, sprite->getFrame(i - 1).getCharacters())
                << "frames " << i - 1 << " and " << i << " are the same";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSprites, GameSpriteFileTest, testing::ValuesIn(ALL_LABELS),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Where the game centres a sprite with a fixed place.
struct Placement {
    const char* label;
    int x;
    int y;
    friend std::ostream& operator<<(std::ostream& os, const Placement& p) { return os << p.label; }
};

const Placement PLACEMENTS[] = {
    {"game-start", 40, 11},     {"credits", 40, 11},       {"game-over", 40, 11},
    {"insert-coin", 40, 11},    {"prize-nothing", 40, 11}, {"prize-toilet-paper", 40, 11},
    {"prize-eggs", 40, 11},     {"prize-socks", 40, 11},   {"prize-otter", 40, 11},
    {"prize-crown", 40, 11},    {"prize-car", 40, 11},     {"prize-liberty", 40, 11},
    {"prize-cool", 40, 11},     {"tower-base", 40, 22},    {"warning", 40, 19},
    {"fast-scroll-bar", 40, 9},
};

class PlacedSpriteTest : public testing::TestWithParam<Placement> {};

TEST_P(PlacedSpriteTest, FitsTheGridAndLeavesTheHudTextsFree) {
    const Placement place = GetParam();
    const Sprite* sprite = load(place.label);
    ASSERT_NE(sprite, nullptr);
    // The same corner as the sprite drawing: half the size in integer division.
    const int left = place.x - sprite->getWidth() / 2;
    const int top = place.y - sprite->getHeight() / 2;
    const int right = left + sprite->getWidth() - 1;
    const int bottom = top + sprite->getHeight() - 1;
    EXPECT_GE(left, 0);
    EXPECT_LT(right, COLUMNS);
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, ROWS);
    if (top <= HUD_ROW && bottom >= HUD_ROW) {
        EXPECT_GT(left, HUD_LEFT_END) << "covers the cash display";
        EXPECT_LT(right, HUD_RIGHT_START) << "covers the points display";
    }
}

INSTANTIATE_TEST_SUITE_P(GameSprites, PlacedSpriteTest, testing::ValuesIn(PLACEMENTS));

// Screens that wait for the space key say so in every frame, blinking or not.
class SpacePromptTest : public testing::TestWithParam<const char*> {};

TEST_P(SpacePromptTest, EveryFrameNamesTheSpaceKey) {
    const Sprite* sprite = load(GetParam());
    ASSERT_NE(sprite, nullptr);
    for (int i = 0; i < sprite->getFrameCount(); i++) {
        EXPECT_NE(sprite->getFrame(i).getCharacters().find("SPACE"), std::string::npos)
            << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpacePromptTest,
                         testing::Values("game-start", "credits", "game-over", "prize-nothing",
                                         "prize-toilet-paper", "prize-eggs", "prize-socks",
                                         "prize-otter", "prize-crown", "prize-liberty",
                                         "prize-cool"));

struct CrateCase {
    const char* label;
    Color color;
    friend std::ostream& operator<<(std::ostream& os, const CrateCase& c) { return os << c.label; }
};

class CrateSpriteTest : public testing::TestWithParam<CrateCase> {};

// A crate is told apart by its colour; all six stack alike, so they share the red one's size.
TEST_P(CrateSpriteTest, HasItsColourAndTheCommonCrateSize) {
    const CrateCase crate = GetParam();
    const Sprite* red = load("red-goober");
    const Sprite* sprite = std::string(crate.label) == "red-goober" ? red : load(crate.label);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getColor(), crate.color);
    EXPECT_GE(sprite->getHeight(), 3);
    EXPECT_EQ(sprite->getWidth(), red->getWidth());
    EXPECT_EQ(sprite->getHeight(), red->getHeight());
}

INSTANTIATE_TEST_SUITE_P(SixColours, CrateSpriteTest,
                         testing::Values(CrateCase{"red-goober", Color::RED},
                                         CrateCase{"green-goober", Color::GREEN},
                                         CrateCase{"blue-goober", Color::BLUE},
                                         CrateCase{"yellow-goober", Color::YELLOW},
                                         CrateCase{"magenta-goober", Color::MAGENTA},
                                         CrateCase{"cyan-goober", Color::CYAN}));

// Scenery shows one of frames 0 to 2, drawn at random.
TEST(SceneryAndWarningSprites, StarAndPlanetHaveThreeLooks) {
    for (const char* label : {"star", "planet"}) {
        const Sprite* sprite = load(label);
        ASSERT_NE(sprite, nullptr) << label;
        EXPECT_EQ(sprite->getFrameCount(), 3) << label;
    }
}

// The warning rests on frame 1 and must be seen there, unlike its alarm frame 0.
TEST(SceneryAndWarningSprites, WarningHasAVisibleRestingFrameOne) {
    const Sprite* sprite = load("warning");
    ASSERT_NE(sprite, nullptr);
    ASSERT_GE(sprite->getFrameCount(), 2);
    EXPECT_TRUE(hasVisibleCharacter(sprite->getFrame(1).getCharacters()));
    EXPECT_NE(sprite->getFrame(1).getCharacters(), sprite->getFrame(0).getCharacters());
}

}  // namespace
