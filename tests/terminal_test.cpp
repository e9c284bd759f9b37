#include "Terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Demo.h"
#include "Program.h"
#include "PseudoTerminal.h"
#include "TerminalDisplay.h"
#include "TerminalInput.h"
#include "TerminalPane.h"
#include "TestSupport.h"

namespace {

const std::string PROGRAM = std::string(TW_RUN_DIR) + "/tallowick";
const std::string DEMOS = std::string(TW_SOURCE_DIR) + "/demos/";

// --- Keys -----------------------------------------------------------------------------

struct Typing {
    const char* name;
    // Typed one after the other, with a pause longer than an Escape's wait between.
    std::vector<std::string> chunks;
    // The events as demo lines without their steps, joined by ", ".
    const char* events;
};

void PrintTo(const Typing& typing, std::ostream* out) {
    *out << typing.name;
}

// Polls the terminal's keys as the input manager does every frame, for a while.
void pollFor(tw::TerminalInput& input, std::vector<tw::DemoEvent>& events, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        input.pollEvents(events);
        (void)poll(nullptr, 0, 5);
    }
}

// In a child whose terminal is the pseudo-terminal, taken over as the game does: the
// chunks typed one after the other, each followed by a while of frames' polls longer
// than an Escape's wait. Then what the keys became goes to check, whose result is the
// child's exit status.
int typeInto(tw_test::PseudoTerminal& terminal, const std::vector<std::string>& chunks,
             const std::function<int(tw::Terminal&, const std::vector<tw::DemoEvent>&)>& check) {
    return terminal.run([&] {
        tw::Terminal tty;
        if (tty.open() != 0) {
            return 1;
        }
        tty.takeOver();
        tw::TerminalInput input(tty);
        std::vector<tw::DemoEvent> events;
        for (const std::string& chunk : chunks) {
            if (write(terminal.keyboard(), chunk.data(), chunk.size()) !=
                static_cast<ssize_t>(chunk.size())) {
                return 1;
            }
            pollFor(input, events, 4 * static_cast<int>(tw::TerminalInput::ESCAPE_WAIT.count()));
        }
        const int result = check(tty, events);
        tty.restore();
        return result;
    });
}

class TerminalKeys : public testing::TestWithParam<Typing> {};

TEST_P(TerminalKeys, BecomeKeyboardEvents) {
    const Typing& typing = GetParam();
    tw_test::ScratchDir scratch;
    const std::string file = scratch.path() + "/events.txt";
    tw_test::PseudoTerminal terminal;
    const int status = typeInto(
        terminal, typing.chunks, [&](tw::Terminal&, const std::vector<tw::DemoEvent>& events) {
            std::string lines;
            for (const tw::DemoEvent& event : events) {
                const std::string line = tw::Demo::format(event);
                lines += (lines.empty() ? "" : ", ") + line.substr(line.find(' ') + 1);
            }
            std::ofstream(file) << lines;
            return 0;
        });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tw_test::readFile(file), typing.events);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TerminalKeys,
    testing::Values(
        Typing{"space", {" "}, "key pressed space, key released space"},
        Typing{"letters_either_case",
               {"cC"},
               "key pressed c, key released c, key pressed c, key released c"},
        Typing{"enter_and_digit",
               {"\r0"},
               "key pressed enter, key released enter, key pressed digit0, key released digit0"},
        Typing{"lone_escape", {"\x1b"}, "key pressed escape, key released escape"},
        Typing{"escape_then_space",
               {"\x1b", " "},
               "key pressed escape, key released escape, key pressed space, key released space"},
        Typing{"two_escapes",
               {"\x1b\x1b"},
               "key pressed escape, key released escape, key pressed escape, key released escape"},
        Typing{"arrow", {"\x1b[A"}, "key pressed up-arrow, key released up-arrow"},
        Typing{
            "arrow_in_keypad_mode", {"\x1bOB"}, "key pressed down-arrow, key released down-arrow"},
        Typing{"function_key", {"\x1b[24~"}, "key pressed f12, key released f12"},
        Typing{"key_without_engine_key",
               {"\x1b[3~\x7f"},
               "key pressed none, key released none, key pressed none, key released none"},
        Typing{"alt_and_key",
               {"\x1b"
                "c"},
               "key pressed escape, key released escape, key pressed c, key released c"},
        Typing{"answer_to_a_query", {"\x1b[?62;22c"}, ""},
        // Without the terminal's answer its key events are not taken for granted.
        Typing{"kitty_release_unasked", {"\x1b[32;1:3u"}, "key released space"},
        Typing{"kitty_events",
               {"\x1b[?0u", "\x1b[32u\x1b[32;1:2u\x1b[32;1:3u\x1b[27u\x1b[27;1:3u"},
               "key pressed space, key pressed space, key released space, key pressed escape, "
               "key released escape"}),
    [](const testing::TestParamInfo<Typing>& info) { return info.param.name; });

