#pragma once

#include <string>
#include <vector>

class CommandLine;

namespace tw_test {

// Parses a command line given as words, the program's name first; true when it asks
// for a run (not --help, --version or a usage error).
bool parseRun(CommandLine& options, std::vector<std::string> words);

}  // namespace tw_test
