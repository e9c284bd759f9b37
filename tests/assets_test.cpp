/*
 * Checks loadResources() against a scratch copy of the sprites and sounds. The full set must load
 * under its labels, and a removed file must stop the loading with -1 while what came before it
 * stays. The counts expected in the stop cases also pin the order: sprites, then sounds, then
 * music.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Assets.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The asset table read in a scratch copy of the run directory, with one file taken away.
class AssetsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* item : {"sprites", "sounds"}) {
            fs::copy(fs::path(TW_RUN_DIR) / item, fs::path(scratch.path()) / item, fs::copy_options::recursive);
        }
    }

    // Sprites go with the table's shut-down; sounds and music stay until the process
    // ends, so what a case loads is counted from what was there before it.
    void TearDown() override { resources.shutDown(); }
    int soundsLoaded() const { return resources.getSoundCount() - sounds_before; }
    int musicLoaded() const { return resources.getMusicCount() - music_before; }

    tw_test::ScratchDir scratch;
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    // Read while the fixture is built, so before the case loads anything. Members are initialised
    // in the order of their declaration, so resources has to stay above both counts.
    const int sounds_before = resources.getSoundCount();
    const int music_before = resources.getMusicCount();
};

TEST_F(AssetsTest, AllThirtyTwoAssetsLoadUnderTheirLabels) {
    ASSERT_EQ(loadResources(), 0);
    EXPECT_EQ(resources.getSpriteCount(), 26);
    EXPECT_EQ(soundsLoaded(), 3);
    EXPECT_EQ(musicLoaded(), 3);
    for (const char* label : {"red-goober", "game-start", "credits", "star", "prize-cool", "fast-scroll-bar"}) {
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(resources.getSprite(label), nullptr) << label;
        EXPECT_EQ(resources.getSprite(label)->getLabel(), label);
    }
    EXPECT_NE(resources.getSound("crate-explode"), nullptr);
    EXPECT_NE(resources.getMusic("prize-music"), nullptr);
}

struct StopCase {
    const char* name;
    const char* file;
    int sprites;
    int sounds;
    int music;
    // Lets the test framework print a case by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }
};

class AssetStopTest : public AssetsTest, public testing::WithParamInterface<StopCase> {};

TEST_P(AssetStopTest, LoadingStopsAtTheFirstFailureAndKeepsWhatCameBefore) {
    // The path is relative, so the working directory has to be the scratch copy for the removal to
    // affect what is loaded.
    fs::remove(GetParam().file);
    EXPECT_EQ(loadResources(), -1);
    EXPECT_EQ(resources.getSpriteCount(), GetParam().sprites);
    EXPECT_EQ(soundsLoaded(), GetParam().sounds);
    EXPECT_EQ(musicLoaded(), GetParam().music);
}

// The numbers are what was loaded ahead of the missing file: without the star sprite 12 sprites
// stay, and without the last track all 26 sprites, 3 sounds and 2 tracks do. The names become part
// of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Assets, AssetStopTest,
                         testing::Values(StopCase{"first_sprite", "sprites/red-goober-spr.txt", 0, 0, 0},
                                         StopCase{"star", "sprites/star-spr.txt", 12, 0, 0},
                                         StopCase{"highest_point", "sprites/highest-point-spr.txt", 11, 0, 0},
                                         StopCase{"last_sprite", "sprites/fast-scroll-bar-spr.txt", 25, 0, 0},
                                         StopCase{"first_sound", "sounds/crate-drop.wav", 26, 0, 0},
                                         StopCase{"last_music", "sounds/prize-music.wav", 26, 3, 2}),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