TEST(TerminalKeyEvents, AreAskedForOnTheAnswerAndGivenBackBeforeTheMainScreen) {
    tw_test::PseudoTerminal terminal;
    const int status = typeInto(terminal, {"\x1b[?0u\x1b[?62c"},
                                [](tw::Terminal& tty, const std::vector<tw::DemoEvent>& events) {
                                    return tty.hasKeyEvents() && events.empty() ? 0 : 1;
                                });
    ASSERT_EQ(status, 0);
    const std::string& shown = terminal.output();
    const size_t query = shown.find("\x1b[?u");
    const size_t push = shown.find("\x1b[>11u");
    const size_t pop = shown.find("\x1b[<u");
    const size_t main_screen = shown.find("\x1b[?1049l");
    ASSERT_NE(query, std::string::npos);
    ASSERT_NE(push, std::string::npos);
    EXPECT_LT(query, push);
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(push, pop);
    // The kitty protocol keeps a mode stack per screen.
    if (main_screen != std::string::npos) {
        EXPECT_LT(pop, main_screen);
    }
}

// --- Drawing ------------------------------------------------------------------------

// Between the frames of a drawing test, so that each frame's bytes can be told apart.
const char* const FRAME_END = "<frame>";

// In a child on the pseudo-terminal (80 x 24, an xterm unless another terminal type is
// given): an empty first frame, then the frames that draw() makes, each presented and
// followed by FRAME_END. What each of those sent, in order.
std::vector<std::string> framesSent(
    const std::vector<std::function<void(tw::TerminalDisplay&)>>& draws,
    const char* terminal_type = nullptr) {
    tw_test::PseudoTerminal terminal;
    const int status = terminal.run([&] {
        if (terminal_type != nullptr) {
            setenv("TERM", terminal_type, 1);
        }
        tw::Terminal tty;
        if (tty.open() != 0) {
            return 1;
        }
        tw::TerminalDisplay display(tty, 80, 24);
        display.present();
        tty.write(FRAME_END);
        for (const auto& draw : draws) {
            draw(display);
            display.present();
            tty.write(FRAME_END);
        }
        tty.restore();
        return 0;
    });
    EXPECT_EQ(status, 0);
    std::vector<std::string> frames;
    const std::string& shown = terminal.output();
    size_t start = shown.find(FRAME_END);
    while (start != std::string::npos) {
        start += std::string(FRAME_END).size();
        const size_t end = shown.find(FRAME_END, start);
        if (end == std::string::npos) {
            break;
        }
        frames.push_back(shown.substr(start, end - start));
        start = end;
    }
    return frames;
}

struct Placing {
    const char* name;
    float x;
    float y;
    // What the frame sends: xterm's cursor move (counted from 1), colour and character;
    // nothing for a character off the grid.
    const char* sent;
};

void PrintTo(const Placing& placing, std::ostream* out) {
    *out << placing.name;
}

class TerminalCell : public testing::TestWithParam<Placing> {};

TEST_P(TerminalCell, IsTheNearestForACharacterBetweenCells) {
    const Placing& placing = GetParam();
    const auto draw = [&](tw::TerminalDisplay& display) {
        display.draw(placing.x, placing.y, 'X', tw::Color::RED);
    };
    const std::vector<std::string> frames = framesSent({draw, draw});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], placing.sent);
    // The same picture again sends nothing.
    EXPECT_EQ(frames[1], "");
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TerminalCell,
    testing::Values(Placing{"whole", 3, 2, "\x1b[3;4H\x1b[31mX"},
                    Placing{"nearer_the_left", 3.4f, 2, "\x1b[3;4H\x1b[31mX"},
                    Placing{"nearer_the_right", 3.6f, 2, "\x1b[3;5H\x1b[31mX"},
                    Placing{"halfway_goes_left_and_up", 3.5f, 2.5f, "\x1b[3;4H\x1b[31mX"},
                    Placing{"just_past_halfway", 3.51f, 2.51f, "\x1b[4;5H\x1b[31mX"},
                    Placing{"last_cell", 79.5f, 23.5f, "\x1b[24;80H\x1b[31mX"},
                    Placing{"off_the_right", 79.51f, 0, ""},
                    Placing{"off_the_bottom", 0, 23.51f, ""},
                    Placing{"first_cell", -0.49f, -0.49f, "\x1b[1;1H\x1b[31mX"},
                    Placing{"off_the_left", -0.5f, 0, ""}),
    [](const testing::TestParamInfo<Placing>& info) { return info.param.name; });

