/*
 * Checks the text form of a demo, which is input events by game step, from refusal of malformed
 * text to a full replay in the engine. Text goes through Demo::read() into DemoEvent values and
 * back through Demo::format(), so the file tests compare either the events or the exact lines.
 * DemoRecorder writes such a file while the game runs, and DemoInputSource feeds a read demo back
 * in place of the player. The engine tests share singleton managers, so every run sets its input
 * source anew, and a recorder has to be detached before the next run. Messages are checked by
 * capturing standard output around the call.
 */
#include "Demo.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Constants.h"
#include "DemoInputSource.h"
#include "DemoRecorder.h"
#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Probe.h"
#include "ScriptInputSource.h"
#include "TestSupport.h"
#include "WindowInputSource.h"
#include "WorldManager.h"

namespace {

using tw::Demo;
using tw::DemoEvent;

// One malformed demo and the complaint it must cause. The text is held as a std::string rather
// than a C string so that it can contain a NUL byte.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    std::string text;
    int line;
    // Only the beginning of the reason, so a case can stop before wording it does not care about.
    const char* cause;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class DemoRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DemoRefusal, NamesTheLineAndKeepsNothing) {
    const Refusal& refusal = GetParam();
    std::istringstream in(refusal.text);
    Demo demo;
    testing::internal::CaptureStdout();
    EXPECT_EQ(demo.read(in, "bad.demo"), -1);
    const std::string said = testing::internal::GetCapturedStdout();
    const std::string start = "ERROR in Demo.read(): bad.demo line " +
                              std::to_string(refusal.line) + ": " + refusal.cause;
    // rfind() with position 0 can match only at the very start, which makes this a prefix test:
    // the line number and cause must open the message, and whatever follows is free.
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_TRUE(demo.getEvents().empty());
    EXPECT_EQ(demo.getEndStep(), -1);
}

// The second line is 14 + 300 = 314 characters, well over the limit of 200. The key name is
// unknown as well, so the expected cause also shows that the length is checked first.
const std::string LONG_LINE = "tallowick-demo 1\n1 key pressed " + std::string(300, 'a') + "\n";
// The length is given because a plain C string would end at the NUL and lose the newline after it.
// The header with its newline is 17 bytes, "1 key pressed a" is 15, and the NUL and the last
// newline make 34; change the text and the number must change too.
const std::string NUL_BYTE("tallowick-demo 1\n1 key pressed a\0\n", 34);

