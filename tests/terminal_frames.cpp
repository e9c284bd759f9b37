// Replays a demo with --terminal in the terminal it runs in, and holds still after
// every sampled frame until a test has read the terminal: after the frame of step N it
// makes SYNC/shown-N and waits for SYNC/taken-N. The data and the log are DIRECTORY's.
//   terminal_frames DIRECTORY DEMO SYNC EVERY
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Constants.h"
#include "EventStep.h"
#include "Options.h"
#include "Probe.h"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "Usage: terminal_frames DIRECTORY DEMO SYNC EVERY\n");
        return 2;
    }
    const std::string sync = argv[3];
    const int every = std::atoi(argv[4]);
    return tw_test::runGame(
        {"tallowick", "--directory", argv[1], "--terminal", "--play", argv[2]}, [&] {
            auto* camera = new tw_test::Probe;
            camera->on_event = [sync, every](const tw::Event* event) {
                if (event->getType() != tw::EVENT_TYPE_STEP) {
                    return;
                }
                // The step event comes after the frame before it has been shown.
                const int shown = static_cast<const tw::EventStep*>(event)->getStepCount() - 1;
                if (shown < 0 || shown % every != 0) {
                    return;
                }
                const std::string name = std::to_string(shown);
                std::ofstream(sync + "/shown-" + name).close();
                for (int waited = 0;
                     waited < 60000 && !std::filesystem::exists(sync + "/taken-" + name);
                     waited += 5) {
                    (void)poll(nullptr, 0, 5);
                }
            };
        });
}
