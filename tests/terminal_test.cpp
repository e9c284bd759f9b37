#include "Terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Demo.h"
#include "DisplayManager.h"
#include "GameManager.h"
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
    // Typed one after the other, with a pause longer than an Escape's wait between; ""
    // waits until every key typed is up again.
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

// Polls until no key that the events pressed is still down; false when one still is
// after a time far longer than any key's wait for its repeats.
bool pollUntilAllUp(tw::TerminalInput& input, std::vector<tw::DemoEvent>& events) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        input.pollEvents(events);
        std::set<tw::Key> down;
        for (const tw::DemoEvent& event : events) {
            if (event.key_action == tw::KeyAction::PRESSED) {
                down.insert(event.key);
            } else {
                down.erase(event.key);
            }
        }
        if (down.empty()) {
            return true;
        }
        (void)poll(nullptr, 0, 5);
    }
    return false;
}

// In a child whose terminal is the pseudo-terminal, taken over as the game does, with
// the terminal's keys read from it: body's result is the child's exit status.
int withKeys(tw_test::PseudoTerminal& terminal,
             const std::function<int(tw::Terminal&, tw::TerminalInput&)>& body) {
    return terminal.run([&] {
        tw::Terminal tty;
        if (tty.open() != 0) {
            return 1;
        }
        tty.takeOver();
        tw::TerminalInput input(tty);
        const int result = body(tty, input);
        tty.restore();
        return result;
    });
}

