#include "Options.h"

#include <utility>

#include "CommandLine.h"
#include "GameManager.h"
#include "Session.h"

namespace tw_test {

bool parseRun(CommandLine& options, std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    return options.parse(static_cast<int>(arguments.size()), arguments.data()) ==
           CommandLine::Outcome::RUN;
}

int runGame(std::vector<std::string> words, const std::function<void()>& extra) {
    CommandLine options;
    if (!parseRun(options, std::move(words))) {
        return 2;
    }
    Session session(options);
    if (session.startUp() != 0) {
        return 1;
    }
    // Nobody watches: the frames need not wait for the clock, and play out the same.
    tw::GameManager::getInstance().setFrameSleep(false);
    extra();
    return session.run();
}

}  // namespace tw_test
