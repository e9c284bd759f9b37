/*
 * Settings text is parsed into the global Settings::current(), and the tests check what follows
 * from it in two places. A key pressed in a scripted source goes through KeyBindings, and the
 * events that come out are compared with those the game expects. Screen rows that name keys go
 * through withBoundKeys() and must come back reworded at the same width. Both fixtures put the
 * default settings back after a test, because the object outlives it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Constants.h"
#include "KeyBindings.h"
#include "LogManager.h"
#include "Mixer.h"
#include "Screen.h"
#include "ScriptInputSource.h"
#include "Settings.h"
#include "TestSupport.h"

namespace {

using tw::Key;

struct BindingCase {
    const char* name;
    const char* settings;
    Key pressed;
    Key delivered;  // NO_KEY: it does nothing
    // GoogleTest prints a parameter through this operator, so a failure shows the case's name.
    friend std::ostream& operator<<(std::ostream& os, const BindingCase& c) { return os << c.name; }
};

// In the swapped pair, "drop = c" and "credits = space" make C arrive as SPACE and SPACE arrive as
// C: the translation is one step and is not applied to its own result. In the last row both
// actions ask for X, and SPACE still drops as if nothing had been bound.
const BindingCase BINDINGS[] = {
    {"default_drop", "", Key::SPACE, Key::SPACE},
    {"bound_drop_key_drops", "drop = x", Key::X, Key::SPACE},
    {"old_drop_key_does_nothing", "drop = x", Key::SPACE, Key::NO_KEY},
    {"other_keys_pass", "drop = x", Key::A, Key::A},
    {"swapped_drop", "drop = c\ncredits = space", Key::C, Key::SPACE},
    {"swapped_credits", "drop = c\ncredits = space", Key::SPACE, Key::C},
    {"quit_on_q", "quit = q", Key::Q, Key::ESCAPE},
    {"escape_unbound", "quit = q", Key::ESCAPE, Key::NO_KEY},
    {"pause_on_enter", "pause = enter", Key::ENTER, Key::P},
    {"settings_on_s", "settings-key = s", Key::S, Key::O},
    {"two_on_one_key_keep_the_defaults", "drop = x\npause = x", Key::SPACE, Key::SPACE},
};

class KeyBindingsTest : public testing::TestWithParam<BindingCase> {
protected:
    void TearDown() override { Settings::current() = Settings(); }

    // A press and a release of the key through the bindings.
    std::vector<tw::DemoEvent> through(Key key) {
        // Source and bindings are new on each call, so what carries over between calls is only
        // static or global state, such as the settings and the raw flag.
        tw::ScriptInputSource player;
        KeyBindings bindings(player);
        player.queueKey(key, tw::KeyAction::PRESSED);
        player.queueKey(key, tw::KeyAction::RELEASED);
        std::vector<tw::DemoEvent> events;
        bindings.poll(1, events);
        return events;
    }
};

TEST_P(KeyBindingsTest, AKeyReachesTheGameAsItsActionsOwnKey) {
    std::vector<std::string> warnings;
    Settings::current() = Settings::parse(GetParam().settings, warnings);
    const std::vector<tw::DemoEvent> events = through(GetParam().pressed);
    // A key that does nothing must lose its release as well as its press, hence an empty list.
    if (GetParam().delivered == Key::NO_KEY) {
        EXPECT_TRUE(events.empty());
        return;
    }
    // This has to be an ASSERT, since the lines below index two events and would read past the end
    // of a shorter list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, GetParam().delivered);
    EXPECT_EQ(events[0].key_action, tw::KeyAction::PRESSED);
    EXPECT_EQ(events[1].key, GetParam().delivered);
    EXPECT_EQ(events[1].key_action, tw::KeyAction::RELEASED);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyBindingsTest, testing::ValuesIn(BINDINGS),
                         [](const testing::TestParamInfo<BindingCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return info.param.name;
                         });

// A TEST_F on this parameterised fixture has no parameter, so GetParam() can't be used here or in
// the mute test.
TEST_F(KeyBindingsTest, WhileRawEveryKeyPassesAsItIs) {
    Settings::current().keys[0] = Key::X;
    KeyBindings::setRaw(true);
    const std::vector<tw::DemoEvent> events = through(Key::SPACE);
    // Raw mode is static, so it is switched off before the ASSERT, whose early return would leave
    // it on for later tests.
    KeyBindings::setRaw(false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, Key::SPACE);
}

// The mute key toggles on its release, reaches no object and keeps the choice.
TEST_F(KeyBindingsTest, TheMuteKeyTogglesTheMuteAndIsKeptInTheFile) {
    const tw_test::ScratchDir scratch;
    ASSERT_EQ(tw::LogManager::getInstance().startUp(), 0);
    const std::string file = scratch.path() + "/settings";
    scratch.write("settings", "mute-key = n\n");
    Settings::use(file, true);
    // The first round mutes and the second unmutes, so the mixer is left as the test needs to find
    // it: with sound on.
    for (const bool muted : {true, false}) {
        EXPECT_TRUE(through(Key::N).empty());
        EXPECT_EQ(tw::Mixer::isMuted(), muted);
        std::vector<std::string> warnings;
        // Parsing the file again shows that the choice reached the disk, not just the settings in
        // memory.
        EXPECT_EQ(Settings::parse(tw_test::readFile(file), warnings).mute, muted);
        // M is the mute's own key, and bound elsewhere does nothing.
        EXPECT_TRUE(through(Key::M).empty());
        EXPECT_EQ(tw::Mixer::isMuted(), muted);
    }
    tw::LogManager::getInstance().shutDown();
}

struct RowCase {
    const char* name;
    const char* settings;
    const char* row;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.name; }
};

// In the second row "[SPACE] start" has 2 spaces before it and 5 after. "[X] start" is 4 shorter,
// which makes 11 spaces, split 5 and 6. In the fourth, "[LEFT-ARROW]" is 9 longer than "[C]"; the
// 7 spaces around the text can give 5, as one stays on each side, so the last 4 letters of
// "credits" are cut.
const RowCase ROWS[] = {
    {"defaults_keep_the_picture", "", "|  [SPACE] start     [C] credits  |",
     "|  [SPACE] start     [C] credits  |"},
    {"shorter_name_centred_in_its_spaces", "drop = x", "|  [SPACE] start     [C] credits  |",
     "|     [X] start      [C] credits  |"},
    {"longer_name_takes_spaces", "credits = left-arrow", "|  [SPACE] start         [C] credits  |",
     "|  [SPACE] start [LEFT-ARROW] credits |"},
    {"cut_short_rather_than_wider", "credits = left-arrow", "|  [SPACE] start     [C] credits  |",
     "|  [SPACE] start [LEFT-ARROW] cre |"},
    {"word_in_a_sentence", "drop = enter", "|   Press SPACE to drop it!   |",
     "|   Press ENTER to drop it!   |"},
    {"prompt_between_arrows", "drop = x", "|  >>>  PRESS SPACE  <<<  |",
     "|  >>>    PRESS X    <<<  |"},
    {"only_whole_words", "drop = x", "|  SPACES  |", "|  SPACES  |"},
};

class BoundKeyRowTest : public testing::TestWithParam<RowCase> {
protected:
    void TearDown() override { Settings::current() = Settings(); }
};

TEST_P(BoundKeyRowTest, AScreenNamesTheKeysAsBound) {
    std::vector<std::string> warnings;
    // withBoundKeys() is given only the row, so the bindings must be in place before the call.
    Settings::current() = Settings::parse(GetParam().settings, warnings);
    const std::string shown = withBoundKeys(GetParam().row);
    EXPECT_EQ(shown, GetParam().shown);
    // An equal length keeps the right-hand border in its column.
    EXPECT_EQ(shown.size(), std::string(GetParam().row).size());
}

INSTANTIATE_TEST_SUITE_P(Rows, BoundKeyRowTest, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             return info.param.name;
                         });

}  // namespace