INSTANTIATE_TEST_SUITE_P(
    Malformed, DemoRefusal,
    testing::Values(
        Refusal{"empty", "", 1, "empty file"},
        Refusal{"other_file", "4\n3 2 1\n", 1, "not a Tallowick demo"},
        Refusal{"no_version", "tallowick-demo\n", 1, "not a Tallowick demo"},
        Refusal{"newer", "tallowick-demo 2\n5 end\n", 1,
                "demo format version \"2\"; this program reads version 1"},
        Refusal{"unknown_event", "tallowick-demo 1\n3 jump\n", 2, "unknown event \"jump\""},
        Refusal{"unknown_key", "tallowick-demo 1\n\n3 key pressed shift\n", 3,
                "unknown key \"shift\""},
        Refusal{"upper_case_key", "tallowick-demo 1\n3 key pressed SPACE\n", 2, "unknown key"},
        Refusal{"key_action", "tallowick-demo 1\n3 key held space\n", 2, "unknown key action"},
        Refusal{"key_short", "tallowick-demo 1\n3 key pressed\n", 2, "\"key\" takes"},
        Refusal{"key_long", "tallowick-demo 1\n3 key pressed a b\n", 2, "\"key\" takes"},
        Refusal{"no_event", "tallowick-demo 1\n3\n", 2, "a step and an event"},
        Refusal{"negative_step", "tallowick-demo 1\n-1 close\n", 2, "the step \"-1\""},
        Refusal{"huge_step", "tallowick-demo 1\n2147483648 close\n", 2, "the step"},
        Refusal{"word_step", "tallowick-demo 1\nten close\n", 2, "the step \"ten\""},
        Refusal{"backwards", "tallowick-demo 1\n9 close\n# note\n8 close\n", 4,
                "step 8 comes before the step of the line above (9)"},
        Refusal{"after_end", "tallowick-demo 1\n9 end\n9 close\n", 3, "nothing may follow"},
        Refusal{"end_args", "tallowick-demo 1\n9 end now\n", 2, "\"end\" takes nothing"},
        Refusal{"close_args", "tallowick-demo 1\n9 close 1\n", 2, "\"close\" takes nothing"},
        Refusal{"mouse_action", "tallowick-demo 1\n9 mouse wheel 1 2\n", 2, "\"mouse\" takes"},
        Refusal{"mouse_button", "tallowick-demo 1\n9 mouse pressed extra 1 2\n", 2,
                "\"mouse pressed\" takes a button"},
        Refusal{"mouse_nan", "tallowick-demo 1\n9 mouse moved nan 2\n", 2, "the mouse position"},
        Refusal{"mouse_inf", "tallowick-demo 1\n9 mouse moved 1e99 2\n", 2, "the mouse position"},
        Refusal{"mouse_short", "tallowick-demo 1\n9 mouse moved 1\n", 2, "the mouse position"},
        Refusal{"mouse_junk", "tallowick-demo 1\n9 mouse moved 1x 2\n", 2, "the mouse position"},
        Refusal{"long_line", LONG_LINE, 2, "longer than 200 characters"},
        Refusal{"nul_byte", NUL_BYTE, 2, "unknown key"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Builds events in memory, writes them with header() and format(), and reads the text back. Steps
// must not fall from one event to the next, or read() would refuse the text, so the three groups
// are added in rising order of step.
TEST(DemoFile, EveryKeyButtonAndPositionReadsBackAsWritten) {
    std::vector<DemoEvent> written;
    for (int key = static_cast<int>(tw::Key::NO_KEY); key <= static_cast<int>(tw::Key::DIGIT0);
         key++) {
        DemoEvent event;
        // The step rises with the key, and the added one turns a key value of -1 into step 0, as a
        // negative step is refused.
        event.step = key + 1;
        event.key = static_cast<tw::Key>(key);
        // Alternating the action covers both press and release without writing every key twice.
        // The kind is not set, so this relies on KEYBOARD being the default of DemoEvent.
        event.key_action = key % 2 == 0 ? tw::KeyAction::PRESSED : tw::KeyAction::RELEASED;
        written.push_back(event);
    }
    // The value -1 stands for no button and goes with a move; 0 to 2 are real buttons and go with
    // a press.
    for (int button = -1; button <= 2; button++) {
        DemoEvent event;
        // Must not be lower than the step of the last key. All four mouse events share it, which
        // also shows that equal steps are accepted.
        event.step = 100;
        event.kind = DemoEvent::Kind::MOUSE;
        event.mouse_action = button < 0 ? tw::MouseAction::MOVED : tw::MouseAction::PRESSED;
        event.button = static_cast<tw::MouseButton>(button);
        // Pixels as the input manager divides them, and a far-off position.
        event.position = tw::Vector(13.0f / 12.8f, 1e-7f * static_cast<float>(button + 2) - 40.0f);
        written.push_back(event);
    }
    DemoEvent close;
    // The largest step that can be read; one more is the "huge_step" refusal above.
    close.step = INT_MAX;
    close.kind = DemoEvent::Kind::CLOSE;
    written.push_back(close);

    std::string text = Demo::header() + "\n";
    for (const DemoEvent& event : written) {
        text += Demo::format(event) + "\n";
    }
    std::istringstream in(text);
    Demo demo;
    ASSERT_EQ(demo.read(in, "all"), 0);
    ASSERT_EQ(demo.getEvents().size(), written.size());
    for (size_t i = 0; i < written.size(); i++) {
        const DemoEvent& read = demo.getEvents()[i];
        SCOPED_TRACE(Demo::format(written[i]));
        EXPECT_EQ(read.step, written[i].step);
        EXPECT_EQ(read.kind, written[i].kind);
        // Only the fields that belong to the kind are compared, since the others are not part of
        // the written line.
        if (read.kind == DemoEvent::Kind::KEYBOARD) {
            EXPECT_EQ(read.key, written[i].key);
            EXPECT_EQ(read.key_action, written[i].key_action);
        } else if (read.kind == DemoEvent::Kind::MOUSE) {
            EXPECT_EQ(read.mouse_action, written[i].mouse_action);
            // A move has no button in its text, so this also requires the reader to leave the
            // button at -1 for it.
            EXPECT_EQ(read.button, written[i].button);
            // Compared exactly, not nearly: format() has to write enough digits for the same float
            // to come back, or a replay would drift from its recording.
            EXPECT_EQ(read.position.x, written[i].position.x);
            EXPECT_EQ(read.position.y, written[i].position.y);
        }
    }
    // Without an end line the run ends with the last event.
    EXPECT_EQ(demo.getEndStep(), INT_MAX);
}

// What every key name means, fixed in a file: reordering the key enumeration must not
// change what an old demo plays, nor how a key is written.
TEST(DemoFile, EveryKeyNameMeansItsOwnKey) {
    using tw::Key;
    // The order here is that of the lines in every-key.demo, not that of the enumeration. A new
    // key needs an entry here and a line at the same place in the file.
    const Key expected[] = {
        Key::NO_KEY,
        Key::SPACE,
        Key::ENTER,
        Key::ESCAPE,
        Key::TAB,
        Key::LEFT_ARROW,
        Key::RIGHT_ARROW,
        Key::UP_ARROW,
        Key::DOWN_ARROW,
        Key::PAUSE,
        Key::HYPHEN,
        Key::EQUAL,
        Key::GRAVE,
        Key::PERIOD,
        Key::COMMA,
        Key::SLASH,
        Key::LEFT_CONTROL,
        Key::RIGHT_CONTROL,
        Key::LEFT_SHIFT,
        Key::RIGHT_SHIFT,
        Key::F1,
        Key::F2,
        Key::F3,
        Key::F4,
        Key::F5,
        Key::F6,
        Key::F7,
        Key::F8,
        Key::F9,
        Key::F10,
        Key::F11,
        Key::F12,
        Key::A,
        Key::B,
        Key::C,
        Key::D,
        Key::E,
        Key::F,
        Key::G,
        Key::H,
        Key::I,
        Key::J,
        Key::K,
        Key::L,
        Key::M,
        Key::N,
        Key::O,
        Key::P,
        Key::Q,
        Key::R,
        Key::S,
        Key::T,
        Key::U,
        Key::V,
        Key::W,
        Key::X,
        Key::Y,
        Key::Z,
        Key::DIGIT1,
        Key::DIGIT2,
        Key::DIGIT3,
        Key::DIGIT4,
        Key::DIGIT5,
        Key::DIGIT6,
        Key::DIGIT7,
        Key::DIGIT8,
        Key::DIGIT9,
        Key::DIGIT0,
    };
    const std::string file = TW_SOURCE_DIR "/tests/data/every-key.demo";
    Demo demo;
    ASSERT_EQ(demo.read(file), 0);
    // Must be an ASSERT: the loop below indexes the events by the size of the expected list and
    // would run past the end if there were fewer.
    ASSERT_EQ(demo.getEvents().size(), std::size(expected));
    std::istringstream lines(tw_test::readFile(file));
    std::string line;
    // Two lines come before the first event and are skipped, so that the file and the list stay in
    // step from index 0. After them the file must have one event per line, with no blank lines or
    // notes between.
    std::getline(lines, line);
    std::getline(lines, line);
    for (size_t i = 0; i < std::size(expected); i++) {
        std::getline(lines, line);
        EXPECT_EQ(demo.getEvents()[i].key, expected[i]) << line;
        // The line has to match to the character, so the file must be in the exact form that
        // format() writes, with single spaces and no carriage returns.
        EXPECT_EQ(Demo::format(demo.getEvents()[i]), line);
    }
}

// Covers what an editor or a hand leaves behind: Windows line ends, blank lines, notes, leading
// and trailing blanks, runs of spaces and a tab as separator. Formatting the events again gives
// the plain form, so "  12   key pressed space " comes back as "12 key pressed space".
TEST(DemoFile, ReadsWhatAPersonWrites) {
    std::istringstream in(
        "tallowick-demo 1\r\n# dropped once\r\n\r\n  12   key pressed space \r\n"
        "14\tkey released space\r\n40 mouse moved 50 12\r\n41 mouse pressed left 3.5 2\r\n"
        "60 end\r\n\r\n");
    Demo demo;
    ASSERT_EQ(demo.read(in, "by hand"), 0);
    ASSERT_EQ(demo.getEvents().size(), 4u);
    EXPECT_EQ(Demo::format(demo.getEvents()[0]), "12 key pressed space");
    EXPECT_EQ(Demo::format(demo.getEvents()[1]), "14 key released space");
    EXPECT_EQ(Demo::format(demo.getEvents()[2]), "40 mouse moved 50 12");
    EXPECT_EQ(Demo::format(demo.getEvents()[3]), "41 mouse pressed left 3.5 2");
    // The end line sets the end step and is not an event itself, hence four events above and an
    // end at 60 rather than at 41.
    EXPECT_EQ(demo.getEndStep(), 60);
}

TEST(DemoFile, MissingFileIsNamed) {
    Demo demo;
    testing::internal::CaptureStdout();
    EXPECT_EQ(demo.read("no/such.demo"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR in Demo.read(): cannot open no/such.demo.\n");
}

TEST(DemoRecorder, UnwritablePlaceIsNamed) {
    tw::DemoRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_EQ(recorder.open("/nonexistent/dir/x.demo"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR in DemoRecorder.open(): cannot create /nonexistent/dir/x.demo.\n");
}

// A full disk or a kill cuts the last line short, and what is left of it may even read
// as another event ("key pressed s" of "key pressed space"): it is never played.
TEST(DemoFile, ACutLastLineIsLeftOutWithAWarning) {
    // The number is how many whole events come before the cut. Each text lacks its final newline,
    // which is what marks the last line as cut.
    const std::pair<const char*, size_t> cases[] = {
        {"tallowick-demo 1\n3 key pressed space\n5 key pressed s", 1},
        {"tallowick-demo 1\n3 key pressed space\n4 key released space\n130 mouse moved 10.", 2},
        {"tallowick-demo 1\n3 key pressed space\n9 en", 1},
    };
    for (const auto& [text, events] : cases) {
        std::istringstream in(text);
        Demo demo;
        testing::internal::CaptureStdout();
        ASSERT_EQ(demo.read(in, "cut.demo"), 0) << text;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "WARNING: cut.demo line " + std::to_string(events + 2) +
                      " is cut short; the demo plays the lines before it.\n");
        EXPECT_EQ(demo.getEvents().size(), events) << text;
        // The steps in the texts are chosen so that the last whole event falls on events + 2 as
        // well: step 3 after one event, step 4 after two. A cut line that was played would show up
        // here as step 5, 130 or 9.
        EXPECT_EQ(demo.getEvents().back().step, static_cast<int>(events) + 2) << text;
    }
}

TEST(DemoFile, AFolderIsNamedAsOne) {
    tw_test::ScratchDir scratch;
    Demo demo;
    testing::internal::CaptureStdout();
    EXPECT_EQ(demo.read(scratch.path()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR in Demo.read(): " + scratch.path() + " is a folder, not a demo file.\n");
}

// Opening does not touch the file; only the recording's beginning empties it, and a
// file the recorder made for a recording that never began goes again.
TEST(DemoRecorder, AFileIsEmptiedOnlyWhenTheRecordingBegins) {
    tw_test::ScratchDir scratch;
    const std::string old_file = scratch.write("old.demo", "tallowick-demo 1\n5 end\n");
    const std::string new_file = scratch.path() + "/new.demo";
    {
        // The recorders live only in this inner block, so both are destroyed without begin()
        // before the files are looked at again.
        tw::DemoRecorder old_recorder;
        tw::DemoRecorder new_recorder;
        ASSERT_EQ(old_recorder.open(old_file), 0);
        ASSERT_EQ(new_recorder.open(new_file), 0);
        EXPECT_EQ(tw_test::readFile(old_file), "tallowick-demo 1\n5 end\n");
    }
    EXPECT_EQ(tw_test::readFile(old_file), "tallowick-demo 1\n5 end\n");
    EXPECT_FALSE(std::filesystem::exists(new_file));

    tw::DemoRecorder recorder;
    ASSERT_EQ(recorder.open(old_file), 0);
    // From here the old content is gone. With no input in between, finish(3) leaves just the
    // header and the end line, and the file must be complete on disk while the recorder still
    // exists.
    recorder.begin();
    recorder.finish(3);
    EXPECT_EQ(tw_test::readFile(old_file), "tallowick-demo 1\n3 end\n");
    EXPECT_FALSE(recorder.hasFailed());
}

// Counts the open descriptors of this process through /proc, so it works on Linux only. Listing
// the folder takes a descriptor of its own, which is in every count alike and cancels out when two
// counts are compared.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        count++;
    }
    return count;
}

// Opened again, the recorder lets go of the first file as its destructor would: closed,
// and gone again when it made it for nothing; the second is the one recorded.
TEST(DemoRecorder, OpeningAgainLetsGoOfTheFirstFile) {
    tw_test::ScratchDir scratch;
    const std::string kept = scratch.write("kept.demo", "tallowick-demo 1\n5 end\n");
    const std::string made = scratch.path() + "/made.demo";
    const std::string last = scratch.path() + "/last.demo";
    const int before = openDescriptors();
    tw::DemoRecorder recorder;
    // Goes from an existing file to a created one and back, twice, so that letting go of either
    // sort is tried more than once. A descriptor left open would make the count before + 2 at the
    // second open.
    for (const std::string& path : {kept, made, kept, made, last}) {
        ASSERT_EQ(recorder.open(path), 0) << path;
        EXPECT_EQ(openDescriptors(), before + 1) << path;
    }
    EXPECT_EQ(tw_test::readFile(kept), "tallowick-demo 1\n5 end\n");
    EXPECT_FALSE(std::filesystem::exists(made));
    recorder.begin();
    recorder.finish(3);
    EXPECT_EQ(tw_test::readFile(last), "tallowick-demo 1\n3 end\n");
    EXPECT_EQ(tw_test::readFile(kept), "tallowick-demo 1\n5 end\n");
}

// Runs the headless engine with a probe that notes every input with the step it came
// in, and that queues the scripted inputs as a player would, or plays a demo.
class DemoRun : public testing::Test {
protected:
    // The step here decides when the event is queued; the step inside the event is not used by
    // run().
    struct Script {
        int step;
        DemoEvent event;
    };

    // The player is declared before the replay that is built on it, so it is destroyed after it.
    std::vector<std::string> play(const Demo& demo) {
        tw::WindowInputSource player;
        tw::DemoInputSource replay(demo, player);
        return run({}, nullptr, &replay);
    }

    // Returns one line per key or mouse event, then the step count at the end, as in "2 key 0 0"
    // for space pressed on step 2 and "8 over". The script is queued into a local source that is
    // connected only when no source is passed, so a caller with its own source gives an empty
    // script and queues through each_step. That source must outlive the call.
    std::vector<std::string> run(const std::vector<Script>& script,
                                 const std::function<void(int)>& each_step = nullptr,
                                 tw::InputSource* source = nullptr) {
        tw::GameManager& game = tw::GameManager::getInstance();
        tw::ScriptInputSource scripted;
        tw::InputManager::getInstance().setSource(source != nullptr ? source : &scripted);
        tw::DisplayManager::getInstance().setHeadless(true);
        game.setFrameSleep(false);
        (void)game.startUp();
        std::vector<std::string> seen;
        int step = 0;
        auto* probe = new tw_test::Probe;
        // Captures the locals by reference, which holds because the game runs and shuts down
        // before this function returns.
        probe->on_event = [&](const tw::Event* event) {
            if (event->getType() == tw::EVENT_TYPE_STEP) {
                // Input events are noted with the step seen last, so an input queued during a step
                // event carries that same number if it arrives before the next one.
                step = static_cast<const tw::EventStep*>(event)->getStepCount();
                for (const Script& line : script) {
                    if (line.step == step) {
                        scripted.queue(line.event);
                    }
                }
                if (each_step) {
                    each_step(step);
                }
            } else if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
                const auto* key = static_cast<const tw::EventKeyboard*>(event);
                seen.push_back(std::to_string(step) + " key " +
                               std::to_string(static_cast<int>(key->getKey())) + " " +
                               std::to_string(static_cast<int>(key->getAction())));
            } else if (event->getType() == tw::EVENT_TYPE_MOUSE) {
                const auto* mouse = static_cast<const tw::EventMouse*>(event);
                // Only x is noted, and std::to_string() writes six decimals, so 2.5 appears as
                // "2.500000".
                seen.push_back(std::to_string(step) + " mouse " +
                               std::to_string(mouse->getPosition().x));
            }
        };
        game.run();
        // Read before shutDown(). A close request is not noted by the probe, so this line is the
        // only trace it leaves.
        seen.push_back(std::to_string(game.getStepCount()) + " over");
        game.shutDown();
        return seen;
    }

    // Leaves the kind at its default, the keyboard, and the step unset, because the time of
    // queueing decides when the event comes in.
    static DemoEvent key(tw::Key key, tw::KeyAction action) {
        DemoEvent event;
        event.key = key;
        event.key_action = action;
        return event;
    }

    tw_test::ScratchDir scratch;
};

TEST_F(DemoRun, PlaysBackWhatItRecordedOnTheSameSteps) {
    DemoEvent mouse;
    mouse.kind = DemoEvent::Kind::MOUSE;
    mouse.position = tw::Vector(2.5f, 3);
    DemoEvent close;
    close.kind = DemoEvent::Kind::CLOSE;
    const std::vector<Script> script = {
        {2, key(tw::Key::SPACE, tw::KeyAction::PRESSED)},
        {2, mouse},
        {5, key(tw::Key::SPACE, tw::KeyAction::RELEASED)},
        {8, close},
    };
    const std::string file = scratch.path() + "/run.demo";
    tw::DemoRecorder recorder;
    ASSERT_EQ(recorder.open(file), 0);
    recorder.begin();
    tw::InputManager::getInstance().setRecorder(&recorder);
    std::string midway;
    // Reads the file at step 6 while the recording is still open, when the inputs of steps 2 and 5
    // must already be in it. Data held back in a buffer until finish() would fail this.
    const std::vector<std::string> recorded = run(script, [&](int step) {
        if (step == 6) {
            midway = tw_test::readFile(file);
        }
    });
    // Detached before the replay below, which would otherwise be recorded too, and before the
    // recorder goes out of scope, as the input manager outlives it.
    tw::InputManager::getInstance().setRecorder(nullptr);
    recorder.finish(8);

    const std::vector<std::string> expected = {"2 key 0 0", "2 mouse 2.500000", "5 key 0 1",
                                               "8 over"};
    EXPECT_EQ(recorded, expected);
    // Each frame's input reached the file by the end of its frame.
    EXPECT_EQ(midway,
              "tallowick-demo 1\n2 key pressed space\n2 mouse moved 2.5 3\n"
              "5 key released space\n");
    EXPECT_EQ(tw_test::readFile(file), midway + "8 close\n8 end\n");

    tw::Demo demo;
    ASSERT_EQ(demo.read(file), 0);
    // The replay must give the same notes as the live run, including the end on step 8, where the
    // recorded close and the end line fall together.
    EXPECT_EQ(play(demo), expected);
}

// The player's own input does not reach a replay, but Escape or a close request stops it.
TEST_F(DemoRun, PlayerCanStopTheReplayButNotPlayInIt) {
    DemoEvent close;
    close.kind = DemoEvent::Kind::CLOSE;
    for (const DemoEvent& stop : {key(tw::Key::ESCAPE, tw::KeyAction::PRESSED), close}) {
        std::istringstream in("tallowick-demo 1\n3 key pressed a\n50 end\n");
        tw::Demo demo;
        ASSERT_EQ(demo.read(in, "long"), 0);
        tw::ScriptInputSource player;
        // The test holds the player behind the replay, so what it queues there is what a person
        // would do while watching. The space on step 1 must leave no note, whereas the stop on
        // step 6 must end the run long before step 50.
        tw::DemoInputSource replay(demo, player);
        const std::vector<std::string> seen = run(
            {},
            [&](int step) {
                if (step == 1) {
                    player.queue(key(tw::Key::SPACE, tw::KeyAction::PRESSED));
                } else if (step == 6) {
                    player.queue(stop);
                }
            },
            &replay);
        // The inner parentheses are needed: the macro would otherwise split its arguments at the
        // comma between the braces. In "3 key 31 0" the 31 is the value of the A key and the 0 is
        // a press.
        EXPECT_EQ(seen, (std::vector<std::string>{"3 key 31 0", "6 over"})) << Demo::format(stop);
    }
}

// With an end line the run goes on without input to step 20. Without one it stops on the step of
// the last event, here 3, and a demo with neither stops at 0, before any input is seen.
TEST_F(DemoRun, EndsOnTheEndStepWhenNothingElseEndsIt) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"tallowick-demo 1\n3 key pressed a\n20 end\n", {"3 key 31 0", "20 over"}},
        {"tallowick-demo 1\n3 key pressed a\n", {"3 key 31 0", "3 over"}},
        {"tallowick-demo 1\n", {"0 over"}},
    };
    for (const auto& [text, expected] : cases) {
        std::istringstream in(text);
        tw::Demo demo;
        ASSERT_EQ(demo.read(in, "short"), 0);
        EXPECT_EQ(play(demo), expected) << text;
    }
}

}  // namespace
