/*
 * Plays whole games through a GameDriver, frame by frame, from the start screen through play and
 * the end screen to the prize, and checks score, speed, warning, scenery and leftovers on the way.
 * WholeGameTest gives each test a driver of its own; WatchedGame wraps it for the long scripted
 * game and compares each running frame with values read just before it. Releasing Space leads from
 * the end screen to the prize and from there back to the start screen, so prizeAfterTheEnd() must
 * follow an ended game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttractMode.h"
#include "BackgroundObject.h"
#include "DisplayManager.h"
#include "GameController.h"
#include "GameDriver.h"
#include "GameEnd.h"
#include "Modifier.h"
#include "Points.h"
#include "PrizeScreen.h"
#include "Retries.h"
#include "Warning.h"

namespace {

using tw::Key;

// The scroll is fast while the top is at this row or higher up; y grows downwards, so higher means
// a smaller y.
constexpr int FAST_ROW = 12;
// The frame count runs through the whole game, so building the tower and waiting for the loss
// share these 8000 frames. A game that never gets there fails instead of hanging.
constexpr int FRAME_LIMIT = 8000;

class WholeGameTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a game that did not start.
    void SetUp() override { ASSERT_TRUE(game.isReady()); }

    // Releases Space on the end screen and gives the prize it led to.
    std::string prizeAfterTheEnd() {
        // These are EXPECTs because a fatal assertion returns without a value, which a function
        // giving a string cannot do. A missing prize screen yields an empty name, so the caller's
        // comparison fails too.
        EXPECT_EQ(game.count("GameEnd"), 1);
        game.release(Key::SPACE);
        game.frame();
        EXPECT_EQ(game.count("PrizeScreen"), 1);
        const auto* prize = game.find<PrizeScreen>("PrizeScreen");
        return prize != nullptr ? tw_test::spriteOf(prize) : "";
    }

    tw_test::GameDriver game;
};

TEST_F(WholeGameTest, GameLostAtOnceScoresNothingAndWinsNothing) {
    game.startGame();
    game.loseGame();
    ASSERT_TRUE(game.hasEnded());
    EXPECT_EQ(game.controller()->getCrateCount(), 0);
    EXPECT_EQ(game.find<Points>("Points")->getValue(), 0);
    EXPECT_EQ(game.find<GameEnd>("GameEnd")->getFinalPoints(), 0);
    EXPECT_EQ(prizeAfterTheEnd(), "prize-nothing");
}

struct PrizeCase {
    int points;
    const char* prize;
    friend std::ostream& operator<<(std::ostream& os, const PrizeCase& c) {
        return os << c.points << " points";
    }
};

class PrizeTableTest : public WholeGameTest, public testing::WithParamInterface<PrizeCase> {};

// No game is played for these: the screen is handed the points directly, so each bound is tested
// by itself.
TEST_P(PrizeTableTest, FinalPointsPickThePrizeByItsBand) {
    const auto* prize = new PrizeScreen(GetParam().points);
    EXPECT_EQ(tw_test::spriteOf(prize), GetParam().prize);
}

// The bands are tested where they meet: 49 is still toilet paper and 50 is already eggs. The
// lowest band shows only its upper end and the highest only its lower one, 350.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PrizeTableTest,
    testing::Values(PrizeCase{9, "prize-nothing"}, PrizeCase{10, "prize-toilet-paper"},
                    PrizeCase{49, "prize-toilet-paper"}, PrizeCase{50, "prize-eggs"},
                    PrizeCase{99, "prize-eggs"}, PrizeCase{100, "prize-socks"},
                    PrizeCase{149, "prize-socks"}, PrizeCase{150, "prize-otter"},
                    PrizeCase{249, "prize-otter"}, PrizeCase{250, "prize-crown"},
                    PrizeCase{299, "prize-crown"}, PrizeCase{300, "prize-liberty"},
                    PrizeCase{349, "prize-liberty"}, PrizeCase{350, "prize-cool"}),
    [](const testing::TestParamInfo<PrizeCase>& info) {
        return std::to_string(info.param.points) + "_points";
    });

// One long game under watch: every frame is checked against the rules that frame
// must follow, and what the game met on the way is kept.
class WatchedGame {
public:
    // The crate count is the one from before the step for scenery, and the one after it for a
    // modifier.
    struct Sighting {
        std::string what;
        int crates;
        int frame;
    };

    explicit WatchedGame(tw_test::GameDriver& game) : game(game) {}

    // What the rules depend on is read before the frame runs, because the frame changes it; the
    // checks then hold the new state against these old values. The top is asked for only while the
    // game runs.
    void frame() {
        const GameController& controller = *game.controller();
        const bool running = !controller.isGameEnded();
        const float top_y = running ? controller.getTop()->getPosition().y : 0.0f;
        const float speed = controller.getScrollSpeed();
        const bool fast = controller.isFastScroll();
        const int crates = controller.getCrateCount();
        game.frame();
        // A frame that starts or finishes with the game over is left unchecked, since the rules
        // are those of a running game.
        if (!running || controller.isGameEnded()) {
            return;
        }
        checkScroll(top_y, speed, fast, crates);
        const int rows = tw::DisplayManager::getInstance().getRowCount();
        // The warning follows the crate count and the top's place from before the frame. On 24
        // rows, a top at y 19 leaves exactly 5 and counts as danger; one at 18.9 does not.
        const bool danger = crates >= 5 && static_cast<float>(rows) - top_y <= 5.0f;
        EXPECT_EQ(game.find<Warning>("Warning")->isShown(), danger)
            << "frame " << game.frameCount();
        if (danger && warning_frame < 0) {
            warning_frame = game.frameCount();
        }
        EXPECT_EQ(game.find<Points>("Points")->getValue(), 10 * controller.getCrateCount());
        noteNewcomers(crates);
    }

    // Presses Space over the top and frames until the crate has stacked or the game ended.
    void drop() {
        // The count from before the press tells when the crate has landed. The key is down for one
        // frame, and the wait is bounded at 200 more, so a crate that never stacks cannot hang the
        // test.
        const int stacked = game.controller()->getCrateCount();
        game.press(Key::SPACE);
        frame();
        game.release(Key::SPACE);
        for (int i = 0;
             i < 200 && game.controller()->getCrateCount() == stacked && !game.hasEnded(); i++) {
            frame();
        }
    }

    std::vector<Sighting> modifiers;
    std::vector<Sighting> scenery;
    std::vector<float> first_speeds;
    // Stays -1 until the first warning; the scripted player holds its drops back on that value.
    int warning_frame = -1;
    int fast_on = 0;
    int fast_off = 0;

private:
    // The order matters: first the switch between slow and fast, then the gain for a stacked
    // crate. From 0.06, going fast gives 0.24, and a crate in the same frame makes it 0.241.
    void checkScroll(float top_y, float speed, bool fast, int crates) {
        const GameController& controller = *game.controller();
        EXPECT_EQ(controller.isFastScroll(), top_y <= FAST_ROW) << "frame " << game.frameCount();
        float expected = speed;
        if (controller.isFastScroll() && !fast) {
            expected = speed * 4;
            fast_on++;
        } else if (!controller.isFastScroll() && fast) {
            // A quarter undoes the factor of four without rounding, as both are powers of two.
            expected = speed * 0.25f;
            fast_off++;
        }
        if (controller.getCrateCount() > crates) {
            // The first crate starts the scroll at 0.05 and later ones add 0.001, so the second
            // gives 0.051. The sum is made in double and rounded once to float; the comparison
            // below is exact, so adding a float constant could miss by a last digit.
            expected = expected == 0.0f ? 0.05f : static_cast<float>(expected + 0.001);
            // Taken from the controller and not from the expected value, so that the test can hold
            // them against fixed numbers.
            if (first_speeds.size() < 2) {
                first_speeds.push_back(controller.getScrollSpeed());
            }
        }
        EXPECT_EQ(controller.getScrollSpeed(), expected) << "frame " << game.frameCount();
    }

    // New scenery and modifiers; the scenery of a step was made with the count before it.
    void noteNewcomers(int crates) {
        for (tw::Object* object : tw_test::objectsOf("BackgroundObject")) {
            // An object is new when its id is above the last one noted, which needs the list to
            // come in rising order of id. Starting from -1 lets id 0 through.
            if (object->getId() > last_scenery) {
                last_scenery = object->getId();
                const bool planet = static_cast<BackgroundObject*>(object)->getKind() ==
                                    static_cast<int>(BackgroundKind::Planet);
                scenery.push_back({planet ? "planet" : "star", crates, game.frameCount()});
            }
        }
        const Modifier* modifier = game.controller()->getModifier();
        // The controller gives one modifier at a time, so a changed id is enough to tell a new
        // one.
        if (modifier != nullptr && modifier->getId() != last_modifier) {
            last_modifier = modifier->getId();
            modifiers.push_back(
                {modifier->getLabel(), game.controller()->getCrateCount(), game.frameCount()});
        }
    }

    tw_test::GameDriver& game;
    int last_scenery = -1;
    int last_modifier = -1;
};

bool met(const std::vector<WatchedGame::Sighting>& sightings, const std::string& what) {
    for (const WatchedGame::Sighting& sighting : sightings) {
        if (sighting.what == what) {
            return true;
        }
    }
    return false;
}

// The player drops each crate over the top, but waits for the first star before the
// first drop and, from five crates on, once for the top to sink into the warning rows.
// It plays on until it has met every modifier and a planet, then lets the top scroll out.
// The game draws the same numbers every run: letting the thirteenth crate pass over the
// top three times before dropping it brings the third kind of modifier in by crate 45
// instead of 128.
TEST_F(WholeGameTest, ScriptedPlayerMeetsEveryPieceOnTheWayToTheTopPrize) {
    game.startGame();
    WatchedGame watched(game);
    const GameController& controller = *game.controller();
    EXPECT_EQ(controller.getScrollSpeed(), 0.0f);
    // At ten points a crate, 35 crates make 350, the least that wins the top prize.
    const auto done = [&] {
        return controller.getCrateCount() >= 35 && watched.warning_frame >= 0 &&
               met(watched.modifiers, "SPEEDY:") && met(watched.modifiers, "SWING:") &&
               met(watched.modifiers, "WINDOW:") && met(watched.scenery, "planet");
    };
    int passes_let_by = 0;
    while (!done() && game.frameCount() < FRAME_LIMIT) {
        const bool over = game.overTop();
        bool hold = (controller.getCrateCount() == 0 && watched.scenery.empty()) ||
                    (controller.getCrateCount() >= 5 && watched.warning_frame < 0);
        // Each turn of the loop that finds the crate over the top with twelve stacked uses up one
        // of the three.
        if (over && controller.getCrateCount() == 12 && passes_let_by < 3) {
            passes_let_by++;
            hold = true;
        }
        // Holding back only puts off the drop: the frame still runs and is still checked.
        if (!hold && over) {
            watched.drop();
        } else {
            watched.frame();
        }
        ASSERT_FALSE(game.hasEnded()) << "lost with " << controller.getCrateCount() << " crates";
    }
    // The loop also stops at the frame limit; this tells the two endings apart.
    ASSERT_TRUE(done());
    const int crates = controller.getCrateCount();

    ASSERT_EQ(watched.first_speeds.size(), 2u);
    EXPECT_EQ(watched.first_speeds[0], 0.05f);
    EXPECT_FLOAT_EQ(watched.first_speeds[1], 0.051f);
    EXPECT_GT(watched.fast_on, 0);
    EXPECT_GT(watched.fast_off, 0);

    ASSERT_FALSE(watched.scenery.empty());
    EXPECT_EQ(watched.scenery.front().what, "star");
    EXPECT_EQ(watched.scenery.front().crates, 0);
    for (const WatchedGame::Sighting& sighting : watched.scenery) {
        if (sighting.what == "planet") {
            EXPECT_GE(sighting.crates, 20) << "frame " << sighting.frame;
        }
    }

    ASSERT_FALSE(watched.modifiers.empty());
    EXPECT_EQ(watched.modifiers.front().crates, 10);
    EXPECT_NE(watched.modifiers.front().what, "WINDOW:");
    // Starting at 1 gives each modifier a predecessor: the same kind must not come twice running.
    for (size_t i = 1; i < watched.modifiers.size(); i++) {
        EXPECT_NE(watched.modifiers[i].what, watched.modifiers[i - 1].what);
    }

    // Left alone, the top scrolls out at the bottom.
    while (!game.hasEnded() && game.frameCount() < FRAME_LIMIT) {
        watched.frame();
    }
    ASSERT_TRUE(game.hasEnded());
    EXPECT_EQ(controller.getCrateCount(), crates);
    EXPECT_EQ(game.find<GameEnd>("GameEnd")->getFinalPoints(), 10 * crates);
    EXPECT_EQ(prizeAfterTheEnd(), "prize-cool");
}

const char* const GAME_PIECES[] = {"Crate",   "TowerBase",     "Points", "Modifier",
                                   "Warning", "FastScrollBar", "Window", "BackgroundObject"};

// Three games, the first long enough for a modifier and scenery to be up at its end.
TEST_F(WholeGameTest, EachGameCostsADollarAndLeavesNothingBehindItsEndScreen) {
    // Ten crates are enough for the first modifier; one or none are not.
    const int stacks[] = {10, 1, 0};
    int played = 0;
    for (const int wanted : stacks) {
        game.startGame();
        played++;
        EXPECT_EQ(game.retries()->getValue(), played);
        for (int i = 0; i < wanted; i++) {
            ASSERT_TRUE(game.stackCrate());
        }
        game.loseGame();
        ASSERT_TRUE(game.hasEnded());
        EXPECT_EQ(game.count("Points"), 1);
        EXPECT_EQ(game.count("Modifier"), wanted >= 10 ? 1 : 0);

        (void)prizeAfterTheEnd();
        for (const char* piece : GAME_PIECES) {
            EXPECT_EQ(game.count(piece), 0) << piece << " after game " << played;
        }
        // The controller, the shake and the retries outlast a game, so they must survive the
        // cleanup that takes the pieces.
        EXPECT_NE(game.controller(), nullptr);
        EXPECT_EQ(game.count("ShakeController"), 1);
        EXPECT_EQ(game.count("Retries"), 1);
        // This release leaves the prize screen. The retries rise when a game starts and not on the
        // way back, so the value stays the same here.
        game.release(Key::SPACE);
        game.frame();
        ASSERT_EQ(game.count("GameStart"), 1);
        EXPECT_EQ(game.retries()->getValue(), played);
    }
}

// The attract show's game, after one of the player's: its pieces go when a key ends it,
// and the controller that stays points at none of them.
TEST_F(WholeGameTest, AShowEndedByAKeyLeavesTheControllerNoneOfItsPieces) {
    game.startGame();
    game.loseGame();
    (void)prizeAfterTheEnd();
    game.release(Key::SPACE);
    game.frame();
    ASSERT_EQ(game.count("GameStart"), 1);
    new AttractMode({std::string(TW_SOURCE_DIR) + "/demos/prize-cool.demo"});
    // The show has to begin by itself on the idle start screen; ten frames are allowed on top of
    // the idle time.
    ASSERT_TRUE(
        game.frameUntil([] { return AttractMode::isShowing(); }, AttractMode::IDLE_STEPS + 10));
    GameController* controller = game.controller();
    // Waits until both pointers are set: otherwise finding them null at the end would prove
    // nothing.
    ASSERT_TRUE(game.frameUntil(
        [&] { return controller->getModifier() != nullptr && controller->getPoints() != nullptr; },
        FRAME_LIMIT));
    game.tap(Key::C);
    ASSERT_TRUE(game.frameUntil([] { return !AttractMode::isShowing(); }, 10));
    game.frame();
    // It must be the same controller, or the null pointers below could belong to a new one that
    // never had any pieces.
    ASSERT_EQ(game.controller(), controller);
    EXPECT_EQ(controller->getTop(), nullptr);
    EXPECT_EQ(controller->getPoints(), nullptr);
    EXPECT_EQ(controller->getModifier(), nullptr);
    EXPECT_EQ(game.count("Points"), 0);
    EXPECT_EQ(game.count("Modifier"), 0);
}

}  // namespace
