// Bytes sent to the terminal while the prize demo replays with --terminal in an 80 x 24
// pseudo-terminal, next to the bytes ncurses sends to draw the same frames with the same
// terminfo entry (an xterm's), phase by phase: the first frame, the start screen, the
// game, its end and the prize screen. Both outputs are replayed into a grid of cells,
// which must show the same picture after every frame. Where the game's output does not
// fit the picture, or ncurses' differs from it, the first such frame is told and the
// tool fails. terminal_bytes_bench [demo file].
#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Constants.h"
#include "Crate.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "GameEnd.h"
#include "GameStart.h"
#include "Options.h"
#include "PrizeScreen.h"
#include "Probe.h"
#include "PseudoTerminal.h"
#include "Terminal.h"
#include "TerminalGrid.h"
#include "TestSupport.h"
#include "WorldManager.h"

namespace {

using bench::Cell;
using bench::COLUMNS;
using bench::Grid;
using bench::Picture;
using bench::ROWS;

// Draws each picture as ncurses would for a program that draws the whole grid every
// frame, bold characters over black, and counts what each refresh sent.
class CursesRedraw {
public:
    CursesRedraw() : out(std::tmpfile()), in(std::fopen("/dev/null", "r")) {
        screen = newterm(tw_test::PseudoTerminal::TERMINAL_TYPE, out, in);
        start_color();
        for (short ink = 1; ink < 8; ++ink) {
            init_pair(ink, ink, COLOR_BLACK);
        }
        curs_set(0);
        bkgdset(' ' | COLOR_PAIR(7) | A_BOLD);
        (void)erase();
        std::fflush(out);
        sent = size();
        set_up = sent;
    }

    ~CursesRedraw() {
        endwin();
        delscreen(screen);
        std::fclose(out);
        std::fclose(in);
    }

    // The bytes this frame's refresh sent.
    std::string draw(const Picture& picture) {
        // A blank takes the ink of the character before it, whose ink does not show, so
        // that ncurses need not change colours for it.
        chtype ink = 7;
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLUMNS; ++c) {
                const Cell& cell = picture[static_cast<size_t>(r)][static_cast<size_t>(c)];
                if (cell.ch != ' ') {
                    ink = static_cast<chtype>(cell.ink);
                }
                mvaddch(r, c, static_cast<chtype>(cell.ch) | COLOR_PAIR(ink) | A_BOLD);
            }
        }
        refresh();
        std::fflush(out);
        const long now = size();
        std::string bytes = sentBetween(sent, now);
        sent = now;
        return bytes;
    }

    // What ncurses sent as it started, before the first refresh.
    std::string setUp() const { return sentBetween(0, set_up); }

private:
    long size() const { return lseek(fileno(out), 0, SEEK_END); }

    std::string sentBetween(long from, long to) const {
        std::string bytes(static_cast<size_t>(to - from), '\0');
        if (pread(fileno(out), bytes.data(), bytes.size(), from) !=
            static_cast<ssize_t>(bytes.size())) {
            bytes.clear();
        }
        return bytes;
    }

    std::FILE* out;
    std::FILE* in;
    SCREEN* screen = nullptr;
    long sent = 0;
    long set_up = 0;
};

// What a frame belongs to, by the screen shown while it was drawn.
const char* phaseOfWorld() {
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    const char* phase = "game";
    for (int i = 0; i < objects.getCount(); ++i) {
        const tw::Object* object = objects.at(i);
        if (dynamic_cast<const PrizeScreen*>(object) != nullptr) {
            return "prize";
        }
        if (dynamic_cast<const GameEnd*>(object) != nullptr) {
            phase = "end";
        } else if (dynamic_cast<const GameStart*>(object) != nullptr) {
            phase = "start";
        }
    }
    return phase;
}

const char* const PHASES[] = {"first frame", "start", "game", "end", "prize"};

}  // namespace

int main(int argc, char* argv[]) {
    const std::string demo =
        argc > 1 ? argv[1] : std::string(TW_SOURCE_DIR) + "/demos/prize-cool.demo";
    tw_test::ScratchDir scratch;
    scratch.copyGameData();
    const std::string frames_file = scratch.path() + "/frames";
    tw_test::PseudoTerminal terminal(COLUMNS, ROWS);
    const int status = terminal.run([&] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        // Each frame's phase and the bytes sent by its end, written as the next one starts.
        auto record = std::make_shared<std::ofstream>(frames_file);
        auto phase = std::make_shared<std::string>("first frame");
        return tw_test::runGame(
            {"tallowick", "--directory", scratch.path(), "--terminal", "--play", demo, "--fast"},
            [&] {
                auto* probe = new tw_test::Probe;
                probe->on_event = [record, phase](const tw::Event* event) {
                    if (event->getType() == tw::EVENT_TYPE_STEP &&
                        static_cast<const tw::EventStep*>(event)->getStepCount() > 0) {
                        *record
                            << tw::DisplayManager::getInstance().getTerminal()->getBytesWritten()
                            << ' ' << *phase << '\n';
                        *phase = phaseOfWorld();
                    }
                };
                probe->on_destroy = [record] { record->flush(); };
            });
    });
    if (status != 0) {
        std::fprintf(stderr, "terminal_bytes_bench: the replay failed (%d)\n", status);
        return 1;
    }

    // The game's counted bytes start at its takeover's query, after the uncounted
    // sequences that enter the alternate screen.
    const std::string& output = terminal.output();
    const size_t start = output.find("\x1b[?u");
    if (start == std::string::npos) {
        std::fprintf(stderr, "terminal_bytes_bench: the game never took the terminal over\n");
        return 1;
    }
    std::ifstream frames(frames_file);
    Grid ours;
    ours.boldOverBlack();
    CursesRedraw curses;
    Grid replayed;
    replayed.feed(curses.setUp());
    std::map<std::string, long long> our_bytes;
    std::map<std::string, long long> curses_bytes;
    std::map<std::string, int> frame_counts;
    long long before = 0;
    long long end = 0;
    std::string phase;
    int frame = 0;
    for (; frames >> end && frames.ignore(1) && std::getline(frames, phase); ++frame) {
        const std::string sent =
            output.substr(start + static_cast<size_t>(before), static_cast<size_t>(end - before));
        ours.feed(sent);
        const std::string theirs = curses.draw(ours.picture());
        our_bytes[phase] += end - before;
        curses_bytes[phase] += static_cast<long long>(theirs.size());
        ++frame_counts[phase];
        before = end;
        replayed.feed(theirs);
        const std::string difference = bench::firstDifference(ours.picture(), replayed.picture());
        if (!difference.empty()) {
            std::fprintf(stderr, "terminal_bytes_bench: frame %d: ncurses shows %s\n", frame,
                         difference.c_str());
            return 1;
        }
    }
    std::printf("%d frames; bytes sent, the game's against ncurses' for the same frames:\n", frame);
    bool under = true;
    for (const char* name : PHASES) {
        const long long mine = our_bytes[name];
        const long long theirs = curses_bytes[name];
        under = under && mine <= theirs;
        std::printf("  %-12s %4d frames %8lld against %8lld  %.2f\n", name, frame_counts[name],
                    mine, theirs,
                    theirs > 0 ? static_cast<double>(mine) / static_cast<double>(theirs) : 0.0);
    }
    std::printf("%s\n", under ? "at or under ncurses' bytes in every phase"
                              : "over ncurses' bytes in some phase");
    return 0;
}
