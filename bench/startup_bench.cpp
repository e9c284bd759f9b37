// From exec to the first drawn frame, and the resident memory then, of the real program
// (tallowick with its start screen) and of a bare SFML program drawing the same glyphs
// (bare_sfml), in interleaved rounds on an Xvfb of its own, both pinned to two CPUs with
// LP_NUM_THREADS=2 and silent audio. The real program runs once more with no sound device
// at all, which tells the sound device's share (OpenAL's mixer and its voices, the
// sounds' samples) from the rest. The frame counts as drawn once the window shows
// the ink of one of its characters; this tool looks from the other CPUs. The glyphs are
// those of the game's first frame in a terminal. Medians over the rounds, and their ratios.
//   startup_bench [rounds, 10 by default]
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PseudoTerminal.h"
#include "TerminalGrid.h"
#include "TestSupport.h"
#include "XServer.h"

// Xlib's macros (None, Status...) clash with other names, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// The first two CPUs this process may use, for the programs measured, and the rest, for
// the tool's own looking.
void splitCpus(cpu_set_t& measured, cpu_set_t& looking) {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    CPU_ZERO(&measured);
    CPU_ZERO(&looking);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE; cpu++) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, taken++ < 2 ? &measured : &looking);
        }
    }
    if (CPU_COUNT(&looking) == 0) {
        looking = measured;
    }
}

// The cell whose ink tells that the frame is drawn: the first '#', a character with a
// lot of ink, or else the first character.
struct Mark {
    int column = -1;
    int row = -1;
    int ink = 7;
};

