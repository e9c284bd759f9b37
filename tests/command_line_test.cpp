#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Program.h"

namespace {

struct Invocation {
    const char* name;
    std::vector<std::string> arguments;
    // Written into the scratch directory as "bad.demo" first, when not empty.
    const char* demo;
    int status;
    const char* output;  // a part of standard output
    const char* errors;  // a part of standard error
};

void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << invocation.name;
}

class CommandLine : public testing::TestWithParam<Invocation> {};

// None of these needs an X display: the program runs without one.
TEST_P(CommandLine, AnswersWithItsStatusAndMessage) {
    const Invocation& invocation = GetParam();
    tw_test::Program program;
    if (*invocation.demo != '\0') {
        program.writeAsset("bad.demo", invocation.demo);
    }
    program.setEnvironment("DISPLAY", "");
    program.setEnvironment("ALSOFT_DRIVERS", "null");
    program.start(invocation.arguments);
    EXPECT_EQ(program.waitForExit(20000), invocation.status);
    EXPECT_NE(program.output().find(invocation.output), std::string::npos) << program.output();
    EXPECT_NE(program.errors().find(invocation.errors), std::string::npos) << program.errors();
    if (invocation.status == 2) {
        EXPECT_EQ(program.errors().find("Usage: tallowick"), program.errors().find('\n') + 1);
        EXPECT_EQ(program.output(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    testing::Values(
        Invocation{"help", {"--help"}, "", 0, "  --play FILE      play the demo FILE back", ""},
        Invocation{"version", {"--version"}, "", 0, "tallowick 0.1.0\n", ""},
        Invocation{"unknown", {"--bogus"}, "", 2, "", "unrecognized option '--bogus'"},
        Invocation{"short_unknown", {"-x"}, "", 2, "", "invalid option -- 'x'"},
        Invocation{"argument", {"demo.txt"}, "", 2, "", "no arguments are taken"},
        Invocation{"no_file", {"--play"}, "", 2, "", "requires an argument"},
        Invocation{"empty_file", {"--record", ""}, "", 2, "", "an empty name"},
        Invocation{"both", {"--record", "a", "--play", "b"}, "", 2, "", "do not go together"},
        Invocation{"fast_alone", {"--fast"}, "", 2, "", "need --play"},
        Invocation{"headless_record", {"--headless", "--record", "a"}, "", 2, "", "need --play"},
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
                   ""}),
    [](const testing::TestParamInfo<Invocation>& info) { return info.param.name; });

}  // namespace
