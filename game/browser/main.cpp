// The game in a web page. The page's query is its command line: index.html?play=demos/
// NAME.demo replays a shipped demo and prints each game's result in the page's console as
// --play prints it. A game played in the page is recorded, and the page's "Save the game
// as a demo" link (tw_save_demo) offers what was played so far as a demo file that
// tallowick --play replays.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BrowserPage.h"
#include "CommandLine.h"
#include "Demo.h"
#include "GameManager.h"
#include "Session.h"

namespace {

// Where the page's own game is recorded: not kept, a new page records anew.
const char* const RECORDING = "/tmp/page-game.demo";

CommandLine options;
std::unique_ptr<Session> session;
bool recording_page = false;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tw_save_demo() {
    if (!recording_page) {
        return;
    }
    std::ifstream file(RECORDING);
    std::ostringstream text;
    text << file.rdbuf();
    std::string demo = text.str();
    // While the game goes on, the recording so far ends at this step.
    if (demo.find(" end\n") == std::string::npos) {
        demo += tw::Demo::formatEnd(tw::GameManager::getInstance().getStepCount()) + "\n";
    }
    tw::page::download("tallowick.demo", demo);
}

int main() {
    const char* home = std::getenv("HOME");
    if (home != nullptr) {
        tw::page::keepFiles(home);
    }
    std::vector<std::string> words = tw::page::arguments("tallowick");
    bool given_demo = false;
    for (const std::string& word : words) {
        given_demo = given_demo || word == "--play" || word == "--record";
    }
    if (!given_demo) {
        words.insert(words.end(), {"--record", RECORDING});
        recording_page = true;
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    switch (options.parse(static_cast<int>(words.size()), argv.data())) {
        case CommandLine::Outcome::DONE:
            std::fflush(stdout);
            tw::page::showStatus("Printed in the console.");
            return 0;
        case CommandLine::Outcome::USAGE_ERROR:
            tw::page::showStatus(
                "The page's address asks for what Tallowick cannot do: see the console.");
            return 2;
        case CommandLine::Outcome::RUN:
            break;
    }
    session = std::make_unique<Session>(options);
    if (session->startUp() != 0) {
        std::fflush(stdout);
        tw::page::showStatus("Tallowick cannot start: the console says why.");
        return -1;
    }
    tw::page::run(options.isFast(), [] {
        (void)session->finish();
        std::fflush(stdout);
        tw::page::showStatus("Tallowick has ended. Reload the page to play again.");
    });
    return 0;
}