// A changed cell between unchanged ones is rewritten, and one unchanged between two
// changed ones is written through rather than jumped over; a space or a character in
// black shows as a blank, and a colour outside the eight keeps the one before.
TEST(TerminalFrame, SendsOnlyWhatChanged) {
    const auto row = [](const std::string& text, tw::Color color) {
        return [text, color](tw::TerminalDisplay& display) {
            for (size_t i = 0; i < text.size(); ++i) {
                display.draw(static_cast<float>(i), 0, text[i], color);
            }
        };
    };
    const std::vector<std::string> frames =
        framesSent({row("ABCDE", tw::Color::WHITE), row("AXCYE", tw::Color::WHITE),
                    row("AXCYE", static_cast<tw::Color>(9)), row("AX YE", tw::Color::WHITE),
                    row("AXCYE", tw::Color::BLACK)});
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], "\x1b[1;1H\x1b[37mABCDE");
    EXPECT_EQ(frames[1], "\x1b[1;2H\x1b[37mXCY");
    EXPECT_EQ(frames[2], "");
    EXPECT_EQ(frames[3], "\x1b[1;3H ");
    EXPECT_EQ(frames[4], "\x1b[1;1H     ");
}

struct BrightCase {
    const char* name;
    const char* terminal_type;
    const char* sent;
    friend std::ostream& operator<<(std::ostream& os, const BrightCase& c) { return os << c.name; }
};

class TerminalBright : public testing::TestWithParam<BrightCase> {};

// High contrast's blue is the terminal's bright blue where it has sixteen colours, and
// its plain blue where it has eight.
TEST_P(TerminalBright, ColourNumbersFromEightOnAreTheBrightOnesWhereThereAreAny) {
    const std::vector<std::string> frames =
        framesSent({[](tw::TerminalDisplay& display) {
                       display.setColorNumbers({0, 1, 2, 3, 12, 5, 6, 7});
                       display.draw(0, 0, 'X', tw::Color::BLUE);
                   }},
                   GetParam().terminal_type);
    ASSERT_EQ(frames.size(), 1u);
    // New colour numbers redraw the whole grid.
    EXPECT_NE(frames[0].find(GetParam().sent), std::string::npos) << frames[0];
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalBright,
    testing::Values(BrightCase{"sixteen_colours", "xterm-256color", "\x1b[1;1H\x1b[94mX "},
                    BrightCase{"eight_colours", "xterm", "\x1b[1;1H\x1b[34mX "}),
    [](const testing::TestParamInfo<BrightCase>& info) { return info.param.name; });

// --- The program in tmux -----------------------------------------------------------

// The program in a tmux pane as a player starts it, in a scratch copy of the run
// directory. After it ends the pane says how, and what the terminal's modes are.
class InTerminal {
public:
    explicit InTerminal(int width = 80, int height = 24) : pane(width, height) {
        scratch.copyGameData();
    }

    // before: shell commands run just before the program, in its process.
    void start(const std::string& arguments, const std::string& before = "") {
        // The inner shell leaves its process id for the signals and becomes the program.
        // Ctrl-C and Ctrl-\ reach the shell too, which waits on.
        pane.start(scratch.path(), "trap : INT QUIT; sh -c '" + before +
                                       " echo $$ > program.pid; ALSOFT_DRIVERS=null exec " +
                                       PROGRAM + " --terminal " + arguments +
                                       "'; echo \"program ended: $?\"; stty -a; sleep 600");
    }

    int programId() const {
        return std::atoi(tw_test::readFile(scratch.path() + "/program.pid").c_str());
    }

    bool waitForStartScreen() const { return pane.waitForText("[SPACE] start"); }

    // The program's exit status as the shell saw it; -1000 when it did not end in time.
    int waitForEnd() const {
        if (!pane.waitForText("program ended: ")) {
            return -1000;
        }
        const std::string all = pane.capture().joined();
        return std::atoi(all.c_str() + all.find("program ended: ") + 15);
    }

