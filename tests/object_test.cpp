/*
 * Checks a game object and its drawing parts against the world they live in: ids and defaults, the
 * collision box, how drawing steps an animation, which cells a sprite fills, and which strings
 * make a valid frame. Objects are made with new and enter the world's list as they are
 * constructed, so the tests share the state of the WorldManager singleton and the fixture shuts it
 * down after each test. Sprites belong to the test and are handed to an animation by pointer, so a
 * test that owns a sprite deletes the object first. Tables of cases drive the animation,
 * placement, frame and box checks.
 */
#include "Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "Event.h"
#include "Printers.h"
#include "ResourceManager.h"
#include "ScreenReader.h"
#include "Sprite.h"
#include "TestSupport.h"
#include "WorldManager.h"

namespace {

class ObjectTest : public testing::Test {
protected:
    // Several tests leave their objects undeleted. They are still in the world's list at this
    // point, and its shut-down disposes of them. A fixture that overrides this must call it as
    // well.
    void TearDown() override { tw::WorldManager::getInstance().shutDown(); }

    // A sprite of frames 0, 1, 2, ... whose single character is the frame's digit.
    static tw::Sprite* digitSprite(int frames, int slowdown) {
        // The caller owns the sprite and deletes it after the object that shows it. Adding i to
        // '0' gives a digit for at most ten frames, and zero frames gives a sprite with nothing to
        // show.
        auto* sprite = new tw::Sprite(frames);
        sprite->setWidth(1);
        sprite->setHeight(1);
        sprite->setSlowdown(slowdown);
        for (int i = 0; i < frames; i++) {
            // EXPECT rather than ASSERT, because ASSERT macros return without a value and so don't
            // compile in a function that returns one.
            EXPECT_EQ(sprite->addFrame(tw::Frame(1, 1, std::string(1, static_cast<char>('0' + i)))),
                      0);
        }
        return sprite;
    }

    // The index is read before each draw, so the list begins with the starting index, and the step
    // made by the last draw is not recorded.
    static std::vector<int> shownFrames(tw::Object* object, int draws) {
        std::vector<int> shown;
        for (int i = 0; i < draws; i++) {
            shown.push_back(object->getAnimation().getIndex());
            object->draw();
        }
        return shown;
    }
};

TEST_F(ObjectTest, IdsCountUpAndAreNeverReused) {
    tw::Object* first = new tw::Object;
    tw::Object* second = new tw::Object;
    EXPECT_EQ(first->getId(), 0);
    EXPECT_EQ(second->getId(), 1);
    delete first;
    // The first object's id 0 is free by now, yet the next id is 2: ids follow the count of
    // objects made, not of those alive. The expected 0 above needs a count that no earlier object
    // has moved.
    EXPECT_EQ((new tw::Object)->getId(), 2);
}

TEST_F(ObjectTest, NewObjectDefaultsAndEntersTheWorld) {
    tw::Object* object = new tw::Object;
    EXPECT_EQ(object->getType(), "Object");
    EXPECT_EQ(object->getPosition(), tw::Vector(0, 0));
    EXPECT_EQ(object->getVelocity(), tw::Vector(0, 0));
    EXPECT_EQ(object->getAltitude(), 2);
    EXPECT_EQ(object->getSolidness(), tw::Solidness::BLOCKING);
    EXPECT_TRUE(object->isSolid());
    EXPECT_EQ(object->getBox().getCorner(), tw::Vector(-0.5f, -0.5f));
    EXPECT_EQ(object->getBox().getHorizontal(), 1.0f);
    EXPECT_EQ(object->getBox().getVertical(), 1.0f);
    EXPECT_EQ(object->getAnimation().getSprite(), nullptr);
    // With no sprite there is nothing to draw, which is reported as -1 and not as a crash.
    EXPECT_EQ(object->draw(), -1);
    // Construction alone put the object in the world, and deleting it below takes it out again,
    // with no call to the WorldManager for either.
    EXPECT_TRUE(tw::WorldManager::getInstance().getObjects().contains(object));
    delete object;
    EXPECT_FALSE(tw::WorldManager::getInstance().getObjects().contains(object));
}

TEST_F(ObjectTest, WorldBoxIsTheRelativeBoxMovedToThePosition) {
    tw::Object* object = new tw::Object;
    object->setBox(tw::Box(tw::Vector(-2.5f, -1.5f), 5, 3));
    // The object itself still stands at (0, 0), so the result must come from the argument: -2.5 +
    // 10 = 7.5 across and -1.5 + 4 = 2.5 down, with the size unchanged.
    const tw::Box box = object->worldBox(tw::Vector(10, 4));
    EXPECT_EQ(box.getCorner(), tw::Vector(7.5f, 2.5f));
    EXPECT_EQ(box.getHorizontal(), 5.0f);
    EXPECT_EQ(box.getVertical(), 3.0f);
}

TEST_F(ObjectTest, SpriteBoxIsCentredOnThePosition) {
    tw::Animation animation;
    // Without a sprite the box is slightly under one cell, unlike the full 1 by 1 box a new object
    // has. 0.99 has no exact binary form, hence the tolerant comparison below.
    const tw::Box none = animation.getSpriteBox();
    EXPECT_EQ(none.getCorner(), tw::Vector(-0.5f, -0.5f));
    EXPECT_FLOAT_EQ(none.getHorizontal(), 0.99f);

    tw::Sprite sprite(1);
    sprite.setWidth(5);
    sprite.setHeight(3);
    animation.setSprite(&sprite);
    // The corner is minus half the size: -5 / 2 = -2.5 and -3 / 2 = -1.5.
    const tw::Box box = animation.getSpriteBox();
    EXPECT_EQ(box.getCorner(), tw::Vector(-2.5f, -1.5f));
    EXPECT_EQ(box.getHorizontal(), 5.0f);
    EXPECT_EQ(box.getVertical(), 3.0f);
}

// An animation's starting state and the indexes expected before each successive draw; the length
// of the list also sets how many draws are made.
struct AdvanceCase {
    const char* name;
    int frames;
    int slowdown;
    int start_index;
    int start_count;
    std::vector<int> shown;

