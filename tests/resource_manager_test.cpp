/*
 * Checks how ResourceManager stores sprites, finds them by label and forgets them. Each test
 * writes small sprite files into a scratch folder, loads them under chosen labels and recognises
 * the sprite it gets back by its slowdown. The manager is a single instance shared by all the
 * tests, so the fixture shuts it down after each one. Errors are checked through the text printed
 * to standard output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ResourceManager.h"
#include "Sprite.h"
#include "TestSupport.h"

namespace {

using tw::ResourceManager;

const char* const NOT_FOUND = "\tERROR\t: ResourceManager.getSprite() - Sprite not found.\n";

// One-frame sprites that tell themselves apart by their slowdown.
std::string spriteWithSlowdown(int slowdown) {
    return "1\n1\n1\n" + std::to_string(slowdown) + "\nwhite\n#\n";
}

class SpriteTableTest : public testing::Test {
protected:
    // Sprites are the table's to delete; the next test starts from an empty one.
    void TearDown() override { resources.shutDown(); }

    std::string file(int slowdown) {
        // The slowdown is part of the name, so files with different slowdowns do not overwrite
        // each other within a test.
        return dir.write("s" + std::to_string(slowdown) + "-spr.txt", spriteWithSlowdown(slowdown));
    }

    tw_test::ScratchDir dir;
    ResourceManager& resources = ResourceManager::getInstance();
};

TEST_F(SpriteTableTest, StartsEmptyAndUnstarted) {
    EXPECT_EQ(resources.getType(), "ResourceManager");
    EXPECT_FALSE(resources.isStarted());
    EXPECT_EQ(resources.getSpriteCount(), 0);
    EXPECT_EQ(resources.getSoundCount(), 0);
    EXPECT_EQ(resources.getMusicCount(), 0);
}

TEST_F(SpriteTableTest, MissingLabelPrintsNotFound) {
    ASSERT_EQ(resources.loadSprite(file(1), "crate"), 0);
    testing::internal::CaptureStdout();
    // Differs from the loaded label only in its capital letter, so the lookup has to respect case.
    const tw::Sprite* found = resources.getSprite("Crate");
    // Pushes out what stdio still buffers before the captured text is read.
    std::fflush(stdout);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), NOT_FOUND);
}

TEST_F(SpriteTableTest, LabelsCompareByteForByte) {
    // The length is given because a string built from the bare literal would end at the zero byte
    // and become "a". A comparison that stopped there would wrongly find this sprite under "a"
    // below.
    ASSERT_EQ(resources.loadSprite(file(1), std::string("a\0b", 3)), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(resources.getSprite("a"), nullptr);
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(resources.getSprite(std::string("a\0b", 3)), nullptr);
}

TEST_F(SpriteTableTest, DuplicateLabelFindsTheFirst) {
    ASSERT_EQ(resources.loadSprite(file(1), "crate"), 0);
    ASSERT_EQ(resources.loadSprite(file(2), "crate"), 0);
    // The second load succeeds and takes a slot of its own, yet the lookup keeps returning the
    // earlier sprite, with slowdown 1.
    EXPECT_EQ(resources.getSpriteCount(), 2);
    EXPECT_EQ(resources.getSprite("crate")->getSlowdown(), 1);
}

TEST_F(SpriteTableTest, FullTableRefusesBeforeOpeningTheFile) {
    const std::string path = file(1);
    // One file serves for every slot, as only the labels s0 to s499 need to differ.
    for (int i = 0; i < tw::MAX_SPRITES; i++) {
        ASSERT_EQ(resources.loadSprite(path, "s" + std::to_string(i)), 0) << i;
    }
    testing::internal::CaptureStdout();
    // The file does not exist, so trying to open it first would bring a different error from the
    // full-table one expected here.
    const int result = resources.loadSprite("no-such-spr.txt", "extra");
    std::fflush(stdout);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tERROR\t: ResourceManager.loadSprite() - Sprite array full (500 / 500).\n"
              "\t\t  (file \"no-such-spr.txt\": not read)\n");
    EXPECT_EQ(resources.getSpriteCount(), tw::MAX_SPRITES);
    // The refused load must leave the last slot as it was.
    EXPECT_EQ(resources.getSprite("s499")->getLabel(), "s499");
}

TEST_F(SpriteTableTest, ShutDownForgetsSpritesAndStartUpBeginsAgain) {
    ASSERT_EQ(resources.startUp(), 0);
    EXPECT_TRUE(resources.isStarted());
    ASSERT_EQ(resources.loadSprite(file(1), "crate"), 0);

    resources.shutDown();
    EXPECT_FALSE(resources.isStarted());
    EXPECT_EQ(resources.getSpriteCount(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(resources.getSprite("crate"), nullptr);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), NOT_FOUND);

    ASSERT_EQ(resources.startUp(), 0);
    ASSERT_EQ(resources.loadSprite(file(2), "crate"), 0);
    EXPECT_EQ(resources.getSpriteCount(), 1);
    // Slowdown 2 shows that the lookup finds the new sprite and not the one loaded before the
    // shutdown.
    EXPECT_EQ(resources.getSprite("crate")->getSlowdown(), 2);
}

// Starting again lets go of what was loaded before (a leak the sanitizer build sees).
TEST_F(SpriteTableTest, StartUpAgainDeletesTheSpritesLoadedBefore) {
    ASSERT_EQ(resources.startUp(), 0);
    for (int slowdown = 1; slowdown <= 3; slowdown++) {
        ASSERT_EQ(resources.loadSprite(file(slowdown), "crate"), 0);
    }
    // No shutDown() comes between the two starts, so startUp() itself has to empty the table.
    ASSERT_EQ(resources.startUp(), 0);
    EXPECT_EQ(resources.getSpriteCount(), 0);
    ASSERT_EQ(resources.loadSprite(file(4), "crate"), 0);
    EXPECT_EQ(resources.getSprite("crate")->getSlowdown(), 4);
}

}  // namespace