    // Back on the main screen with the cursor shown, and the line discipline cooked
    // with its echo: a shell works in it again.
    void expectRestored() const {
        EXPECT_EQ(pane.query("#{alternate_on} #{cursor_flag}"), "0 1");
        const std::string modes = pane.capture().joined();
        EXPECT_NE(modes.find(" icanon "), std::string::npos) << modes;
        EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    }

    // Escape, which ends the program from the start and the prize screens.
    void quit() const {
        pane.sendKeys("Escape");
        EXPECT_EQ(waitForEnd(), 0);
        expectRestored();
    }

    tw_test::ScratchDir scratch;
    tw_test::TerminalPane pane;
};

// The first row from the top where the text shows, and its column; false when none.
bool find(const tw_test::TerminalScreen& screen, const std::string& text, int& row, int& column,
          int first_row = 0) {
    for (size_t r = static_cast<size_t>(first_row); r < screen.text.size(); ++r) {
        const size_t at = screen.text[r].find(text);
        if (at != std::string::npos) {
            row = static_cast<int>(r);
            column = static_cast<int>(at);
            return true;
        }
    }
    return false;
}

const char* const CRATE_TOP = "#=========#";
const char* const TOWER_BASE = ".=================.";

// Drops the swinging crate once its left edge is where wanted says.
bool dropWhen(const tw_test::TerminalPane& pane, const std::function<bool(int, int)>& wanted) {
    const bool aimed = pane.waitFor([&](const tw_test::TerminalScreen& screen) {
        int crate_row = 0;
        int crate_column = 0;
        int base_row = 0;
        int base_column = 0;
        return find(screen, CRATE_TOP, crate_row, crate_column) && crate_row < 10 &&
               find(screen, TOWER_BASE, base_row, base_column) && wanted(crate_column, base_column);
    });
    if (aimed) {
        pane.sendKeys("Space");
    }
    return aimed;
}

// From the start screen: games with one crate dropped onto the middle of the tower,
// which leaves room for a slow look and a late key either way, until one stacks (a
// machine busy enough can still delay the key past the tower: that game is lost, and
// the next one tries again). After the stack no more keys, so that the tower scrolls
// its top out and the end screen comes on its own. games: how many were started.
void stackOneAndMiss(const tw_test::TerminalPane& pane, int& games) {
    constexpr int MOST_GAMES = 5;
    for (games = 1; games <= MOST_GAMES; ++games) {
        pane.sendKeys("Space");
        ASSERT_TRUE(pane.waitForText("Points: 0"));
        ASSERT_TRUE(dropWhen(pane, [](int crate, int base) {
            // The crate is 11 wide, the base 19.
            return crate >= base + 3 && crate <= base + 5;
        }));
        bool stacked = false;
        ASSERT_TRUE(pane.waitFor([&](const tw_test::TerminalScreen& screen) {
            stacked = screen.joined().find("Points: 10") != std::string::npos;
            return stacked ||
                   screen.joined().find("The tower has come to an end.") != std::string::npos;
        }));
        if (stacked) {
            ASSERT_TRUE(pane.waitForText("The tower has come to an end.", 60000));
            return;
        }
        pane.sendKeys("Space");
        ASSERT_TRUE(pane.waitForText("YOU WON: NOTHING."));
        pane.sendKeys("Space");
        ASSERT_TRUE(pane.waitForText("[SPACE] start"));
    }
    FAIL() << "no crate stacked in " << MOST_GAMES << " games";
}

// The lines of the run's summary on the pane.
std::string summaryOf(const tw_test::TerminalScreen& screen) {
    std::string summary;
    for (const std::string& row : screen.text) {
        if (row.rfind("game ", 0) == 0) {
            summary += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
        }
    }
    return summary;
}

TEST(TerminalPlay, AGameFromTheStartScreenToItsPrizeAndBack) {
    InTerminal game;
    game.start("");
    ASSERT_TRUE(game.waitForStartScreen());
    const tw_test::TerminalScreen start = game.pane.capture();
    // On the alternate screen, the cursor hidden.
    EXPECT_EQ(game.pane.query("#{alternate_on} #{cursor_flag}"), "1 0");
    EXPECT_EQ(start.colorsOf("Cash Spent: $ 0"), "gggg.gggggg.g.g");
    int row = 0;
    int column = 0;
    ASSERT_TRUE(find(start, "[SPACE] start", row, column));
    EXPECT_EQ(start.colors[static_cast<size_t>(row)].find('?'), std::string::npos)
        << "every character bold over black: " << start.colors[static_cast<size_t>(row)];

    int games = 0;
    ASSERT_NO_FATAL_FAILURE(stackOneAndMiss(game.pane, games));
    EXPECT_NE(game.pane.capture().joined().find("Cash Spent: $ " + std::to_string(games)),
              std::string::npos);
    game.pane.sendKeys("Space");
    ASSERT_TRUE(game.pane.waitForText("YOU WON: A ROLL OF TOILET PAPER!"));
    game.quit();
}

