#pragma once

#include <functional>
#include <string>
#include <vector>

class CommandLine;

namespace tw_test {

// Parses a command line given as words, the program's name first; true when it asks
// for a run (not --help, --version or a usage error).
bool parseRun(CommandLine& options, std::vector<std::string> words);

// Runs the game in this process as the command line asks, with the objects that
// extra() makes before the first frame and no frame sleep. 2 when the words ask for
// no run, 1 when the start-up fails, else the run's status.
int runGame(std::vector<std::string> words, const std::function<void()>& extra);

}  // namespace tw_test
