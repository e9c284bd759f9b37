/*
 * Whole game frames are run without a display, and the tests ask the InputManager which keys are
 * down. SetUp starts the game and then makes a script the input source; a test queues key events
 * there, and runFrame() delivers them. Most checks come after a frame, while a probe object looks
 * at the state from inside one. The managers are singletons, so TearDown shuts the game down
 * before it leaves headless mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoEvent.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "Event.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Probe.h"
#include "ScriptInputSource.h"

namespace {

using tw::InputManager;
using tw::Key;
using tw::KeyAction;

// One key event queued before a frame.
struct Input {
    int frame;
    Key key;
    KeyAction action;
};

struct KeyStateCase {
    const char* name;
    // Several inputs may share a frame; they are queued in the order of this list.
    std::vector<Input> inputs;
    // Whether LEFT_ARROW is down after each frame, from frame 0 on.
    std::vector<bool> down_after;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// bytes.
void PrintTo(const KeyStateCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyStateTest : public testing::TestWithParam<KeyStateCase> {
protected:
    void SetUp() override {
        tw::DisplayManager::getInstance().setHeadless(true);
        // If the start fails, GoogleTest skips the test body but still calls TearDown.
        ASSERT_EQ(tw::GameManager::getInstance().startUp(), 0);
        input.setSource(&script);
    }
    void TearDown() override {
        tw::GameManager::getInstance().shutDown();
        tw::DisplayManager::getInstance().setHeadless(false);
    }

    void queue(const std::vector<Input>& inputs, int frame) {
        for (const Input& in : inputs) {
            if (in.frame == frame) {
                script.queueKey(in.key, in.action);
            }
        }
    }

    InputManager& input = InputManager::getInstance();
    // The input manager is given this object's address, so it is a member: it lives until after
    // TearDown has shut the game down.
    tw::ScriptInputSource script;
};

TEST_P(KeyStateTest, FollowsThePressesAndReleasesDelivered) {
    const KeyStateCase& c = GetParam();
    std::vector<bool> down;
    // The length of down_after sets how many frames run, so an input for a later frame would never
    // be queued.
    for (size_t frame = 0; frame < c.down_after.size(); frame++) {
        queue(c.inputs, static_cast<int>(frame));
        tw::GameManager::getInstance().runFrame();
        down.push_back(input.isKeyDown(Key::LEFT_ARROW));
    }
    EXPECT_EQ(down, c.down_after);
}

constexpr KeyAction PRESSED = KeyAction::PRESSED;
constexpr KeyAction RELEASED = KeyAction::RELEASED;

// A key keeps its state between events: pressed before frame 1 and released before frame 4, it is
// down after frames 1, 2 and 3. Within one frame the last event decides, so a press and release in
// frame 1 leaves the key up, while a release and new press in frame 2 leaves it down.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyStateTest,
    testing::Values(KeyStateCase{"Nothing", {}, {false, false}},
                    KeyStateCase{"HeldThenReleased",
                                 {{1, Key::LEFT_ARROW, PRESSED}, {4, Key::LEFT_ARROW, RELEASED}},
                                 {false, true, true, true, false, false}},
                    KeyStateCase{"RepeatedPressesStayDown",
                                 {{0, Key::LEFT_ARROW, PRESSED},
                                  {1, Key::LEFT_ARROW, PRESSED},
                                  {2, Key::LEFT_ARROW, PRESSED},
                                  {3, Key::LEFT_ARROW, RELEASED}},
                                 {true, true, true, false}},
                    KeyStateCase{"PressAndReleaseInOneFrame",
                                 {{1, Key::LEFT_ARROW, PRESSED}, {1, Key::LEFT_ARROW, RELEASED}},
                                 {false, false, false}},
                    KeyStateCase{"ReleaseAndPressAgainInOneFrame",
                                 {{0, Key::LEFT_ARROW, PRESSED},
                                  {2, Key::LEFT_ARROW, RELEASED},
                                  {2, Key::LEFT_ARROW, PRESSED}},
                                 {true, true, true}},
                    KeyStateCase{
                        "ReleaseWithoutPress", {{0, Key::LEFT_ARROW, RELEASED}}, {false, false}},
                    KeyStateCase{"OtherKeysLeaveItAlone",
                                 {{0, Key::LEFT_ARROW, PRESSED},
                                  {1, Key::RIGHT_ARROW, PRESSED},
                                  {2, Key::RIGHT_ARROW, RELEASED},
                                  {2, Key::NO_KEY, RELEASED}},
                                 {true, true, true}}),
    [](const testing::TestParamInfo<KeyStateCase>& info) { return std::string(info.param.name); });

TEST_F(KeyStateTest, AKeyboardEventSeesItsOwnKeyAlreadyChanged) {
    std::vector<std::string> seen;
    auto* probe = new tw_test::Probe;
    probe->on_event = [&](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
            // The cast relies on the type check just above it.
            const auto* key = static_cast<const tw::EventKeyboard*>(event);
            seen.push_back(input.isKeyDown(key->getKey()) ? "down" : "up");
        } else if (event->getType() == tw::EVENT_TYPE_STEP) {
            seen.push_back(input.isKeyDown(Key::A) ? "step down" : "step up");
        }
    };
    script.queueKey(Key::A, PRESSED);
    tw::GameManager::getInstance().runFrame();
    script.queueKey(Key::A, RELEASED);
    tw::GameManager::getInstance().runFrame();
    tw::GameManager::getInstance().runFrame();
    // Each frame sends its step before its key events. Frame 1 gives "step up" and then "down",
    // frame 2 "step down" and then "up", and frame 3, with no key event, just "step up".
    EXPECT_EQ(seen, (std::vector<std::string>{"step up", "down", "step down", "up", "step up"}));
}

// Keys held in one source are never released by the next, nor by a new run.
TEST_F(KeyStateTest, ANewSourceOrRunStartsWithEveryKeyUp) {
    script.queueKey(Key::A, PRESSED);
    tw::GameManager::getInstance().runFrame();
    // Without this check the test could pass with a key that had never gone down.
    ASSERT_TRUE(input.isKeyDown(Key::A));
    tw::ScriptInputSource other;
    // The keys are cleared by the call itself, as no frame runs before the next check.
    input.setSource(&other);
    EXPECT_FALSE(input.isKeyDown(Key::A));

    other.queueKey(Key::B, PRESSED);
    tw::GameManager::getInstance().runFrame();
    ASSERT_TRUE(input.isKeyDown(Key::B));
    tw::GameManager::getInstance().shutDown();
    // The game is started again also for TearDown, which expects a running one to shut down.
    ASSERT_EQ(tw::GameManager::getInstance().startUp(), 0);
    EXPECT_FALSE(input.isKeyDown(Key::B));
}

TEST_F(KeyStateTest, KeysOutsideTheEnginesAreNeverDown) {
    // One value is the count of keys, and another is negative. Each is really queued and run
    // through a frame, so delivery has to cope with it as well as the query.
    for (const Key key : {Key::NO_KEY, static_cast<Key>(tw::KEY_COUNT), static_cast<Key>(-7)}) {
        script.queueKey(key, PRESSED);
        tw::GameManager::getInstance().runFrame();
        EXPECT_FALSE(input.isKeyDown(key)) << static_cast<int>(key);
    }
}

// The player's own keys go up when the window loses the focus; a script's (or a demo's)
// stay as it has them.
TEST_F(KeyStateTest, LosingTheFocusReleasesOnlyThePlayersKeys) {
    script.queueKey(Key::A, PRESSED);
    tw::GameManager::getInstance().runFrame();
    // The script is still the source here, so A must stay down.
    input.loseFocus();
    EXPECT_TRUE(input.isKeyDown(Key::A));

    // With no source set, input counts as the player's own and comes in through queueInput().
    input.setSource(nullptr);
    tw::DemoEvent press;
    press.key = Key::B;
    press.key_action = PRESSED;
    input.queueInput(press);
    tw::GameManager::getInstance().runFrame();
    ASSERT_TRUE(input.isKeyDown(Key::B));
    input.loseFocus();
    // The release shows at once, with no frame in between.
    EXPECT_FALSE(input.isKeyDown(Key::B));
}

}  // namespace