// --- Ways out ------------------------------------------------------------------------

struct WayOut {
    const char* name;
    // A signal sent to the program, or keys typed when 0.
    int signal_number;
    const char* keys;
    int status;  // as the shell reports it
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class TerminalWayOut : public testing::TestWithParam<WayOut> {};

TEST_P(TerminalWayOut, LeavesTheTerminalAsItWas) {
    const WayOut& way = GetParam();
    InTerminal game;
    game.start("");
    ASSERT_TRUE(game.waitForStartScreen());
    if (way.signal_number != 0) {
        ASSERT_GT(game.programId(), 0);
        ASSERT_EQ(kill(game.programId(), way.signal_number), 0);
    } else {
        game.pane.sendKeys(way.keys);
    }
    EXPECT_EQ(game.waitForEnd(), way.status);
    game.expectRestored();
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalWayOut,
                         testing::Values(WayOut{"escape", 0, "Escape", 0},
                                         WayOut{"ctrl_c", 0, "C-c", 128 + SIGINT},
                                         WayOut{"sigint", SIGINT, "", 128 + SIGINT},
                                         WayOut{"sigterm", SIGTERM, "", 128 + SIGTERM},
                                         WayOut{"sighup", SIGHUP, "", 128 + SIGHUP},
                                         WayOut{"sigquit", SIGQUIT, "", 128 + SIGQUIT}),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             return info.param.name;
                         });

// As nohup leaves it: the hang-up does not end the game, which plays on in its screen.
TEST(TerminalWayOut, NotASignalThatWasIgnoredAtTheStart) {
    InTerminal game;
    game.start("", "trap \"\" HUP;");
    ASSERT_TRUE(game.waitForStartScreen());
    ASSERT_EQ(kill(game.programId(), SIGHUP), 0);
    game.pane.sendKeys("Space");
    ASSERT_TRUE(game.pane.waitForText("Points: 0"));
    EXPECT_EQ(game.pane.query("#{alternate_on}"), "1");
    game.quit();
}

TEST(TerminalStop, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
    InTerminal game;
    // A shell with job control, as a player's is: the stopped program is its job.
    game.pane.start(game.scratch.path(),
                    "set -m; ALSOFT_DRIVERS=null " + PROGRAM +
                        " --terminal; echo \"program stopped: $?\"; stty -a; read go; "
                        "fg; echo \"program ended: $?\"; stty -a; sleep 600");
    ASSERT_TRUE(game.waitForStartScreen());
    game.pane.sendKeys("C-z");
    ASSERT_TRUE(game.pane.waitForText("program stopped: " + std::to_string(128 + SIGTSTP)));
    game.expectRestored();
    game.pane.sendKeys("Enter");
    ASSERT_TRUE(game.pane.waitFor([](const tw_test::TerminalScreen& screen) {
        return screen.joined().find("[SPACE] start") != std::string::npos &&
               screen.joined().find("program stopped") == std::string::npos;
    }));
    game.quit();
}

// --- The terminal's size -------------------------------------------------------------

struct Size {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.name;
}

class TerminalTooSmall : public testing::TestWithParam<Size> {};

TEST_P(TerminalTooSmall, SaysWhatIsNeededAndPlaysOnceLargeEnough) {
    const Size& size = GetParam();
    InTerminal game(size.width, size.height);
    game.start("");
    const std::string says =
        "This terminal is " + std::to_string(size.width) + " x " + std::to_string(size.height);
    ASSERT_TRUE(game.pane.waitFor([&](const tw_test::TerminalScreen& screen) {
        // The message may be wrapped over several rows.
        std::string words;
        for (const std::string& row : screen.text) {
            words += row.substr(0, row.find_last_not_of(' ') + 1) + " ";
        }
        return words.find(says) != std::string::npos &&
               words.find("needs at least 80 x 24") != std::string::npos;
    })) << game.pane.capture().joined();
    EXPECT_EQ(game.pane.capture().joined().find("[SPACE] start"), std::string::npos);
    game.pane.resize(80, 24);
    ASSERT_TRUE(game.waitForStartScreen());
    game.quit();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalTooSmall,
                         testing::Values(Size{"narrower", 79, 24}, Size{"shorter", 80, 23},
                                         Size{"small", 40, 12}),
                         [](const testing::TestParamInfo<Size>& info) { return info.param.name; });