Mark markOf(const bench::Picture& picture) {
    Mark mark;
    for (int row = 0; row < bench::ROWS; ++row) {
        for (int column = 0; column < bench::COLUMNS; ++column) {
            const bench::Cell& cell =
                picture[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (cell.ch == ' ' || cell.ink < 1 || (mark.row >= 0 && cell.ch != '#')) {
                continue;
            }
            mark = Mark{column, row, cell.ink};
            if (cell.ch == '#') {
                return mark;
            }
        }
    }
    return mark;
}

// The game's first frame, as its terminal shows it.
bool firstFrame(const std::string& directory, bench::Picture& picture) {
    const std::string demo = directory + "/one-frame.demo";
    std::ofstream(demo) << "tallowick-demo 1\n1 end\n";
    tw_test::PseudoTerminal terminal(bench::COLUMNS, bench::ROWS);
    const int status = terminal.run([&] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        const std::string program = std::string(TW_RUN_DIR) + "/tallowick";
        execl(program.c_str(), program.c_str(), "--directory", directory.c_str(), "--terminal",
              "--play", demo.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    const size_t start = terminal.output().find("\x1b[?u");
    if (status != 0 || start == std::string::npos) {
        return false;
    }
    bench::Grid grid;
    grid.boldOverBlack();
    grid.feed(terminal.output().substr(start));
    picture = grid.picture();
    return true;
}

void writeCells(const std::string& file, const bench::Picture& picture) {
    std::ofstream out(file);
    for (const auto& row : picture) {
        for (const bench::Cell& cell : row) {
            out << cell.ch;
        }
        out << '\n';
    }
    for (const auto& row : picture) {
        for (const bench::Cell& cell : row) {
            out << (cell.ch == ' ' || cell.ink < 1 ? '.' : static_cast<char>('0' + cell.ink));
        }
        out << '\n';
    }
}

int ignoreXError(::Display*, XErrorEvent*) {
    return 0;
}

std::set<::Window> topWindows(::Display* x) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::set<::Window> windows;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
        windows.insert(children, children + count);
        XFree(children);
    }
    return windows;
}

// Whether a pixel shows the mark's ink: full where the ink has the channel, dark where
// it has not.
bool showsInk(unsigned long pixel, const XImage* image, int ink) {
    const auto channel = [pixel](unsigned long mask) {
        unsigned long value = pixel & mask;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<int>(value * 255 / std::max(mask, 1UL));
    };
    const int rgb[] = {channel(image->red_mask), channel(image->green_mask),
                       channel(image->blue_mask)};
    const int wanted[] = {ink & 1, (ink >> 1) & 1, (ink >> 2) & 1};
    for (int i = 0; i < 3; ++i) {
        if (wanted[i] != 0 ? rgb[i] < 160 : rgb[i] > 96) {
            return false;
        }
    }
    return true;
}

struct Startup {
    double milliseconds = -1;
    long resident_kb = -1;
};

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

struct Program {
    const char* name;
    std::vector<std::string> words;
    // OpenAL Soft's drivers for it: "null" plays silently, a driver that does not exist
    // leaves the program without a device.
    const char* sound_drivers = "null";
};

// Starts the program in directory and waits for a window of its to show the mark's ink.
Startup measure(const Program& program, const std::string& directory, const Mark& mark,
                const cpu_set_t& measured, const cpu_set_t& looking) {
    ::Display* x = XOpenDisplay(nullptr);
    const std::set<::Window> before = topWindows(x);
    std::vector<char*> argv;
    for (const std::string& word : program.words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof measured, &measured);
        setenv("ALSOFT_DRIVERS", program.sound_drivers, 1);
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    sched_setaffinity(0, sizeof looking, &looking);
    Startup result;
    // The mark's cell in the default window, 12.8 x 32 pixels.
    const int left = static_cast<int>(12.8 * mark.column);
    const int top = 32 * mark.row;
    while (Clock::now() - start < std::chrono::seconds(30) && result.milliseconds < 0) {
        for (const ::Window window : topWindows(x)) {
            if (before.count(window) != 0) {
                continue;
            }
            XImage* image = XGetImage(x, window, left, top, 13, 32, AllPlanes, ZPixmap);
            if (image == nullptr) {
                continue;
            }
            for (int py = 0; py < 32 && result.milliseconds < 0; ++py) {
                for (int px = 0; px < 13; ++px) {
                    if (showsInk(XGetPixel(image, px, py), image, mark.ink)) {
                        result.milliseconds =
                            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                        result.resident_kb = residentKb(child);
                        break;
                    }
                }
            }
            XDestroyImage(image);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(x);
    sched_setaffinity(0, sizeof measured, &measured);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    cpu_set_t measured;
    cpu_set_t looking;
    splitCpus(measured, looking);
    // The X server and the programs share the two CPUs, as the frame benchmark has it.
    sched_setaffinity(0, sizeof measured, &measured);
    setenv("LP_NUM_THREADS", "2", 0);
    const tw_test::XServer server;
    if (server.display().empty()) {
        std::printf("startup_bench needs Xvfb.\n");
        return 1;
    }
    server.makeDefault();
    XSetErrorHandler(ignoreXError);
    const tw_test::ScratchDir dir;
    dir.copyGameData();
    bench::Picture picture;
    if (!firstFrame(dir.path(), picture)) {
        std::printf("startup_bench: the game did not draw its first frame in a terminal.\n");
        return 1;
    }
    const Mark mark = markOf(picture);
    const std::string cells = dir.path() + "/cells.txt";
    writeCells(cells, picture);
    const std::string game = std::string(TW_RUN_DIR) + "/tallowick";
    const Program programs[] = {
        {"bare SFML", {TW_BARE_SFML, dir.path() + "/tw-font.ttf", cells}},
        {"tallowick", {game}},
        {"no sound", {game}, "no-such-driver"},
    };
    constexpr size_t COUNT = std::size(programs);
    std::vector<double> times[COUNT];
    std::vector<double> memory[COUNT];
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < COUNT; ++i) {
            const Startup startup = measure(programs[i], dir.path(), mark, measured, looking);
            if (startup.milliseconds < 0) {
                std::printf("startup_bench: %s never drew its first frame.\n",
                            programs[i].name);
                return 1;
            }
            times[i].push_back(startup.milliseconds);
            memory[i].push_back(static_cast<double>(startup.resident_kb) / 1024);
        }
    }
    std::printf("%d rounds, medians: exec to the first drawn frame, resident memory then\n",
                rounds);
    for (size_t i = 0; i < COUNT; ++i) {
        std::printf("  %-13s %7.1f ms %7.1f MB\n", programs[i].name, median(times[i]),
                    median(memory[i]));
    }
    const auto ratio = [&](const char* what, size_t i) {
        std::printf("  %-13s %7.2f    %7.2f\n", what, median(times[i]) / median(times[0]),
                    median(memory[i]) / median(memory[0]));
    };
    ratio("ratio", 1);
    ratio("without sound", 2);
    return 0;
}
