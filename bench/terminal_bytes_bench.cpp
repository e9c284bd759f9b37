// Bytes sent to the terminal per frame while the prize demo replays with --terminal in
// an 80 x 24 pseudo-terminal: the mean, the largest, and the largest after the first
// frame, which draws the whole grid. The terminal is an xterm by its terminfo entry.
// terminal_bytes_bench [demo file].
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Constants.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "Options.h"
#include "Probe.h"
#include "PseudoTerminal.h"
#include "Terminal.h"
#include "TestSupport.h"

int main(int argc, char* argv[]) {
    const std::string demo =
        argc > 1 ? argv[1] : std::string(TW_SOURCE_DIR) + "/demos/prize-cool.demo";
    tw_test::ScratchDir scratch;
    scratch.copyGameData();
    tw_test::PseudoTerminal terminal;
    const int status = terminal.run([&] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        // What each frame sent, read at the start of the next one.
        auto frames = std::make_shared<std::vector<long long>>();
        auto before = std::make_shared<long long>(0);
        return tw_test::runGame(
            {"tallowick", "--directory", scratch.path(), "--terminal", "--play", demo, "--fast"},
            [&] {
                auto* probe = new tw_test::Probe;
                const auto sent = [] {
                    return tw::DisplayManager::getInstance().getTerminal()->getBytesWritten();
                };
                probe->on_event = [frames, before, sent](const tw::Event* event) {
                    if (event->getType() == tw::EVENT_TYPE_STEP &&
                        static_cast<const tw::EventStep*>(event)->getStepCount() > 0) {
                        frames->push_back(sent() - *before);
                        *before = sent();
                    }
                };
                probe->on_destroy = [frames] {
                    if (frames->empty()) {
                        return;
                    }
                    const long long total = std::accumulate(frames->begin(), frames->end(), 0LL);
                    const long long largest = *std::max_element(frames->begin(), frames->end());
                    const long long later =
                        frames->size() > 1 ? *std::max_element(frames->begin() + 1, frames->end())
                                           : 0;
                    std::printf(
                        "%zu frames, %lld bytes: mean %.1f bytes a frame, largest %lld "
                        "(the first, the whole grid), largest after it %lld\n",
                        frames->size(), total,
                        static_cast<double>(total) / static_cast<double>(frames->size()), largest,
                        later);
                };
            });
    });
    if (status != 0) {
        std::fprintf(stderr, "terminal_bytes_bench: the replay failed (%d)\n", status);
        return 1;
    }
    return 0;
}