TEST(TerminalLarger, ShowsTheGridInTheMiddle) {
    InTerminal game(100, 30);
    game.start("");
    ASSERT_TRUE(game.waitForStartScreen());
    int row = 0;
    int column = 0;
    ASSERT_TRUE(find(game.pane.capture(), "Cash Spent: $ 0", row, column));
    // 10 columns and 3 rows in, where the window has it at (6, 22).
    EXPECT_EQ(column, 10 + 6);
    EXPECT_EQ(row, 3 + 22);
    game.pane.sendKeys("Escape");
    EXPECT_EQ(game.waitForEnd(), 0);
}

// --- Demos ---------------------------------------------------------------------------

TEST(TerminalDemo, PrizeDemoReplaysInTheTerminalToItsSummary) {
    InTerminal game;
    game.start("--play " + DEMOS + "prize-cool.demo --fast");
    EXPECT_EQ(game.waitForEnd(), 0);
    EXPECT_NE(game.pane.capture().joined().find("game 1: 500 points, prize-cool"),
              std::string::npos)
        << game.pane.capture().joined();
    game.expectRestored();
}

TEST(TerminalDemo, RecordedInTheTerminalReplaysInAWindowToTheSameSummary) {
    InTerminal game;
    game.start("--record game.demo");
    ASSERT_TRUE(game.waitForStartScreen());
    int games = 0;
    ASSERT_NO_FATAL_FAILURE(stackOneAndMiss(game.pane, games));
    game.pane.sendKeys("Escape");
    ASSERT_EQ(game.waitForEnd(), 0);
    const std::string recorded = summaryOf(game.pane.capture());
    EXPECT_NE(recorded.find("game " + std::to_string(games) + ": 10 points, prize-toilet-paper\n"),
              std::string::npos)
        << game.pane.capture().joined();

    tw_test::Program window;
    window.setEnvironment("ALSOFT_DRIVERS", "null");
    window.start({"--play", game.scratch.path() + "/game.demo", "--fast"});
    ASSERT_EQ(window.waitForExit(60000), 0) << window.output();
    EXPECT_NE(window.output().find(recorded), std::string::npos) << window.output();
}

TEST(TerminalStartUp, WithoutATerminalSaysSoAndEnds) {
    tw_test::ScratchDir scratch;
    scratch.copyGameData();
    // setsid: a session of its own, with no terminal.
    const std::string said =
        tw_test::runCommand("cd " + scratch.path() + " && ALSOFT_DRIVERS=null setsid -w " +
                            PROGRAM + " --terminal < /dev/null 2>&1; echo \"status $?\"");
    EXPECT_NE(said.find("ERROR in DisplayManager.startUp(): no terminal to play in.\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("status 255"), std::string::npos) << said;
}

TEST(TerminalStartUp, ATerminalTypeWithoutATerminfoEntrySaysSoAndEnds) {
    InTerminal game;
    game.pane.start(game.scratch.path(), "TERM=no-such-term ALSOFT_DRIVERS=null " + PROGRAM +
                                             " --terminal; echo \"program ended: $?\"; sleep 600");
    EXPECT_EQ(game.waitForEnd(), 255);
    EXPECT_NE(game.pane.capture().joined().find(
                  "ERROR in DisplayManager.startUp(): cannot draw on a \"no-such-term\" terminal."),
              std::string::npos)
        << game.pane.capture().joined();
}

TEST(TerminalStartUp, NoSoundDeviceIsSaidBeforeTheScreenIsTaken) {
    InTerminal game;
    // No OpenAL driver that could open a device.
    game.pane.start(game.scratch.path(), "ALSOFT_DRIVERS=no-such-backend " + PROGRAM +
                                             " --terminal; echo \"program ended: $?\"; sleep 600");
    ASSERT_TRUE(game.waitForStartScreen());
    EXPECT_EQ(game.pane.capture().joined().find("WARNING"), std::string::npos);
    game.pane.sendKeys("Escape");
    EXPECT_EQ(game.waitForEnd(), 0);
    // Back on the main screen the warning stands above where the game was.
    EXPECT_NE(game.pane.capture().joined().find("WARNING: no sound device; the game runs silent."),
              std::string::npos)
        << game.pane.capture().joined();
}

}  // namespace
