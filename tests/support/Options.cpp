#include "Options.h"

#include "CommandLine.h"

namespace tw_test {

bool parseRun(CommandLine& options, std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    return options.parse(static_cast<int>(arguments.size()), arguments.data()) ==
           CommandLine::Outcome::RUN;
}

}  // namespace tw_test