    // GoogleTest prints a parameter through this operator, so a failure names the case instead of
    // dumping the struct's bytes.
    friend std::ostream& operator<<(std::ostream& os, const AdvanceCase& c) { return os << c.name; }
};

class AnimationAdvanceTest : public ObjectTest, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(AnimationAdvanceTest, FramesShownOnSuccessiveDraws) {
    const AdvanceCase& c = GetParam();
    tw::Sprite* sprite = digitSprite(c.frames, c.slowdown);
    tw::Object* object = new tw::Object;
    tw::Animation animation;
    animation.setSprite(sprite);
    animation.setIndex(c.start_index);
    animation.setSlowdownCount(c.start_count);
    object->setAnimation(animation);
    EXPECT_EQ(shownFrames(object, static_cast<int>(c.shown.size())), c.shown);
    // The object goes first, since its animation was given a pointer to the sprite.
    delete object;
    delete sprite;
}

// A slowdown of 2 holds each index for two draws, then 3 frames wrap back to 0; a slowdown of 0
// steps on every draw, just as 1 does. A count of FROZEN keeps the index where it is. An index out
// of range is not corrected on entry: 7 is seen once and the next step wraps it to 0, while -2
// climbs through -1 to 0. With no frames the index stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Animations, AnimationAdvanceTest,
    testing::Values(AdvanceCase{"slowdown_2", 3, 2, 0, 0, {0, 0, 1, 1, 2, 2, 0}},
                    AdvanceCase{"slowdown_1", 3, 1, 0, 0, {0, 1, 2, 0}},
                    AdvanceCase{"slowdown_0", 2, 0, 0, 0, {0, 1, 0, 1}},
                    AdvanceCase{"frozen", 3, 1, 1, tw::Animation::FROZEN, {1, 1, 1}},
                    AdvanceCase{"index_too_large_wraps", 3, 1, 7, 0, {7, 0, 1}},
                    AdvanceCase{"negative_index_climbs", 3, 1, -2, 0, {-2, -1, 0, 1}},
                    AdvanceCase{"no_frames", 0, 1, 0, 0, {0, 0}}),
    [](const testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

// The position is where the sprite's middle goes; first_column and first_row are the top left cell
// it should then fill.
struct PlacementCase {
    const char* name;
    int width;
    int height;
    tw::Vector position;
    int first_column;
    int first_row;
    friend std::ostream& operator<<(std::ostream& os, const PlacementCase& c) {
        return os << c.name;
    }
};

class SpritePlacementTest : public ObjectTest, public testing::WithParamInterface<PlacementCase> {
protected:
    // The next case's picture starts from a clear window.
    void TearDown() override {
        tw::DisplayManager::getInstance().present();
        // Overriding TearDown replaces the base version, so the world is shut down by this
        // explicit call.
        ObjectTest::TearDown();
    }
};

// The frame is read back from the window: it fills exactly the cells it should.
TEST_P(SpritePlacementTest, FrameIsCentredOnThePosition) {
    if (!tw_test::displayAvailable()) {
        GTEST_SKIP() << "needs an X display";
    }
    const PlacementCase& c = GetParam();
    tw_test::ScratchDir scratch;
    tw_test::installFont(scratch);
    ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
    // With the view's corner at (0, 0) and a size of 80 by 24, world coordinates equal screen
    // columns and rows, so the cases can be written in cells.
    tw::WorldManager::getInstance().setView(tw::Box(tw::Vector(0, 0), 80, 24));
    tw::Sprite sprite(1);
    sprite.setWidth(c.width);
    sprite.setHeight(c.height);
    sprite.setColor(tw::Color::MAGENTA);
    ASSERT_EQ(sprite.addFrame(tw::Frame(c.width, c.height, std::string(c.width * c.height, '#'))),
              0);
    tw::Object* object = new tw::Object;
    tw::Animation animation;
    animation.setSprite(&sprite);
    object->setAnimation(animation);
    object->setPosition(c.position);
    ASSERT_EQ(object->draw(), 0);

    // The picture is captured straight after the draw; present() is left to TearDown.
    const tw_test::Screen screen =
        tw_test::ScreenReader(tw_test::TEST_FONT).read(tw_test::captureDisplay());
    // Every cell is checked, not just those of the frame, so a shifted or oversized picture fails
    // too. ASSERT stops at the first wrong cell instead of reporting up to 1920 of them.
    for (int row = 0; row < 24; row++) {
        for (int column = 0; column < 80; column++) {
            // The far edges are exclusive: the "even" case covers columns 8 to 11 and rows 9 to
            // 10.
            const bool inside = column >= c.first_column && column < c.first_column + c.width &&
                                row >= c.first_row && row < c.first_row + c.height;
            ASSERT_EQ(screen.text[row][column], inside ? '#' : ' ')
                << "column " << column << ", row " << row;
            ASSERT_EQ(screen.colors[row][column], inside ? 'm' : '.')
                << "column " << column << ", row " << row;
        }
    }
    delete object;
}

// The first cell is the position minus half the size, rounded down: 10 - 4 / 2 = 8 and 10 - 2 / 2
// = 9 for the even frame, 40 - 1 = 39 and 11 - 1 = 10 for the odd one, which has its middle cell
// on the position.
INSTANTIATE_TEST_SUITE_P(
    Frames, SpritePlacementTest,
    testing::Values(PlacementCase{"even", 4, 2, tw::Vector(10, 10), 8, 9},
                    PlacementCase{"odd_middle_on_position", 3, 3, tw::Vector(40, 11), 39, 10},
                    PlacementCase{"single_cell", 1, 1, tw::Vector(0, 0), 0, 0}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct FrameCase {
    const char* name;
    int width;
    int height;
    std::string characters;
    bool accepted;
};

class FrameShapeTest : public ObjectTest, public testing::WithParamInterface<FrameCase> {};

// A frame is exactly its width times its height of characters, with or without a colour
// letter for each; any other string is refused with a message, and drawing then reads
// nothing past what was given.
TEST_P(FrameShapeTest, OnlyAFullFrameIsTakenAndDrawingStaysInsideIt) {
    const FrameCase& c = GetParam();
    // As many letters as characters, even when that count is wrong for the frame, so the two
    // strings never disagree with each other.
    const std::string letters(c.characters.size(), 'r');
    for (const bool colored : {false, true}) {
        // The capture spans just the construction, so the text compared below is what the
        // constructor printed and nothing from adding or drawing.
        testing::internal::CaptureStdout();
        const tw::Frame frame = colored ? tw::Frame(c.width, c.height, c.characters, letters)
                                        : tw::Frame(c.width, c.height, c.characters);
        const std::string said = testing::internal::GetCapturedStdout();
        if (c.accepted) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(frame.getWidth(), c.width);
            EXPECT_EQ(frame.getHeight(), c.height);
            EXPECT_EQ(frame.getCharacters(), c.characters);
            EXPECT_EQ(frame.getColors(), colored ? letters : "");
        } else {
            // The constructor can't return an error, so a refusal shows as this message plus an
            // empty 0 by 0 frame. The case "short" reads "20 characters are not a frame of 10 x
            // 3."
            EXPECT_EQ(said, "ERROR in Frame(): " + std::to_string(c.characters.size()) +
                                " characters are not a frame of " + std::to_string(c.width) +
                                " x " + std::to_string(c.height) + ".\n");
            EXPECT_EQ(frame.getWidth(), 0);
            EXPECT_EQ(frame.getHeight(), 0);
            EXPECT_EQ(frame.getCharacters(), "");
            EXPECT_EQ(frame.getColors(), "");
        }
        tw::Sprite sprite(1);
        // A refused frame is still accepted by the sprite, as an empty one.
        ASSERT_EQ(sprite.addFrame(frame), 0);
        tw::Object* object = new tw::Object;
        tw::Animation animation;
        animation.setSprite(&sprite);
        object->setAnimation(animation);
        object->setPosition(tw::Vector(40, 12));
        // Drawing an empty frame counts as success, unlike drawing with no sprite at all, which
        // gives -1.
        EXPECT_EQ(object->draw(), 0) << (colored ? "with colours" : "without");
        // Deleted within the pass, because the local sprite its animation points to goes out of
        // scope at the closing brace.
        delete object;
    }
}

// A width or height of zero or less means a frame of no characters, so the empty string fits it
// and the sizes are kept as given, even -2. The sides are not simply multiplied: -3 by -2 would
// make 6, yet six characters are refused.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FrameShapeTest,
    testing::Values(FrameCase{"full", 10, 3, std::string(30, '#'), true},
                    FrameCase{"short", 10, 3, std::string(20, '#'), false},
                    FrameCase{"long", 2, 2, "abcde", false},
                    FrameCase{"empty_string", 4, 4, "", false},
                    FrameCase{"no_columns", 0, 5, "", true},
                    FrameCase{"negative_height", 3, -2, "", true},
                    FrameCase{"negative_height_with_characters", 3, -2, "abcdef", false},
                    FrameCase{"both_negative", -3, -2, "abcdef", false}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(ObjectTest, DefaultHandlerActsOnNothing) {
    tw::Object* object = new tw::Object;
    tw::Event undefined;
    EXPECT_EQ(undefined.getType(), tw::EVENT_TYPE_UNDEFINED);
    EXPECT_EQ(object->eventHandler(&undefined), 0);
    undefined.setType(tw::EVENT_TYPE_STEP);
    EXPECT_EQ(object->eventHandler(&undefined), 0);
}

TEST_F(ObjectTest, ObjectsBeyondTheWorldsCapacityStayOutside) {
    std::vector<tw::Object*> objects;
    // The bound is inclusive, so one object more than the capacity is made and the last finds the
    // list full.
    for (int i = 0; i <= tw::OBJECT_LIST_CAPACITY; i++) {
        objects.push_back(new tw::Object);
    }
    tw::Object* extra = objects.back();
    EXPECT_EQ(tw::WorldManager::getInstance().getObjects().getCount(), tw::OBJECT_LIST_CAPACITY);
    EXPECT_FALSE(tw::WorldManager::getInstance().getObjects().contains(extra));
    // The world never took this object, so its shut-down can't reach it and the test must delete
    // it. The count afterwards shows that removing an outsider disturbs nothing.
    delete extra;
    EXPECT_EQ(tw::WorldManager::getInstance().getObjects().getCount(), tw::OBJECT_LIST_CAPACITY);
}

}  // namespace

namespace {

// What a game does to an object's box and sprite, in order.
enum class Step : int { SMALL_SPRITE, WIDE_SPRITE, OWN_BOX, SPRITE_BOX };

// The small sprite is 1 wide, the wide one 5 and the game's own box 3, so the final width tells
// which step's box is in force.
struct BoxCase {
    const char* name;
    std::vector<Step> steps;
    float width;  // of the box afterwards; every box here is one row high
    friend std::ostream& operator<<(std::ostream& os, const BoxCase& c) { return os << c.name; }
};

class SpriteBoxTest : public ObjectTest, public testing::WithParamInterface<BoxCase> {
protected:
    void TearDown() override {
        // Each case loads the labels "small" and "wide" again, so the sprites are released between
        // cases.
        tw::ResourceManager::getInstance().shutDown();
        ObjectTest::TearDown();
    }
};

TEST_P(SpriteBoxTest, ASpriteGivesItsBoxUnlessTheGameSetOne) {
    tw_test::ScratchDir dir;
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    // The file's first three lines are the frame count, width and height; the colour follows a
    // fourth number, and the rows of characters come last.
    ASSERT_EQ(resources.loadSprite(dir.write("small-spr.txt", "1\n1\n1\n1\nred\no\n"), "small"), 0);
    ASSERT_EQ(resources.loadSprite(dir.write("wide-spr.txt", "1\n5\n1\n1\nred\n=====\n"), "wide"),
              0);
    auto* object = new tw::Object;
    for (const Step step : GetParam().steps) {
        switch (step) {
            case Step::SMALL_SPRITE:
                ASSERT_EQ(object->setSprite("small"), 0);
                break;
            case Step::WIDE_SPRITE:
                ASSERT_EQ(object->setSprite("wide"), 0);
                break;
            case Step::OWN_BOX:
                object->setBox(tw::Box(tw::Vector(-1.5f, -0.5f), 3, 1));
                break;
            case Step::SPRITE_BOX:
                // This hands over the sprite's box through setBox(), so it counts as a box the
                // game set, whatever its size.
                object->setBox(object->getAnimation().getSpriteBox());
                break;
        }
    }
    EXPECT_EQ(object->getBox().getHorizontal(), GetParam().width);
    // Every box used here is centred, so the corner follows from the width: 5 gives -2.5.
    EXPECT_EQ(object->getBox().getCorner(), tw::Vector(-GetParam().width / 2, -0.5f));
}

// Until setBox() is called, each new sprite replaces the box; after it, no later sprite does, and
// a box set before the first sprite holds as well. In the last case the wide sprite's box is set
// by hand, so the small sprite that follows leaves the width at 5 and not 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpriteBoxTest,
    testing::Values(
        BoxCase{"SpriteOnly", {Step::WIDE_SPRITE}, 5},
        BoxCase{"EachSpriteItsOwn", {Step::WIDE_SPRITE, Step::SMALL_SPRITE}, 1},
        BoxCase{"BoxBeforeTheSpriteIsKept", {Step::OWN_BOX, Step::WIDE_SPRITE}, 3},
        BoxCase{"BoxAfterTheSpriteWins", {Step::WIDE_SPRITE, Step::OWN_BOX}, 3},
        BoxCase{"BoxKeptThroughEverySprite",
                {Step::SMALL_SPRITE, Step::OWN_BOX, Step::WIDE_SPRITE, Step::SMALL_SPRITE},
                3},
        BoxCase{"TheSpritesBoxPutBack",
                {Step::OWN_BOX, Step::WIDE_SPRITE, Step::SPRITE_BOX, Step::SMALL_SPRITE},
                5}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
