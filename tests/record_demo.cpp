// Records a demo the way a player would: the real game with --record, on an X server
// of its own, played by the scripted player. Writes FILE and, beside it, the summary the
// run printed (FILE without ".demo", plus ".summary"), which the tests replay against.
//   record_demo CRATES FILE
// CRATES is how many crates to stack before one misses; the prize game needs 35 and
// all three modifiers, and it goes on stacking until they have all come up.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "InputManager.h"
#include "Options.h"
#include "Results.h"
#include "ScriptInputSource.h"
#include "ScriptedPlayer.h"
#include "XServer.h"

int main(int argc, char* argv[]) {
    // A demo's recording keeps no best score and leaves the player's alone.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    if (argc != 3) {
        std::fprintf(stderr, "Usage: record_demo CRATES FILE\n");
        return 2;
    }
    const int crates = std::atoi(argv[1]);
    // The game changes to its data directory; the files stay where the caller meant.
    const std::string file = std::filesystem::absolute(argv[2]).string();
    tw_test::privateDisplay();

    tw_test::ScriptedPlayer::Report report;
    tw::ScriptInputSource keys;
    const int status =
        tw_test::runGame({"tallowick", "--directory", TW_RUN_DIR, "--record", file}, [&] {
            tw::InputManager::getInstance().setSource(&keys);
            (new tw_test::ScriptedPlayer(keys))->playGame(crates, report);
        });
    if (status != 0) {
        return status;
    }

    const std::string summary = Results::getInstance().summary();
    std::ofstream(file.substr(0, file.rfind(".demo")) + ".summary") << summary;
    std::fprintf(stderr, "stacked %d crates; modifiers:", report.stacked);
    for (const std::string& label : report.modifiers) {
        std::fprintf(stderr, " \"%s\"", label.c_str());
    }
    std::fprintf(stderr, "\n");
    return 0;
}
