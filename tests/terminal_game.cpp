// Plays the game in the terminal it runs in as a game built on the engine would, under
// a title of its own, and after its first frame does what ACTION says, then makes
// DIRECTORY/acted: "play" nothing more; "print" prints a warning of its own on standard
// output and a line on standard error, and asks for a sprite that is not there; "overflow"
// runs out of stack. The data and the log are DIRECTORY's.
//   terminal_game DIRECTORY TITLE ACTION
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "DisplayManager.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Options.h"
#include "Probe.h"

namespace {

// Far deeper than any stack: each call keeps its own page of it in use.
volatile int depth_limit = 1 << 30;

int deeper(int depth) {
    volatile char page[4096];
    page[0] = static_cast<char>(depth);
    if (depth >= depth_limit) {
        return page[0];
    }
    return deeper(depth + 1) + page[0];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: terminal_game DIRECTORY TITLE ACTION\n");
        return 2;
    }
    const std::string directory = argv[1];
    const std::string action = argv[3];
    tw::DisplayManager::getInstance().setWindowTitle(argv[2]);
    return tw_test::runGame({"tallowick", "--directory", directory, "--terminal"}, [&] {
        // Played as a player plays it, at the clock's pace.
        tw::GameManager::getInstance().setFrameSleep(true);
        auto* actor = new tw_test::Probe;
        actor->on_event = [actor, action](const tw::Event* event) {
            if (event->getType() != tw::EVENT_TYPE_STEP ||
                static_cast<const tw::EventStep*>(event)->getStepCount() != 1) {
                return;
            }
            if (action == "print") {
                std::printf("WARNING: the game's own warning.\n");
                std::fprintf(stderr, "A line on standard error.\n");
                (void)actor->setSprite("no-such-sprite");
            } else if (action == "overflow") {
                (void)deeper(0);
            }
            // The working directory is the data's by now.
            std::ofstream("acted").close();
        };
    });
}
