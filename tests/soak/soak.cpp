// Plays the real program for a while with random but bounded key presses and releases:
// starting games, dropping crates at random moments, visiting the credits, holding
// Space down, pressing keys the game ignores, never Escape until the end. Built with
// the sanitizers it then must end with status 0, no sanitizer report and no leak, and
// its resident memory must not grow once the first games are over.
//   soak [minutes]   (tools/soak.sh builds and runs it)
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "Program.h"
#include "ScreenReader.h"
#include "TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keys that do nothing anywhere in the game.
const char* const IGNORED_KEYS[] = {"a", "z",  "Return", "Left", "Up",   "BackSpace", "Tab",
                                    "1", "F1", "shift",  "x",    "Down", "period"};

// Memory may settle during the first games; after that it must stay within this much
// of what it was.
constexpr int SETTLED_MINUTE = 5;
constexpr double ALLOWED_GROWTH = 0.10;

long statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::atol(line.c_str() + field.size() + 1);
        }
    }
    return -1;
}

void sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The number on the cash display, or -1 when it cannot be read (a modifier's black-out
// window may hide it).
int cashSpent(const tw_test::Program& program, const tw_test::ScreenReader& reader) {
    sf::Image picture;
    if (!program.screenshot(picture)) {
        return -1;
    }
    const std::string row = reader.read(picture).text[22];
    const size_t label = row.find("Cash Spent: $ ");
    if (label == std::string::npos) {
        return -1;
    }
    return std::atoi(row.c_str() + label + 14);
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 22;
    tw_test::ScratchDir scratch;
    tw_test::installFont(scratch);
    if (tw::DisplayManager::getInstance().startUp() != 0) {
        std::printf("soak: needs an X display for its screen reader\n");
        return 2;
    }
    const tw_test::ScreenReader reader(tw_test::TEST_FONT, 1.0f / 3.0f);
    tw::DisplayWindow::of(tw::DisplayManager::getInstance())->setVisible(false);

    tw_test::Program program;
    const std::string reports = program.directory() + "/sanitizer";
    const std::string frame_file = program.directory() + "/frames.txt";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    const char* preload = std::getenv("LD_PRELOAD");
    // A small quarantine fills within the first minutes, so what grows later is ours.
    program.setEnvironment("ASAN_OPTIONS", std::string(asan ? asan : "") +
                                               ":quarantine_size_mb=16:log_path=" + reports);
    program.setEnvironment("UBSAN_OPTIONS",
                           std::string(ubsan ? ubsan : "") + ":log_path=" + reports);
    program.setEnvironment(
        "LD_PRELOAD", std::string(TW_FRAME_COUNTER) + (preload ? std::string(" ") + preload : ""));
    program.setEnvironment("TW_FRAME_COUNT_FILE", frame_file);
    program.start();
    if (!program.waitForWindow()) {
        std::printf("soak: no window\n%s", program.output().c_str());
        return 1;
    }

    std::mt19937 random(20261221);
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const Clock::time_point start = Clock::now();
    std::vector<long> rss;
    int games = 0;
    bool alive = true;
    while (alive && Clock::now() - start < std::chrono::minutes(minutes)) {
        const int choice = between(0, 99);
        if (choice < 40) {
            program.press("space");
            sleepMs(between(30, 200));
            program.release("space");
        } else if (choice < 50) {
            // Held: the key repeats, and the screens act only on its release.
            program.press("space");
            sleepMs(between(500, 3000));
            program.release("space");
        } else if (choice < 58) {
            program.press("c");
            sleepMs(between(30, 200));
            program.release("c");
        } else if (choice < 80) {
            const char* key = IGNORED_KEYS[between(0, std::size(IGNORED_KEYS) - 1)];
            program.press(key);
            sleepMs(between(30, 1000));
            program.release(key);
        }
        sleepMs(between(0, choice >= 80 ? 4000 : 1500));

        const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start);
        if (static_cast<size_t>(elapsed.count()) >= rss.size()) {
            rss.push_back(statusField(program.processId(), "VmRSS"));
            games = std::max(games, cashSpent(program, reader));
            std::printf("minute %zu: resident %ld kB, %d games so far\n", rss.size() - 1,
                        rss.back(), games);
            std::fflush(stdout);
        }
        alive = program.isRunning();
    }
    if (!alive) {
        std::printf("soak: the program ended during play\n%s", program.output().c_str());
        return 1;
    }
    for (int attempt = 0; attempt < 5; attempt++) {
        games = std::max(games, cashSpent(program, reader));
    }
    const long peak = statusField(program.processId(), "VmHWM");
    const long last = statusField(program.processId(), "VmRSS");
    program.tap("Escape");
    const int status = program.waitForExit(120000);
    const double played = std::chrono::duration<double>(Clock::now() - start).count() / 60.0;

    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(program.directory())) {
        if (entry.path().filename().string().rfind("sanitizer", 0) == 0) {
            found.push_back(entry.path().string());
            std::printf("%s", tw_test::readFile(entry.path().string()).c_str());
        }
    }
    const long settled = rss.size() > SETTLED_MINUTE ? rss[SETTLED_MINUTE] : rss.front();
    const bool grew = last > settled * (1.0 + ALLOWED_GROWTH);
    std::printf("minutes played %.1f, games %d, frames %s", played, games,
                tw_test::readFile(frame_file).c_str());
    std::printf("resident memory: minute %d %ld kB, final %ld kB, peak %ld kB\n", SETTLED_MINUTE,
                settled, last, peak);
    std::printf("exit status %d, sanitizer reports %zu\n", status, found.size());
    const bool passed = status == 0 && found.empty() && !grew && games > 0;
    std::printf("%s\n", passed ? "soak passed" : "soak FAILED");
    return passed ? 0 : 1;
}
