/*
 * Starts the game program with chosen arguments, environment and files, then judges it from
 * outside by its exit status, its output streams and the files it leaves. Two tables of cases
 * drive most of the tests: one pairs a command line with its expected answer, the other lists ways
 * for a recording run to fail before play begins. Each test makes its own Program, prepares its
 * files and environment, starts it, and waits for the exit before it reads any result. The last
 * test instead lets the game open its window and closes it from outside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Program.h"
#include "TestSupport.h"

namespace {

// One row of the command line table. The rows fill the fields by position, and the compiler cannot
// tell output and errors apart, so a new field belongs at the end with a default, as output_file
// has.
struct Invocation {
    const char* name;
    std::vector<std::string> arguments;
    // Written into the scratch directory as "bad.demo" first, when not empty.
    std::string demo;
    // What waitForExit must return. In the table 0 is a normal end, 1 a standard output that could
    // not be written, 2 a rejected command line, and -1 a demo, folder, recording file or display
    // that the run could not use.
    int status;
    // Looked for anywhere in the stream. An empty text is found in any string, so a row that gives
    // one makes no demand here.
    const char* output;  // a part of standard output
    const char* errors;  // a part of standard error
    // Where standard output goes instead of the file the test reads, when set.
    const char* output_file = nullptr;
};

// A game lost with its first crate, so that a replay has a result to print.
const std::string ONE_GAME =
    "tallowick-demo 1\n45 key pressed space\n47 key released space\n59 key pressed space\n"
    "61 key released space\n200 end\n";
// Linux lets /dev/full be opened but fails each write to it with ENOSPC; the words after the colon
// are the C library's text for that error.
const char* const FULL = "cannot write the standard output: No space left on device\n";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Invocation. Without it a failure would show the struct's raw bytes.
void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << invocation.name;
}

class CommandLine : public testing::TestWithParam<Invocation> {};

// None of these needs an X display: the program runs without one.
TEST_P(CommandLine, AnswersWithItsStatusAndMessage) {
    const Invocation& invocation = GetParam();
    tw_test::Program program;
    if (!invocation.demo.empty()) {
        program.writeAsset("bad.demo", invocation.demo);
    }
    // A case that sends standard output elsewhere can be judged only by its status and standard
    // error.
    if (invocation.output_file != nullptr) {
        program.setOutput(invocation.output_file);
    }
    program.setEnvironment("DISPLAY", "");
    // OpenAL Soft's null back end takes sound and plays it nowhere, so the result does not depend
    // on the machine's sound hardware.
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    program.start(invocation.arguments);
    // An expectation, not an assertion: after a wrong status the checks below still run and print
    // what the program said.
    EXPECT_EQ(program.waitForExit(20000), invocation.status);
    EXPECT_NE(program.output().find(invocation.output), std::string::npos) << program.output();
    EXPECT_NE(program.errors().find(invocation.errors), std::string::npos) << program.errors();
    if (invocation.status == 2) {
        // The usage must start right after the first line, which holds the message. If that line's
        // newline is at index 38, the usage has to be at 39. If both are missing, npos + 1 wraps
        // to 0, which differs from npos, so the check still fails.
        EXPECT_EQ(program.errors().find("Usage: tallowick"), program.errors().find('\n') + 1);
        // Holds even where --help or --version comes before the bad option: the whole command line
        // is judged before anything is printed.
        EXPECT_EQ(program.output(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    testing::Values(
        Invocation{"help", {"--help"}, "", 0, "  --play FILE      play the demo FILE back", ""},
        Invocation{"version", {"--version"}, "", 0, "tallowick 0.1.0\n", ""},
        Invocation{"unknown", {"--bogus"}, "", 2, "", "unrecognized option '--bogus'"},
        Invocation{"version_unknown",
                   {"--version", "--bogus"},
                   "",
                   2,
                   "",
                   "unrecognized option '--bogus'"},
        Invocation{"help_unknown", {"--help", "-x"}, "", 2, "", "invalid option -- 'x'"},
        Invocation{"version_argument", {"--version", "demo.txt"}, "", 2, "", "no arguments"},
        Invocation{"help_bad_size", {"--help", "--window", "big"}, "", 2, "", "--window takes"},
        Invocation{"version_with_options",
                   {"--fullscreen", "--version", "--help"},
                   "",
                   0,
                   "tallowick 0.1.0\n",
                   ""},
        Invocation{"short_unknown", {"-x"}, "", 2, "", "invalid option -- 'x'"},
        Invocation{"argument", {"demo.txt"}, "", 2, "", "no arguments are taken"},
        Invocation{"no_file", {"--play"}, "", 2, "", "requires an argument"},
        Invocation{"empty_file", {"--record", ""}, "", 2, "", "an empty name"},
        Invocation{"both", {"--record", "a", "--play", "b"}, "", 2, "", "do not go together"},
        Invocation{"fast_alone", {"--fast"}, "", 2, "", "need --play"},
        Invocation{"headless_record", {"--headless", "--record", "a"}, "", 2, "", "need --play"},
        Invocation{"terminal_headless",
                   {"--terminal", "--play", "a", "--headless"},
                   "",
                   2,
                   "",
                   "--terminal and --headless do not go together"},
        Invocation{"help_keys", {"--help"}, "", 0, "F11 or Alt+Enter switches", ""},
        Invocation{"help_settings", {"--help"}, "", 0, "  --settings FILE  read the settings", ""},
        Invocation{"no_settings_file", {"--settings"}, "", 2, "", "requires an argument"},
        Invocation{"empty_settings_file", {"--settings", ""}, "", 2, "", "an empty name"},
        Invocation{"no_size", {"--window"}, "", 2, "", "requires an argument"},
        Invocation{"size_word", {"--window", "big"}, "", 2, "", "--window takes WIDTHxHEIGHT"},
        Invocation{"size_half", {"--window", "800x"}, "", 2, "", "--window takes WIDTHxHEIGHT"},
        Invocation{"size_sign", {"--window", "800x-600"}, "", 2, "", "--window takes WIDTHxHEIGHT"},
        Invocation{"size_tail", {"--window", "800x600x"}, "", 2, "", "--window takes WIDTHxHEIGHT"},
        Invocation{"size_small", {"--window", "159x600"}, "", 2, "", "from 160x120 to 16384x16384"},
        Invocation{"size_large", {"--window", "800x16385"}, "", 2, "", "--window takes"},
        Invocation{"headless_fullscreen",
                   {"--play", "a", "--headless", "--fullscreen"},
                   "",
                   2,
                   "",
                   "--headless opens no window"},
        Invocation{"headless_window",
                   {"--play", "a", "--headless", "--window", "800x600"},
                   "",
                   2,
                   "",
                   "--headless opens no window"},
        Invocation{"terminal_fullscreen",
                   {"--terminal", "--fullscreen"},
                   "",
                   2,
                   "",
                   "--terminal opens no window"},
        Invocation{"missing_demo",
                   {"--play", "none.demo", "--headless"},
                   "",
                   -1,
                   "ERROR in Demo.read(): cannot open none.demo.\n",
                   ""},
        Invocation{"bad_demo",
                   {"--play", "bad.demo", "--headless"},
                   "tallowick-demo 1\n4 key pressed space\n2 key released space\n",
                   -1,
                   "ERROR in Demo.read(): bad.demo line 3: step 2 comes before",
                   ""},
        Invocation{"old_reader",
                   {"--play", "bad.demo", "--headless"},
                   "tallowick-demo 7\n",
                   -1,
                   "bad.demo line 1: demo format version \"7\"; this program reads version 1",
                   ""},
        Invocation{"unwritable",
                   {"--record", "/nonexistent/x.demo"},
                   "",
                   -1,
                   "ERROR in DemoRecorder.open(): cannot create /nonexistent/x.demo.\n",
                   ""},
        Invocation{"no_display",
                   {"--play", "bad.demo"},
                   "tallowick-demo 1\n5 end\n",
                   -1,
                   "ERROR in DisplayManager.startUp(): cannot open the X display.\n",
                   ""},
        Invocation{"fullscreen_no_display",
                   {"--play", "bad.demo", "--fullscreen", "--window", "160x120"},
                   "tallowick-demo 1\n5 end\n",
                   -1,
                   "ERROR in DisplayManager.startUp(): cannot open the X display.\n",
                   ""},
        Invocation{"headless",
                   {"--play", "bad.demo", "--headless", "--fast"},
                   "tallowick-demo 1\n5 end\n",
                   0,
                   "",
                   ""},
        Invocation{"elsewhere",
                   {"--directory", "nowhere", "--play", "bad.demo", "--headless"},
                   "tallowick-demo 1\n5 end\n",
                   -1,
                   "ERROR in Session.startUp(): cannot change to nowhere.\n",
                   ""},
        Invocation{"folder",
                   {"--play", "sprites", "--headless"},
                   "",
                   -1,
                   "ERROR in Demo.read(): sprites is a folder, not a demo file.\n",
                   ""},
        Invocation{"cut_last_line",
                   {"--play", "bad.demo", "--headless", "--fast"},
                   ONE_GAME.substr(0, ONE_GAME.find("200 end")) + "130 mouse moved 10.39",
                   0,
                   "WARNING: bad.demo line 6 is cut short; the demo plays the lines before it.\n",
                   ""},
        Invocation{"help_to_a_full_disk", {"--help"}, "", 1, "", FULL, "/dev/full"},
        Invocation{"results_to_a_full_disk",
                   {"--play", "bad.demo", "--headless", "--fast"},
                   ONE_GAME,
                   1,
                   "",
                   FULL,
                   "/dev/full"}),
    [](const testing::TestParamInfo<Invocation>& info) { return info.param.name; });

struct FailedStart {
    const char* name;
    std::vector<std::string> arguments;
    // Called without a check, so a case with nothing to prepare still needs a function that does
    // nothing; an empty std::function would throw.
    std::function<void(tw_test::Program&)> prepare;
};

void PrintTo(const FailedStart& start, std::ostream* out) {
    *out << start.name;
}

// Cases share nothing, but the two runs within a case use the same Program and directory.
class RecordingTest : public testing::TestWithParam<FailedStart> {};

// The recording begins once the game is up: a run that cannot start leaves an earlier
// recording as it was, and makes no new file.
TEST_P(RecordingTest, AFailedStartKeepsTheFileAsItWas) {
    const FailedStart& start = GetParam();
    tw_test::Program program;
    program.writeAsset("old.demo", ONE_GAME);
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    // Comes before the first start, and its changes hold for both runs.
    start.prepare(program);
    // One name already exists and the other does not, so both harms are covered: overwriting a
    // recording and creating a stray one.
    for (const char* file : {"old.demo", "new.demo"}) {
        std::vector<std::string> arguments = {"--record", file};
        // The case's own options follow the recording's, as in --record old.demo --directory
        // nowhere.
        arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
        program.start(arguments);
        EXPECT_EQ(program.waitForExit(60000), -1) << file << ": " << program.output();
    }
    // Compares the whole content, since merely opening the file for writing would already have
    // emptied it.
    EXPECT_EQ(tw_test::readFile(program.directory() + "/old.demo"), ONE_GAME);
    EXPECT_FALSE(std::filesystem::exists(program.directory() + "/new.demo"));
}

// The three causes are different needs of a start: a display, the data folder, and one sprite file
// inside it.
INSTANTIATE_TEST_SUITE_P(
    Starts, RecordingTest,
    testing::Values(
        FailedStart{"no_display", {}, [](tw_test::Program& p) { p.setEnvironment("DISPLAY", ""); }},
        FailedStart{"no_directory", {"--directory", "nowhere"}, [](tw_test::Program&) {}},
        FailedStart{"sprite_missing",
                    {},
                    [](tw_test::Program& p) { p.removeAsset("sprites/star-spr.txt"); }}),
    [](const testing::TestParamInfo<FailedStart>& info) { return info.param.name; });

// Every event after the first failed write is lost: the run says so and fails.
TEST(Recording, AWriteThatFailsEndsTheRunWithAFailure) {
    tw_test::Program program;
    // With no sound device the game prints a warning on standard output, which would break the
    // exact comparison at the end.
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    // Opening /dev/full succeeds, so the game comes up and only the writing fails. A path that
    // cannot be created stops the start instead, with -1.
    program.start({"--record", "/dev/full"});
    // Must stop the test on failure: without a window there is nothing to close, and the wait
    // below would be pointless.
    ASSERT_TRUE(program.waitForWindow()) << program.output();
    program.closeWindow();
    // Closing the window is an ordinary way to end, so the 1 has to come from the failed write.
    EXPECT_EQ(program.waitForExit(60000), 1);
    // Equality, not a search: the error is reported once, however many events follow the first
    // failure.
    EXPECT_EQ(program.output(), "ERROR in DemoRecorder.write(): cannot write /dev/full.\n");
}

}  // namespace
