/*
 * Plays the crate-stacking game frame by frame through a GameDriver and checks its rules: how a
 * crate swings, drops and lands, when the game ends, and what the modifiers, the warning and the
 * shaking view do. The base fixture starts a game before the test body, and its helpers wait for
 * the crate in play, drop it at a chosen column or record its sweep. Derived fixtures add tables
 * of cases, with values on both sides of a limit where a rule has one. The game's state lives in
 * the controller and the world, so the tests change it between frames and look at it after the
 * next one. The last test does without the fixture, because it has to fill the world before the
 * controller is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BackgroundObject.h"
#include "Crate.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "GameController.h"
#include "GameDriver.h"
#include "Modifier.h"
#include "ObjectList.h"
#include "Printers.h"
#include "Probe.h"
#include "ScreenReader.h"
#include "ShakeController.h"
#include "Warning.h"
#include "Window.h"
#include "WorldManager.h"

namespace {

using tw::Key;

// Row of the swinging crate's position. The fall is measured from here, and the jolt test lifts
// the tower to just below it.
constexpr float SWING_ROW = 6.0f;

// Gives a test a game already in play. The helpers run frames themselves, so a test that counts
// frames must allow for those spent in swingingCrate() or dropAt().
class GameRulesTest : public testing::Test {
protected:
    // No screen is asked for by default; a fixture that reads pixels back passes another kind.
    explicit GameRulesTest(tw_test::GameDriver::Screen screen = tw_test::GameDriver::Screen::NONE)
        : game(screen) {}

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // driver that is not ready.
        ASSERT_TRUE(game.isReady());
        game.startGame();
    }

    // This and top() dereference without a check: they need a controller and a tower top to exist,
    // which holds once SetUp has started the game.
    GameController& controller() { return *game.controller(); }
    tw::Object& top() { return *controller().getTop(); }

    // The swinging crate once its first step has put it on its row.
    Crate* swingingCrate() {
        // A column below 0 is taken as a crate that has not had its first step. The crate is asked
        // for again on each check and on return, since the one in play changes after a stack. The
        // result of the wait is not looked at.
        game.frameUntil([this] { return game.playingCrate()->getPosition().x >= 0; }, 2);
        return game.playingCrate();
    }

    // Drops the swinging crate and moves it to the column for its fall: true when it
    // stacked, false when the game ended instead.
    bool dropAt(float column) {
        // The crate and the count are taken before the press: after it the same crate must be
        // moved, and landCrate() needs the old count to tell a new stack from none.
        Crate* crate = swingingCrate();
        const int stacked = controller().getCrateCount();
        game.press(Key::SPACE);
        game.frame();
        game.release(Key::SPACE);
        // Moved only after the frame that handled the press, when the swing no longer sets the
        // column. The row is kept, so the fall has its usual height.
        crate->setPosition(tw::Vector(column, crate->getPosition().y));
        return game.landCrate(stacked);
    }

    // The swinging crate's column after each of the next frames.
    std::vector<float> sweep(int frames) {
        // Nothing is dropped during the sweep, so one pointer serves for all its frames. The first
        // column recorded is the one after the frame that follows the crate's arrival on the row.
        std::vector<float> columns;
        const Crate* crate = swingingCrate();
        for (int i = 0; i < frames; i++) {
            game.frame();
            EXPECT_EQ(crate->getPosition().y, SWING_ROW);
            columns.push_back(crate->getPosition().x);
        }
        return columns;
    }

    tw_test::GameDriver game;
};

// Sixty frames without a stack would show scrolling that started by time alone. The swing step is
// then compared across one stack: 0.01 for the first crate, 0.015 for the second.
TEST_F(GameRulesTest, NothingScrollsBeforeTheFirstStackAndTheSecondCrateSwingsFaster) {
    EXPECT_FLOAT_EQ(swingingCrate()->getSwingStep(), 0.01f);
    game.frames(60);
    EXPECT_EQ(controller().getScrollSpeed(), 0.0f);
    EXPECT_EQ(game.find<tw::Object>("TowerBase")->getVelocity(), tw::Vector(0, 0));
    ASSERT_TRUE(game.stackCrate());
    EXPECT_FLOAT_EQ(swingingCrate()->getSwingStep(), 0.015f);
}

TEST_F(GameRulesTest, CrateSwingsAlongRowSixKeepingHalfItsSpanFromEachSide) {
    const float half = swingingCrate()->getSpan() / 2;
    // The first crate needs 50 steps to cross, so 120 frames hold more than one way there and back
    // and reach both ends wherever the sweep begins.
    const std::vector<float> columns = sweep(120);
    float lowest = columns.front();
    float highest = columns.front();
    for (const float column : columns) {
        lowest = std::min(lowest, column);
        highest = std::max(highest, column);
    }
    EXPECT_GE(lowest, half);
    EXPECT_LE(highest, 80 - half);
    // One step of the sweep is 1.36 columns.
    EXPECT_LT(lowest, half + 1.4f);
    // The two inner limits matter as much as the outer ones: a crate that stood still in the
    // middle would pass the outer ones.
    EXPECT_GT(highest, 80 - half - 1.4f);
}

// A modifier, or none, and the number of steps between two turns of the first crate under it.
struct CrossingCase {
    const char* name;
    int kind;  // a ModifierKind, or -1 for none
    int steps;
    friend std::ostream& operator<<(std::ostream& os, const CrossingCase& c) {
        return os << c.name;
    }
};

class CrossingTest : public GameRulesTest, public testing::WithParamInterface<CrossingCase> {};

// Between two turns at the ends of the row the crate crosses it once.
TEST_P(CrossingTest, FirstCrateCrossesTheRowInItsNumberOfSteps) {
    if (GetParam().kind >= 0) {
        // Set before the sweep so that every recorded step runs under it. A duration of 449
        // outlasts the 200 frames; a short one such as 150 would run out on the way and mix two
        // speeds.
        controller().setModifier(new Modifier(static_cast<ModifierKind>(GetParam().kind), 449));
    }
    const std::vector<float> columns = sweep(200);
    std::vector<size_t> turns;
    // Index i is a turn when the movement into it and the movement out of it have different signs:
    // columns 70, 72, 71 give +2 and -1, so 72 is a turn. A pause at the end, as in 70, 72, 72,
    // 71, still counts once, as 0 is not above 0. Writing i + 1 on the left avoids a subtraction
    // from an unsigned size.
    for (size_t i = 1; i + 1 < columns.size(); i++) {
        const float before = columns[i] - columns[i - 1];
        const float after = columns[i + 1] - columns[i];
        if ((before > 0) != (after > 0)) {
            turns.push_back(i);
        }
    }
    // Three turns bound two crossings, one in each direction. With fewer than two the loop below
    // would compare nothing and pass.
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 1; i < turns.size(); i++) {
        EXPECT_EQ(turns[i] - turns[i - 1], static_cast<size_t>(GetParam().steps));
    }
}

// The way is the same length in each case, so 40 steps instead of 50 means Speedy is 50 / 40 =
// 1.25 times as fast. Windowed must leave the pace alone.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, CrossingTest,
    testing::Values(CrossingCase{"none", -1, 50},
                    CrossingCase{"speedy", static_cast<int>(ModifierKind::Speedy), 40},
                    CrossingCase{"windowed", static_cast<int>(ModifierKind::Windowed), 50}),
    [](const testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

// One key event and the state the swinging crate must have after the next frame.
struct KeyCase {
    const char* name;
    Key key;
    tw::KeyAction action;
    CrateState state;
    friend std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }
};

class DropKeyTest : public GameRulesTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DropKeyTest, OnlyAPressOfSpaceDropsTheSwingingCrate) {
    Crate* crate = swingingCrate();
    if (GetParam().action == tw::KeyAction::PRESSED) {
        game.press(GetParam().key);
    } else {
        game.release(GetParam().key);
    }
    game.frame();
    EXPECT_EQ(crate->getState(), GetParam().state);
}

// The first three cases each get either the key or the action wrong and leave the crate swinging;
// the last has both right.
INSTANTIATE_TEST_SUITE_P(
    Keys, DropKeyTest,
    testing::Values(
        KeyCase{"space_released", Key::SPACE, tw::KeyAction::RELEASED, CrateState::Swinging},
        KeyCase{"c_pressed", Key::C, tw::KeyAction::PRESSED, CrateState::Swinging},
        KeyCase{"enter_pressed", Key::ENTER, tw::KeyAction::PRESSED, CrateState::Swinging},
        KeyCase{"space_pressed", Key::SPACE, tw::KeyAction::PRESSED, CrateState::Dropping}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The crate stays where the frame's step put it and falls from the next step on, faster
// every step; presses while it falls or once it has stacked change nothing.
TEST_F(GameRulesTest, CrateFallsFromTheStepAfterThePressAndIgnoresLaterPresses) {
    Crate* crate = swingingCrate();
    game.press(Key::SPACE);
    game.frame();
    // Taken after the press has been handled but before the first falling step, so it is the point
    // the fall is measured from.
    const tw::Vector dropped = crate->getPosition();
    EXPECT_EQ(dropped.y, SWING_ROW);
    EXPECT_EQ(crate->getState(), CrateState::Dropping);
    game.release(Key::SPACE);
    game.frame();
    // The speed grows by 0.1 a step and is added to the row: 6 + 0.1 = 6.1 after the first step,
    // then 6.1 + 0.2 = 6.3 after the second. The press between the two must not disturb this.
    EXPECT_FLOAT_EQ(crate->getPosition().y, SWING_ROW + 0.1f);
    game.press(Key::SPACE);
    game.frame();
    EXPECT_FLOAT_EQ(crate->getPosition().y, SWING_ROW + 0.3f);
    EXPECT_FLOAT_EQ(crate->getVelocity().y, 0.2f);
    EXPECT_EQ(crate->getPosition().x, dropped.x);

    // Puts the falling crate over the tower, since it was dropped at whatever column the swing had
    // reached and might miss.
    crate->setPosition(tw::Vector(top().getPosition().x, crate->getPosition().y));
    ASSERT_TRUE(game.frameUntil([&] { return controller().getCrateCount() == 1; }, 100));
    Crate* next = swingingCrate();
    game.release(Key::SPACE);
    // One press meets both crates. That the new one drops proves the press arrived, so the old one
    // stayed Stacked because it ignored it.
    game.press(Key::SPACE);
    game.frame();
    EXPECT_EQ(crate->getState(), CrateState::Stacked);
    EXPECT_EQ(next->getState(), CrateState::Dropping);
}

// A distance between the middles of the base and the crate, and whether the crate must stack at
// it.
struct EdgeCase {
    const char* name;
    float offset;  // of the tower base's middle from the crate's
    bool stacks;
    friend std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.name; }
};

class EdgeTest : public GameRulesTest, public testing::WithParamInterface<EdgeCase> {};

// The crate is 11 columns wide and the base 21: their middles 16 apart, the boxes
// just touch.
TEST_P(EdgeTest, CrateTouchingTheTopAnywhereStacks) {
    // The base is moved and the crate always falls at column 20. Half of each width gives 5.5 +
    // 10.5 = 16 columns as the touching distance, so 16 stacks and 16.25 leaves a gap of a quarter
    // column.
    top().setPosition(tw::Vector(20 + GetParam().offset, top().getPosition().y));
    EXPECT_EQ(dropAt(20), GetParam().stacks);
    // A miss must end the game and a stack must not, so the two results are always opposite.
    EXPECT_EQ(game.hasEnded(), !GetParam().stacks);
}

INSTANTIATE_TEST_SUITE_P(Offsets, EdgeTest,
                         testing::Values(EdgeCase{"middle", 0, true},
                                         EdgeCase{"right_edge_touching", 16, true},
                                         EdgeCase{"left_edge_touching", -16, true},
                                         EdgeCase{"overlapping_half_a_column", 15.5f, true},
                                         EdgeCase{"right_quarter_column_apart", 16.25f, false},
                                         EdgeCase{"left_quarter_column_apart", -16.25f, false}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return info.param.name;
                         });

// Crates 11 columns wide touch when their middles are at most 11 apart. The second, 10 from the
// first, stacks and becomes the top; the third would touch the first crate and the base but is 20
// from the top, so it misses.
TEST_F(GameRulesTest, CrateBesideTheTopMissesThoughItTouchesOlderPiecesOfTheTower) {
    ASSERT_TRUE(dropAt(40));
    ASSERT_TRUE(dropAt(50));
    // Ten columns from the first crate and the base, twenty from the top.
    EXPECT_FALSE(dropAt(30));
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(controller().getCrateCount(), 2);
    EXPECT_EQ(game.count("GameEnd"), 1);
}

TEST_F(GameRulesTest, OnlyTheTopScrollingOutEndsTheGame) {
    ASSERT_TRUE(dropAt(40));
    ASSERT_TRUE(dropAt(40));
    // Runs frames until the given number of tower pieces and crates is left. It starts from four,
    // and as no crate is dropped meanwhile the number can only fall by pieces scrolling out.
    const auto out = [&](int left) {
        return game.frameUntil(
            [&] { return game.count("TowerBase") + game.count("Crate") == left; }, 1000);
    };
    // The base, two stacked crates and the swinging one.
    ASSERT_TRUE(out(3));
    EXPECT_FALSE(game.hasEnded()) << "the base left";
    ASSERT_TRUE(out(2));
    EXPECT_FALSE(game.hasEnded()) << "the first crate left";
    // Nothing was dropped while the tower scrolled, so the end that follows comes from the top
    // leaving and not from a missed crate.
    EXPECT_EQ(game.playingCrate()->getState(), CrateState::Swinging);
    ASSERT_TRUE(game.frameUntil([&] { return game.hasEnded(); }, 1000));
    EXPECT_EQ(game.count("GameEnd"), 1);
    // The count is of crates stacked, not of those still in the world: the first has already gone.
    EXPECT_EQ(controller().getCrateCount(), 2);
}

// The first modifier of each game comes with its tenth crate; the kinds never repeat
// one after the other, across games too, and the first of the run is never Windowed.
TEST_F(GameRulesTest, TenthCrateBringsAModifierOfAnotherKindThanTheLast) {
    std::vector<ModifierKind> kinds;
    for (int played = 0; played < 3; played++) {
        if (played > 0) {
            game.release(Key::SPACE);
            game.frame();
            game.release(Key::SPACE);
            game.frame();
            game.startGame();
        }
        for (int crates = 1; crates <= 10; crates++) {
            ASSERT_TRUE(game.stackCrate());
            // Comparing two truth values checks both sides: no modifier after crates 1 to 9, and
            // one after the tenth.
            EXPECT_EQ(controller().getModifier() != nullptr, crates == 10) << crates << " crates";
        }
        // The kind is copied while the modifier is in force, before the game is lost, for
        // comparison with the next game's.
        kinds.push_back(controller().getModifier()->getKind());
        game.loseGame();
    }
    EXPECT_NE(kinds[0], ModifierKind::Windowed);
    EXPECT_NE(kinds[1], kinds[0]);
    // Only neighbours are compared; the third kind may equal the first.
    EXPECT_NE(kinds[2], kinds[1]);
}

// The numbers follow from the steps left divided by 30 and rounded down. For 150 that is 5 at
// first, 149 / 30 = 4 after one step, and 0 from step 121, when 29 are left. For 449 it is 14,
// still 14 at 448, and 0 from step 420.
struct CountdownCase {
    const char* name;
    ModifierKind kind;
    int duration;
    int shown;  // at first
    int after_first_step;
    int zero_from;  // the first step after which it shows 0
    friend std::ostream& operator<<(std::ostream& os, const CountdownCase& c) {
        return os << c.name;
    }
};

class CountdownTest : public GameRulesTest, public testing::WithParamInterface<CountdownCase> {};

// In force through duration + 1 steps; the step after that takes it and its window away.
TEST_P(CountdownTest, ModifierCountsWholeSecondsDownAndLeavesWithItsWindow) {
    const CountdownCase& c = GetParam();
    auto* modifier = new Modifier(c.kind, c.duration);
    controller().setModifier(modifier);
    const int windows = c.kind == ModifierKind::Windowed ? 1 : 0;
    EXPECT_EQ(game.count("Window"), windows);
    EXPECT_EQ(modifier->getValue(), c.shown);
    for (int step = 1; step <= c.duration; step++) {
        game.frame();
        // Must be fatal: the lines below dereference the modifier, which the game itself removes
        // when its time is up.
        ASSERT_EQ(controller().getModifier(), modifier) << "step " << step;
        if (step == 1) {
            EXPECT_EQ(modifier->getValue(), c.after_first_step);
        }
        // Holds in both directions, so showing 0 too early fails just as showing 1 too late does.
        EXPECT_EQ(modifier->getValue() == 0, step >= c.zero_from) << "step " << step;
    }
    EXPECT_EQ(game.count("Window"), windows);
    // One frame past the loop: a modifier of 150 is still there after frame 150 and gone after
    // frame 151. The pointer must not be dereferenced from here on.
    game.frame();
    EXPECT_EQ(controller().getModifier(), nullptr);
    EXPECT_EQ(game.count("Modifier"), 0);
    EXPECT_EQ(game.count("Window"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, CountdownTest,
    testing::Values(CountdownCase{"shortest_windowed", ModifierKind::Windowed, 150, 5, 4, 121},
                    CountdownCase{"longest_speedy", ModifierKind::Speedy, 449, 14, 14, 420}),
    [](const testing::TestParamInfo<CountdownCase>& info) { return info.param.name; });

// The band reaches 24 columns to either side of the top, 49 in all: 40 gives 16 to 64. For a top
// at 10 it would begin at -14, so it is cut at the screen's edge and shows 0 to 34.
struct BandCase {
    const char* name;
    float top_column;
    int first_visible;
    int last_visible;
    friend std::ostream& operator<<(std::ostream& os, const BandCase& c) { return os << c.name; }
};

class WindowTest : public GameRulesTest, public testing::WithParamInterface<BandCase> {
protected:
    // The test compares pixels read back from the display, so the driver must have a real window.
    WindowTest() : GameRulesTest(tw_test::GameDriver::Screen::WINDOW) {}
};

// Under a screen full of '#' the window leaves a band around the top with a dot on either
// side, black elsewhere; the crate, the fast-scroll bar and the warning outside the band
// are hidden too. The points and cash displays on row 22 stand above the window.
TEST_P(WindowTest, WindowBlacksOutAllButABandAroundTheTop) {
    const BandCase& c = GetParam();
    top().setPosition(tw::Vector(c.top_column, top().getPosition().y));
    auto* filler = new tw_test::Probe("filler");
    // The lowest layer, so that the window and the game's own objects are drawn over the field of
    // '#'.
    filler->setAltitude(0);
    filler->on_draw = [] {
        tw::DisplayManager& display = tw::DisplayManager::getInstance();
        for (int row = 0; row < display.getRowCount(); row++) {
            for (int column = 0; column < display.getColumnCount(); column++) {
                display.drawCharacter(
                    tw::Vector(static_cast<float>(column), static_cast<float>(row)), '#',
                    tw::Color::WHITE);
            }
        }
    };
    // Made without a Modifier, so no countdown text appears in the rows compared below.
    new Window;
    game.frame();
    tw::WorldManager::getInstance().draw();
    const tw_test::ScreenReader reader(tw_test::TEST_FONT);
    const tw_test::Screen screen = reader.read(tw_test::captureDisplay());

    std::string expected(80, ' ');
    for (int column = c.first_visible; column <= c.last_visible; column++) {
        expected[column] = '#';
    }
    for (const int dot : {c.first_visible - 1, c.last_visible + 1}) {
        // With the band starting at column 0 the left dot would be at -1, off the screen and
        // outside the string, so that side has none.
        if (dot >= 0 && dot < 80) {
            expected[dot] = '.';
        }
    }
    // Overwrites the band with '#' so that a row holding game objects can still be compared with
    // the expected one: what stands inside the band is ignored, what shows outside it is not.
    const auto outside = [&](const std::string& row) {
        std::string masked = row;
        for (int column = c.first_visible; column <= c.last_visible; column++) {
            masked[column] = '#';
        }
        return masked;
    };
    for (int row = 0; row < 24; row++) {
        if (row == 22) {
            continue;
        }
        // Rows 4 to 7, 9, 19 and 21 hold the crate, the bar, the warning and the base.
        const bool free = row < 4 || row == 8 || (row >= 10 && row < 19) || row == 20 || row == 23;
        // Rows free of objects are compared as they are, so the band itself must show the field;
        // the others are compared outside the band only.
        EXPECT_EQ(free ? screen.text[row] : outside(screen.text[row]), expected) << "row " << row;
        for (const int dot : {c.first_visible - 1, c.last_visible + 1}) {
            if (dot >= 0 && dot < 80) {
                EXPECT_EQ(screen.colors[row][dot], 'w') << "row " << row;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tops, WindowTest, testing::Values(BandCase{"middle", 40, 16, 64}, BandCase{"left", 10, 0, 34}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

// The screen has 24 rows, so a top at row 19 has 24 - 19 = 5 rows left, one at 23 has 1, and one
// at 18.5 has 5.5, just too many.
struct DangerCase {
    const char* name;
    int crates;
    float top_row;
    bool shown;
    friend std::ostream& operator<<(std::ostream& os, const DangerCase& c) { return os << c.name; }
};

class WarningTest : public GameRulesTest, public testing::WithParamInterface<DangerCase> {
protected:
    // Frames with the top held at the row, as the warning's step sees it.
    void holdTopAt(float row, int frames) {
        for (int i = 0; i < frames; i++) {
            // Set again before each frame, because the tower scrolls once a crate has stacked and
            // would carry the top off the row under test.
            top().setPosition(tw::Vector(top().getPosition().x, row));
            game.frame();
        }
    }
};

TEST_P(WarningTest, WarningAnimatesOnlyWithTheTopInTheLastFiveRowsAndFiveCrates) {
    for (int i = 0; i < GetParam().crates; i++) {
        ASSERT_TRUE(game.stackCrate());
    }
    holdTopAt(GetParam().top_row, 3);
    // Looked up after the crates are stacked and the top is held, and only read from, so the test
    // cannot influence the warning.
    const auto* warning = game.find<Warning>("Warning");
    EXPECT_EQ(warning->isShown(), GetParam().shown);
    // Being shown and having a running animation must go together, so a visible but frozen warning
    // fails, and so does a hidden one that still runs.
    EXPECT_EQ(warning->getAnimation().getSlowdownCount() != tw::Animation::FROZEN,
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, WarningTest,
                         testing::Values(DangerCase{"five_rows_five_crates", 5, 19.0f, true},
                                         DangerCase{"one_row_five_crates", 5, 23.0f, true},
                                         DangerCase{"five_and_a_half_rows", 5, 18.5f, false},
                                         DangerCase{"five_rows_four_crates", 4, 19.0f, false},
                                         DangerCase{"one_row_four_crates", 4, 23.0f, false}),
                         [](const testing::TestParamInfo<DangerCase>& info) {
                             return info.param.name;
                         });

// Uses the fixture for holdTopAt() alone. A test declared with TEST_F has no parameter, so
// GetParam() must not be called here.
TEST_F(WarningTest, AnimatingWarningRestsOnFrameOneOnceTheTopRises) {
    for (int i = 0; i < 5; i++) {
        ASSERT_TRUE(game.stackCrate());
    }
    const auto* warning = game.find<Warning>("Warning");
    EXPECT_EQ(warning->getAnimation().getIndex(), 1);
    holdTopAt(19.0f, 6);
    ASSERT_TRUE(warning->isShown());
    // Without this the check for frame one at the end would prove nothing, as the animation might
    // never have left it.
    ASSERT_NE(warning->getAnimation().getIndex(), 1) << "the alarm has moved on";
    // A single frame with the top above the limit must hide the warning, put it back on frame one
    // and freeze it.
    holdTopAt(18.5f, 1);
    EXPECT_FALSE(warning->isShown());
    EXPECT_EQ(warning->getAnimation().getIndex(), 1);
    EXPECT_EQ(warning->getAnimation().getSlowdownCount(), tw::Animation::FROZEN);
}

TEST_F(GameRulesTest, NoPlanetBeforeTwentyCrates) {
    game.frames(2500);
    const std::vector<tw::Object*> scenery = tw_test::objectsOf("BackgroundObject");
    // An empty list would pass the loop below unchecked, so enough scenery must have appeared
    // first.
    EXPECT_GT(scenery.size(), 30u);
    for (const tw::Object* object : scenery) {
        EXPECT_EQ(static_cast<const BackgroundObject*>(object)->getKind(),
                  static_cast<int>(BackgroundKind::Star));
    }
}

// The step counts fit a shake that ends once its magnitude is under about 0.05. For a stack, 0.3 *
// 0.8^8 = 0.0503 is left on the ninth step and 0.0403 would be on the tenth; for a lost game,
// 0.9^28 = 0.0523 on step 29 and 0.0471 after it.
struct ShakeCase {
    const char* name;
    bool lose;  // else stack a crate
    ShakeAxis axis;
    float magnitude;
    float decay;
    int steps;
    friend std::ostream& operator<<(std::ostream& os, const ShakeCase& c) { return os << c.name; }
};

class ShakeTest : public GameRulesTest, public testing::WithParamInterface<ShakeCase> {
protected:
    // Frames while the view is off the origin, each offset along the axis and within
    // the shrinking magnitude; then one more, which must bring it back.
    int shakenFrames(ShakeAxis axis, float magnitude, float decay) {
        int shaken = 0;
        for (;; shaken++) {
            game.frame();
            const tw::Vector corner = tw::WorldManager::getInstance().getView().getCorner();
            // The frame that finds the view back at the origin is not counted. The limit stops a
            // shake that never ends; the 101 returned then matches no expected count.
            if (corner == tw::Vector(0, 0) || shaken > 100) {
                return shaken;
            }
            const float along = axis == ShakeAxis::Horizontal ? corner.x : corner.y;
            const float across = axis == ShakeAxis::Horizontal ? corner.y : corner.x;
            EXPECT_EQ(across, 0.0f);
            EXPECT_LE(std::fabs(along), magnitude + 1e-6f) << "step " << shaken + 1;
            // Shrunk after the check, so the first frame may use the full magnitude and the second
            // that times the decay: 0.3, then 0.24 for a stack.
            magnitude *= decay;
        }
    }
};

TEST_P(ShakeTest, ViewShakesAlongItsAxisForItsStepsThenRestsAtTheOrigin) {
    const ShakeCase& c = GetParam();
    if (c.lose) {
        game.loseGame();
    } else {
        ASSERT_TRUE(game.stackCrate());
    }
    // Read before another frame runs, while the magnitude is still the full starting value; exact
    // equality would fail after one decay.
    EXPECT_EQ(game.controller()->getShaker()->getMagnitude(), c.magnitude);
    EXPECT_EQ(shakenFrames(c.axis, c.magnitude, c.decay), c.steps);
    // Five more frames make sure the view stays at rest and did not merely pass through the
    // origin.
    game.frames(5);
    EXPECT_EQ(tw::WorldManager::getInstance().getView().getCorner(), tw::Vector(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeTest,
    testing::Values(ShakeCase{"stack", false, ShakeAxis::Vertical, 0.3f, 0.8f, 9},
                    ShakeCase{"end", true, ShakeAxis::Horizontal, 1.0f, 0.9f, 29}),
    [](const testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

// The second crate falls onto a first one lifted right under its row, so it stacks
// while the first jolt still runs.
TEST_F(ShakeTest, StackDuringAJoltStartsItAgain) {
    ASSERT_TRUE(game.stackCrate());
    const ShakeController& shaker = *controller().getShaker();
    Crate* crate = swingingCrate();
    // Four rows below the swinging crate and in its column, so the fall takes a few frames instead
    // of outlasting the first jolt.
    top().setPosition(tw::Vector(crate->getPosition().x, SWING_ROW + 4));
    game.press(Key::SPACE);
    float jolt = 0.0f;
    ASSERT_TRUE(game.frameUntil(
        [&] {
            if (controller().getCrateCount() == 2) {
                return true;
            }
            // Sampled until the second crate stacks, so it ends up holding the first jolt's
            // magnitude just before the restart.
            jolt = shaker.getMagnitude();
            return false;
        },
        5));
    EXPECT_GT(jolt, 0.05f) << "the first jolt still ran";
    EXPECT_LT(jolt, 0.3f);
    // The new jolt replaces what was left of the old one and does not add to it; the full nine
    // steps below confirm that it starts over.
    EXPECT_EQ(shaker.getMagnitude(), 0.3f);
    EXPECT_EQ(shakenFrames(ShakeAxis::Vertical, 0.3f, 0.8f), 9);
}

}  // namespace

// A game built on the engine may fill the world before the controller is first made:
// then the shake controller finds no room, and the controller still uses it, alive.
TEST(FullWorldGameTest, TheControllerStillUsesAShakeControllerThatFoundNoRoom) {
    // A plain test, since the fixture's SetUp would start a game and make the controller before
    // the world could be filled.
    tw_test::GameDriver game;
    ASSERT_TRUE(game.isReady());
    tw::WorldManager& world = tw::WorldManager::getInstance();
    // Stops one short of the capacity, which leaves a single free place when the controller is
    // made below.
    while (world.getObjects().getCount() < tw::OBJECT_LIST_CAPACITY - 1) {
        (new tw::Object)->setSolidness(tw::Solidness::GHOST);
    }
    // Capturing starts before the controller is first made, so that the message about the full
    // world is among the text caught.
    testing::internal::CaptureStdout();
    GameController& controller = GameController::getInstance();
    controller.startGame();
    game.frame();
    // Called directly, so the shake does not depend on a crate being dropped and landing in a
    // world without room.
    controller.nextCrate();
    game.frame();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("the world is full"), std::string::npos) << said;
    // A magnitude above 0 after a further frame shows that the shake controller could still be
    // reached and took the shake.
    EXPECT_GT(controller.getShaker()->getMagnitude(), 0.0f);
}