// Typed into the terminal, then a while of frames' polls longer than an Escape's wait.
bool typeAndPoll(tw_test::PseudoTerminal& terminal, const std::string& keys,
                 tw::TerminalInput& input, std::vector<tw::DemoEvent>& events) {
    if (write(terminal.keyboard(), keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        return false;
    }
    pollFor(input, events, 4 * static_cast<int>(tw::TerminalInput::ESCAPE_WAIT.count()));
    return true;
}

// The chunks typed one after the other (typeAndPoll()), and at the end polls until every
// key is up. Then what the keys became goes to check, whose result is the child's exit
// status.
int typeInto(tw_test::PseudoTerminal& terminal, const std::vector<std::string>& chunks,
             const std::function<int(tw::Terminal&, const std::vector<tw::DemoEvent>&)>& check) {
    return withKeys(terminal, [&](tw::Terminal& tty, tw::TerminalInput& input) {
        std::vector<tw::DemoEvent> events;
        for (const std::string& chunk : chunks) {
            const bool typed = chunk.empty() ? pollUntilAllUp(input, events)
                                             : typeAndPoll(terminal, chunk, input, events);
            if (!typed) {
                return 1;
            }
        }
        return pollUntilAllUp(input, events) ? check(tty, events) : 1;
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
        // A key typed again before its wait is over is held: each repeat presses it again.
        Typing{"letters_either_case", {"cC"}, "key pressed c, key pressed c, key released c"},
        Typing{"enter_and_digit",
               {"\r0"},
               "key pressed enter, key released enter, key pressed digit0, key released digit0"},
        Typing{"lone_escape", {"\x1b"}, "key pressed escape, key released escape"},
        Typing{"escape_then_space",
               {"\x1b", " "},
               "key pressed escape, key released escape, key pressed space, key released space"},
        Typing{"two_escapes",
               {"\x1b\x1b"},
               "key pressed escape, key pressed escape, key released escape"},
        Typing{"arrow", {"\x1b[A"}, "key pressed up-arrow, key released up-arrow"},
        Typing{
            "arrow_in_keypad_mode", {"\x1bOB"}, "key pressed down-arrow, key released down-arrow"},
        Typing{"function_key", {"\x1b[24~"}, "key pressed f12, key released f12"},
        Typing{"key_without_engine_key",
               {"\x1b[3~\x7f"},
               "key pressed none, key pressed none, key released none"},
        Typing{"alt_and_key",
               {"\x1b"
                "c"},
               "key pressed escape, key released escape, key pressed c, key released c"},
        Typing{"held_space_repeating",
               {" ", " ", " ", " "},
               "key pressed space, key pressed space, key pressed space, key pressed space, "
               "key released space"},
        // A terminal repeats only the last key pressed.
        Typing{"another_key_ends_a_hold",
               {" ", " ", "c"},
               "key pressed space, key pressed space, key released space, key pressed c, "
               "key released c"},
        Typing{"typed_again_once_up",
               {" ", "", " "},
               "key pressed space, key released space, key pressed space, key released space"},
        Typing{"answer_to_a_query", {"\x1b[?62;22c"}, ""},
        // Without the terminal's answer its key events are not taken for granted.
        Typing{"kitty_release_unasked", {"\x1b[32;1:3u"}, "key released space"},
        Typing{"kitty_events",
               {"\x1b[?0u", "\x1b[32u\x1b[32;1:2u\x1b[32;1:3u\x1b[27u\x1b[27;1:3u"},
               "key pressed space, key pressed space, key released space, key pressed escape, "
               "key released escape"}),
    [](const testing::TestParamInfo<Typing>& info) { return info.param.name; });

struct Holding {
    const char* name;
    // Typed first: the terminal's answer to the kitty protocol's query, or nothing.
    const char* answer;
    const char* press;
    const char* repeat;
    // The key's release, or "" where the terminal cannot say it.
    const char* release;
};

void PrintTo(const Holding& holding, std::ostream* out) {
    *out << holding.name;
}

class TerminalKeyHeld : public testing::TestWithParam<Holding> {};

// Down from its press on, through its repeats, and up again once released.
TEST_P(TerminalKeyHeld, IsDownUntilReleased) {
    const Holding& holding = GetParam();
    tw_test::PseudoTerminal terminal;
    const int status = withKeys(terminal, [&](tw::Terminal&, tw::TerminalInput& input) {
        std::vector<tw::DemoEvent> events;
        int result = 0;
        for (const std::string chunk : {holding.answer, holding.press, holding.repeat}) {
            if (!typeAndPoll(terminal, chunk, input, events)) {
                return 1;
            }
            result |= chunk == holding.answer || input.isHeld(tw::Key::SPACE) ? 0 : 2;
        }
        if (!typeAndPoll(terminal, holding.release, input, events)) {
            return 1;
        }
        result |= pollUntilAllUp(input, events) ? 0 : 4;
        return result | (input.isHeld(tw::Key::SPACE) ? 8 : 0);
    });
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeyHeld,
                         testing::Values(Holding{"repeating", "", " ", " ", ""},
                                         Holding{"kitty_events", "\x1b[?0u", "\x1b[32u",
                                                 "\x1b[32;1:2u", "\x1b[32;1:3u"}),
                         [](const testing::TestParamInfo<Holding>& info) {
                             return info.param.name;
                         });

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

// A player holding Space down on the start screen for 3.5 s, the terminal repeating it
// after half a second and then 25 times a second: one press with its repeats and one
// release, which starts one game.
TEST(TerminalKeyHeld, HoldingSpacePlaysAsOnePressAndOneRelease) {
    tw_test::ScratchDir scratch;
    scratch.copyGameData();
    tw_test::PseudoTerminal terminal;
    std::thread typist;
    std::atomic<bool> held_long_enough{false};
    bool escape_typed = false;
    const auto type = [&](const char* keys) {
        EXPECT_EQ(write(terminal.keyboard(), keys, std::strlen(keys)),
                  static_cast<ssize_t>(std::strlen(keys)));
    };
    const int status = terminal.run(
        [&] {
            if (chdir(scratch.path().c_str()) != 0) {
                return 126;
            }
            setenv("ALSOFT_DRIVERS", "null", 1);
            execl(PROGRAM.c_str(), "tallowick", "--terminal", "--record", "game.demo", nullptr);
            return 127;
        },
        60000,
        [&](const std::string& shown) {
            if (!typist.joinable() && shown.find("[SPACE]") != std::string::npos) {
                typist = std::thread([&] {
                    type(" ");
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    for (int repeat = 0; repeat < 75; ++repeat) {
                        type(" ");
                        std::this_thread::sleep_for(std::chrono::milliseconds(40));
                    }
                    held_long_enough = true;
                });
            }
            // Once let go, the game it started shows; Escape ends the run there.
            if (held_long_enough && !escape_typed && shown.rfind("Points") != std::string::npos) {
                type("\x1b");
                escape_typed = true;
            }
        });
    if (typist.joinable()) {
        typist.join();
    }
    ASSERT_EQ(status, 0);
    std::vector<std::string> space_lines;
    std::istringstream demo(tw_test::readFile(scratch.path() + "/game.demo"));
    for (std::string line; std::getline(demo, line);) {
        if (line.find(" space") != std::string::npos) {
            space_lines.push_back(line.substr(line.find(' ') + 1));
        }
    }
    ASSERT_GE(space_lines.size(), 3u);
    EXPECT_EQ(std::count(space_lines.begin(), space_lines.end(), "key released space"), 1);
    EXPECT_EQ(space_lines.back(), "key released space");
}

// --- Drawing ------------------------------------------------------------------------

// Between the frames of a drawing test, so that each frame's bytes can be told apart.
const char* const FRAME_END = "<frame>";

// In a child on the pseudo-terminal (80 x 24, an xterm unless another terminal type is
// named): an empty first frame, then the frames that draw() makes, each presented and
// followed by FRAME_END. What each of those sent, in order.
std::vector<std::string> framesSent(
    const std::vector<std::function<void(tw::TerminalDisplay&)>>& draws,
    const char* terminal_type = tw_test::PseudoTerminal::TERMINAL_TYPE) {
    tw_test::PseudoTerminal terminal;
    const int status = terminal.run([&] {
        setenv("TERM", terminal_type, 1);
        tw::Terminal tty;
        if (tty.open() != 0) {
            return 1;
        }
        tw::TerminalDisplay display(tty, 80, 24, "Tallowick");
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

// Draws the text along the top row.
std::function<void(tw::TerminalDisplay&)> drawRow(const std::string& text,
                                                  tw::Color color = tw::Color::WHITE) {
    return [text, color](tw::TerminalDisplay& display) {
        for (size_t i = 0; i < text.size(); ++i) {
            display.draw(static_cast<float>(i), 0, text[i], color);
        }
    };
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
// black shows as a blank, and a colour outside the eight keeps the one before. The
// cursor and the ink are known from the frame before: a move along the row is enough,
// and the ink is not set again.
TEST(TerminalFrame, SendsOnlyWhatChanged) {
    const std::vector<std::string> frames =
        framesSent({drawRow("ABCDE", tw::Color::WHITE), drawRow("AXCYE", tw::Color::WHITE),
                    drawRow("AXCYE", static_cast<tw::Color>(9)), drawRow("AX YE", tw::Color::WHITE),
                    drawRow("AXCYE", tw::Color::BLACK)});
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], "\x1b[1;1H\x1b[37mABCDE");
    EXPECT_EQ(frames[1], "\x1b[2GXCY");
    EXPECT_EQ(frames[2], "");
    EXPECT_EQ(frames[3], "\x1b[3G ");
    EXPECT_EQ(frames[4], "\x1b[1G\x1b[K");
}

// --- Terminal types ------------------------------------------------------------------

struct TerminalType {
    const char* name;
    const char* term;
    // Whether its terminfo entry has colours.
    bool colors;
};

void PrintTo(const TerminalType& type, std::ostream* out) {
    *out << type.name;
}

// Some of them ask for padding after their sequences ("$<5>" in vt100's).
const TerminalType TERMINAL_TYPES[] = {
    {"vt100", "vt100", false},  {"vt102", "vt102", false},
    {"vt220", "vt220", false},  {"ansi", "ansi", true},
    {"linux", "linux", true},   {"xterm", "xterm", true},
    {"screen", "screen", true}, {"tmux_256color", "tmux-256color", true},
};

const auto TYPE_NAME = [](const testing::TestParamInfo<TerminalType>& info) {
    return std::string(info.param.name);
};

class TerminalOfType : public testing::TestWithParam<TerminalType> {};

// Every sequence as terminfo means it: no padding mark written as text, from the
// terminal taken to a frame drawn and the terminal given back.
TEST_P(TerminalOfType, GetsNoPaddingMarkAsText) {
    tw_test::PseudoTerminal terminal;
    const int status = terminal.run([&] {
        setenv("TERM", GetParam().term, 1);
        tw::Terminal tty;
        if (tty.open() != 0) {
            return 1;
        }
        tw::TerminalDisplay display(tty, 80, 24, "Tallowick");
        for (int row = 0; row < 24; row += 3) {
            display.draw(static_cast<float>(row), static_cast<float>(row), 'X', tw::Color::RED);
        }
        display.present();
        tty.restore();
        return 0;
    });
    ASSERT_EQ(status, 0);
    const std::string& shown = terminal.output();
    EXPECT_EQ(shown.find("$<"), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'X'), 8);
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalOfType, testing::ValuesIn(TERMINAL_TYPES), TYPE_NAME);

// A signal that ends the program comes while a long frame is being written, to a thread
// other than the one writing: the frame still goes out whole, and the terminal is given
// back after it.
TEST(TerminalSignals, GiveTheTerminalBackBetweenFramesOnly) {
    const std::string frame(8 << 20, 'x');
    tw_test::PseudoTerminal terminal;
    bool typed = false;
    (void)terminal.run(
        [&] {
            tw::Terminal tty;
            if (tty.open() != 0) {
                return 1;
            }
            tty.takeOver();
            // Once the test has seen the frame begin, it types a key: the signal then.
            std::thread signaller([] {
                const int keys = open("/dev/tty", O_RDONLY | O_CLOEXEC);
                pollfd typed_key{keys, POLLIN, 0};
                (void)poll(&typed_key, 1, 60000);
                (void)kill(getpid(), SIGTERM);
                close(keys);
            });
            tty.write(frame);
            signaller.join();
            tty.restore();
            return 0;
        },
        60000,
        [&](const std::string& shown) {
            if (!typed && shown.find("xxxx") != std::string::npos) {
                typed = write(terminal.keyboard(), " ", 1) == 1;
            }
        });
    ASSERT_TRUE(typed);
    const std::string& shown = terminal.output();
    const size_t at = shown.find(frame);
    ASSERT_NE(at, std::string::npos) << "the frame was cut";
    EXPECT_NE(shown.find("\x1b[?1049l", at + frame.size()), std::string::npos);
}

struct Rewrite {
    const char* name;
    // Row 0 of the frame before and of the frame, in white.
    const char* before;
    const char* after;
    // What the frame sends on an xterm, whose cursor the frame before left at its end.
    const char* sent;
};

void PrintTo(const Rewrite& rewrite, std::ostream* out) {
    *out << rewrite.name;
}

class TerminalRewrite : public testing::TestWithParam<Rewrite> {};

// Blanks and runs of one character take the shortest of what terminfo offers: the
// cells written, the rest of the row erased, cells erased where the cursor stands,
// or a character repeated.
TEST_P(TerminalRewrite, TakesTheFewestBytes) {
    const Rewrite& rewrite = GetParam();
    const std::vector<std::string> frames =
        framesSent({drawRow(rewrite.before), drawRow(rewrite.after)});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], rewrite.sent);
}

// A terminal whose erasing leaves its own background, not the one set (no bce), gets
// its blanks written over black.
TEST(TerminalFrame, BlanksStayBlackWhereErasingDoesNot) {
    const std::vector<std::string> frames =
        framesSent({drawRow("ABCDEFGHIJKLMNOPQRST"), drawRow("AB")}, "screen");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], "\x1b[3G" + std::string(18, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalRewrite,
    testing::Values(Rewrite{"one_blank_at_the_end", "ABCD", "ABC", "\x1b[4G "},
                    Rewrite{"the_rest_of_the_row", "ABCDEFGH", "AB", "\x1b[3G\x1b[K"},
                    Rewrite{"blanks_before_an_unchanged_cell", "ABCDEFGHIJKLMNOPQRST",
                            "A                  T", "\x1b[2G\x1b[18X"},
                    Rewrite{"blanks_then_a_change", "ABCDEFGHIJKLMNOPQRST", "A                  t",
                            "\x1b[2G \x1b[17bt"},
                    Rewrite{"a_short_run", "", "===", "\x1b[1;1H\x1b[37m==="},
                    Rewrite{"a_long_run", "", "==========", "\x1b[1;1H\x1b[37m=\x1b[9b"},
                    Rewrite{"a_run_on_from_the_cursor", "=====", "===============", "=\x1b[9b"},
                    Rewrite{"unchanged_cells_written_through", "A-B", "X-Y", "\x1b[1GX-Y"},
                    Rewrite{"a_gap_jumped", "A123456789B", "X123456789Y", "\x1b[1GX\x1b[9CY"}),
    [](const testing::TestParamInfo<Rewrite>& info) { return info.param.name; });

struct ModeAnswer {
    const char* name;
    // What the terminal answers to the queries at its takeover.
    const char* answer;
    bool synchronized;
};

void PrintTo(const ModeAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class TerminalSynchronizedOutput : public testing::TestWithParam<ModeAnswer> {};

// A terminal that reports the synchronized output mode as one it can set gets every
// frame between the mode's begin and end, and shows it only when it is whole; the
// answer is no key.
TEST_P(TerminalSynchronizedOutput, WrapsEachFrameWhereTheTerminalHasIt) {
    const ModeAnswer& answer = GetParam();
    tw_test::PseudoTerminal terminal;
    const int status = typeInto(terminal, {answer.answer},
                                [](tw::Terminal& tty, const std::vector<tw::DemoEvent>& events) {
                                    tw::TerminalDisplay display(tty, 80, 24, "Tallowick");
                                    display.present();
                                    tty.write(FRAME_END);
                                    display.draw(1, 1, 'X', tw::Color::RED);
                                    display.present();
                                    tty.write(FRAME_END);
                                    return events.empty() ? 0 : 1;
                                });
    ASSERT_EQ(status, 0);
    const std::string& shown = terminal.output();
    EXPECT_NE(shown.find("\x1b[?2026$p\x1b[c"), std::string::npos);
    const size_t start = shown.find(FRAME_END);
    ASSERT_NE(start, std::string::npos);
    const size_t from = start + std::string(FRAME_END).size();
    const std::string frame = shown.substr(from, shown.find(FRAME_END, from) - from);
    const std::string drawn = "\x1b[2;2H\x1b[31mX";
    EXPECT_EQ(frame, answer.synchronized ? "\x1b[?2026h" + drawn + "\x1b[?2026l" : drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalSynchronizedOutput,
    testing::Values(ModeAnswer{"reset", "\x1b[?2026;2$y\x1b[?62c", true},
                    ModeAnswer{"set", "\x1b[?2026;1$y\x1b[?62c", true},
                    ModeAnswer{"not_recognised", "\x1b[?2026;0$y\x1b[?62c", false},
                    ModeAnswer{"permanently_reset", "\x1b[?2026;4$y\x1b[?62c", false},
                    ModeAnswer{"no_answer", "\x1b[?62c", false}),
    [](const testing::TestParamInfo<ModeAnswer>& info) { return info.param.name; });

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
    testing::Values(BrightCase{"sixteen_colours", "xterm-256color", "\x1b[94mX"},
                    BrightCase{"eight_colours", "xterm", "\x1b[34mX"}),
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
        run(PROGRAM + " --terminal " + arguments, before);
    }

    // The game as a game built on the engine plays it, under its own title; after its
    // first frame it does what action says (terminal_game.cpp). before as for start().
    void startGame(const std::string& title, const std::string& action,
                   const std::string& before = "") {
        run(std::string(TW_TERMINAL_GAME) + " . \"" + title + "\" " + action, before);
    }

    // The name of a file the program made (in the data's directory), once it is there.
    bool waitForFile(const std::string& name) const {
        return pane.waitFor([&](const tw_test::TerminalScreen&) {
            return access((scratch.path() + "/" + name).c_str(), F_OK) == 0;
        });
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

private:
    // A command line that becomes the program, with start()'s before.
    void run(const std::string& program, const std::string& before = "") {
        // The inner shell leaves its process id for the signals and becomes the program.
        // Ctrl-C and Ctrl-\ reach the shell too, which waits on.
        pane.start(scratch.path(), "trap : INT QUIT; sh -c '" + before +
                                       " echo $$ > program.pid; ALSOFT_DRIVERS=null exec " +
                                       program +
                                       "'; echo \"program ended: $?\"; stty -a; sleep 600");
    }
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

// Its stack overflowing, the program dies of it with the terminal given back.
TEST(TerminalWayOut, AStackOverflowLeavesTheTerminalAsItWas) {
    InTerminal game;
    // The address sanitizer would end it with a report of its own.
    game.startGame("Nine Lives", "overflow",
                   "export ASAN_OPTIONS=\"$ASAN_OPTIONS:handle_segv=0\";");
    EXPECT_EQ(game.waitForEnd(), 128 + SIGSEGV);
    game.expectRestored();
}

// The terminal hangs up, and the shell in between takes the signal that says so: the
// program ends all the same, as it would on that signal.
TEST(TerminalWayOut, ATerminalGoneEndsTheProgramAsItsHangUpWould) {
    InTerminal game;
    game.pane.start(game.scratch.path(),
                    "trap : HUP INT QUIT; sh -c 'echo $$ > program.pid; ALSOFT_DRIVERS=null exec " +
                        PROGRAM + " --terminal'; echo $? > status");
    ASSERT_TRUE(game.waitForStartScreen());
    const int program = game.programId();
    ASSERT_GT(program, 0);
    game.pane.close();
    const std::string status = game.scratch.path() + "/status";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (tw_test::readFile(status).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool ended = !tw_test::readFile(status).empty();
    if (!ended) {
        (void)kill(program, SIGKILL);
    }
    ASSERT_TRUE(ended) << "the program played on without its terminal";
    EXPECT_EQ(std::atoi(tw_test::readFile(status).c_str()), 128 + SIGHUP);
}

// What the program prints while it plays (a message of the engine's, a game's own
// warning, a line on standard error) stays out of the picture: it goes to the log and
// shows once the terminal is given back.
TEST(TerminalPrinted, StaysOutOfThePictureAndShowsAfterIt) {
    InTerminal game;
    game.startGame("Nine Lives", "print");
    ASSERT_TRUE(game.waitForStartScreen());
    ASSERT_TRUE(game.waitForFile("acted"));
    const char* const printed[] = {"WARNING: the game's own warning.", "A line on standard error.",
                                   "ResourceManager.getSprite() - Sprite not found."};
    // The credits screen drawn after the lines were printed: had they gone to the
    // terminal, they would be on it by then.
    game.pane.sendKeys("c");
    ASSERT_TRUE(game.pane.waitForText("#####  #####   ######  #####"));
    const std::string picture = game.pane.capture().joined();
    for (const char* line : printed) {
        EXPECT_EQ(picture.find(line), std::string::npos) << picture;
    }
    game.pane.sendKeys("Space");
    ASSERT_TRUE(game.waitForStartScreen());
    game.quit();
    const std::string after = game.pane.capture().joined();
    const std::string log = tw_test::readFile(game.scratch.path() + "/tallowick.log");
    for (const char* line : printed) {
        EXPECT_NE(after.find(line), std::string::npos) << after;
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

// The signals from outside reach the main thread only, so that their handlers never
// write to the terminal from another thread (the audio device's), in the middle of a
// frame: every other thread has them blocked.
TEST(TerminalSignals, AreBlockedInEveryThreadButTheMainOne) {
    InTerminal game;
    game.start("");
    ASSERT_TRUE(game.waitForStartScreen());
    const std::string tasks = "/proc/" + std::to_string(game.programId()) + "/task";
    int other_threads = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        const std::string status = tw_test::readFile(task.path().string() + "/status");
        const size_t at = status.find("SigBlk:");
        ASSERT_NE(at, std::string::npos) << status;
        const unsigned long long blocked = std::stoull(status.substr(at + 7), nullptr, 16);
        const bool main_thread = task.path().filename() == std::to_string(game.programId());
        other_threads += main_thread ? 0 : 1;
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
            EXPECT_EQ((blocked >> (signal_number - 1) & 1) != 0, !main_thread)
                << task.path() << " signal " << signal_number;
        }
    }
    EXPECT_GT(other_threads, 0);
    game.quit();
}

// --- The terminal's size -------------------------------------------------------------

struct Size {
    const char* name;
    int width;
    int height;
    // The title of a game built on the engine, or null for this game.
    const char* title;
};

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.name;
}

class TerminalTooSmall : public testing::TestWithParam<Size> {};

TEST_P(TerminalTooSmall, SaysWhatIsNeededAndPlaysOnceLargeEnough) {
    const Size& size = GetParam();
    InTerminal game(size.width, size.height);
    if (size.title != nullptr) {
        game.startGame(size.title, "play");
    } else {
        game.start("");
    }
    const std::string says =
        "This terminal is " + std::to_string(size.width) + " x " + std::to_string(size.height);
    const std::string needs =
        std::string(size.title != nullptr ? size.title : "Tallowick") + " needs at least 80 x 24";
    ASSERT_TRUE(game.pane.waitFor([&](const tw_test::TerminalScreen& screen) {
        // The message may be wrapped over several rows.
        std::string words;
        for (const std::string& row : screen.text) {
            words += row.substr(0, row.find_last_not_of(' ') + 1) + " ";
        }
        return words.find(says) != std::string::npos && words.find(needs) != std::string::npos;
    })) << game.pane.capture().joined();
    EXPECT_EQ(game.pane.capture().joined().find("[SPACE] start"), std::string::npos);
    game.pane.resize(80, 24);
    ASSERT_TRUE(game.waitForStartScreen());
    game.quit();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalTooSmall,
                         testing::Values(Size{"narrower", 79, 24, nullptr},
                                         Size{"shorter", 80, 23, nullptr},
                                         Size{"small", 40, 12, nullptr},
                                         Size{"small_for_a_game_of_its_own", 40, 12, "Nine Lives"}),
                         [](const testing::TestParamInfo<Size>& info) { return info.param.name; });

class TerminalOfTypePlayed : public testing::TestWithParam<TerminalType> {};

// The start screen reads back as its sprite draws it, each character where it belongs,
// in its colour where the terminal has colours.
TEST_P(TerminalOfTypePlayed, ShowsTheStartScreenAsDrawn) {
    const TerminalType& type = GetParam();
    InTerminal game;
    game.start("", std::string("export TERM=") + type.term + ";");
    ASSERT_TRUE(game.waitForStartScreen());
    std::vector<std::string> sprite;
    std::istringstream file(
        tw_test::readFile(std::string(TW_SOURCE_DIR) + "/sprites/game-start-spr.txt"));
    for (std::string line; std::getline(file, line);) {
        sprite.push_back(line);
    }
    // Two frames of 19 rows after the five lines of the header.
    ASSERT_EQ(sprite.size(), 5u + 2 * 19);
    const int top = 2;
    const int left = 2;
    tw_test::TerminalScreen screen;
    // The frame may change between two captures: one capture holds one frame whole.
    ASSERT_TRUE(game.pane.waitFor([&](const tw_test::TerminalScreen& seen) {
        screen = seen;
        for (size_t frame = 0; frame < 2; ++frame) {
            bool same = true;
            for (size_t row = 0; row < 19 && same; ++row) {
                const std::string& drawn = sprite[5 + frame * 19 + row];
                same = seen.text.size() > top + row &&
                       seen.text[top + row].compare(left, drawn.size(), drawn) == 0;
            }
            if (same) {
                return true;
            }
        }
        return false;
    })) << screen.joined();
    EXPECT_EQ(screen.joined().find("$<"), std::string::npos) << screen.joined();
    int row = 0;
    int column = 0;
    ASSERT_TRUE(find(screen, "Cash Spent: $ 0", row, column)) << screen.joined();
    EXPECT_EQ(row, 22);
    EXPECT_EQ(column, 6);
    if (type.colors) {
        EXPECT_EQ(screen.colorsOf("Cash Spent: $ 0"), "gggg.gggggg.g.g");
        EXPECT_EQ(screen.colorsOf("[SPACE] start"), "yyyyyyy.yyyyy");
    }
    game.quit();
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalOfTypePlayed, testing::ValuesIn(TERMINAL_TYPES), TYPE_NAME);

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

// A game may stop the engine and start it again: each start takes the terminal again,
// each stop gives it back.
TEST(TerminalStartUp, TheEngineStartsAgainAfterItsShutDown) {
    constexpr int STARTS = 3;
    tw_test::PseudoTerminal terminal;
    const int status = terminal.run([] {
        const tw_test::ScratchDir scratch;
        tw::DisplayManager& display = tw::DisplayManager::getInstance();
        display.setTerminal(true);
        tw::GameManager& game = tw::GameManager::getInstance();
        for (int start = 1; start <= STARTS; start++) {
            if (game.startUp() != 0 || display.getTerminal() == nullptr) {
                return start;
            }
            game.runFrame();
            game.shutDown();
        }
        return 0;
    });
    EXPECT_EQ(status, 0) << "the start that failed";
    const std::string& shown = terminal.output();
    int taken = 0;
    for (size_t at = shown.find("\x1b[?1049h"); at != std::string::npos;
         at = shown.find("\x1b[?1049h", at + 1)) {
        taken++;
    }
    EXPECT_EQ(taken, STARTS);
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
