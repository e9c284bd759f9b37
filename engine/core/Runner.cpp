/*
 * Takes a game from its command line to its exit status. runGame() parses the options and builds a
 * Run, whose startUp() must succeed before play() may be called. The engine's managers are
 * singletons that outlive the Run, so the input manager, which is handed pointers to the Run's
 * recorder and replay source, has them taken back before the Run goes away.
 */
#include "Runner.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "DataFolder.h"
#include "Demo.h"
#include "DemoInputSource.h"
#include "DemoRecorder.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameOptions.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"

namespace tw {

namespace {

// Separate from FOLDER_HELP because helpOf() puts the shared playing options between the two.
const char* const DEMO_HELP =
    "  --record FILE    play as usual and write every key and mouse event to the\n"
    "                   demo FILE\n"
    "  --play FILE      play the demo FILE back instead of the keyboard; Escape\n"
    "                   stops it\n";
const char* const FOLDER_HELP =
    "  --directory DIR  read the game's data from DIR and write its log there,\n"
    "                   instead of the folder found for it\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

std::string helpOf(const GameInfo& game) {
    std::string help;
    if (!game.description.empty()) {
        help += game.description + "\n\n";
    }
    help += std::string(DEMO_HELP) + GameOptions::PLAYING_HELP + FOLDER_HELP;
    if (!game.keys.empty()) {
        help += "\n" + game.keys + "\n";
    }
    return help;
}

// One run: what it reads, records and plays, kept until the engine has let go of it.
class Run {
public:
    // Holds references only, so the game and the options must outlive the run.
    Run(const GameInfo& info, const GameOptions& given) : game(info), options(given) {}
    ~Run() { detach(); }

    int startUp();
    int play();

private:
    // Called by play() and again by the destructor, which also covers a startUp() that gave up
    // halfway; the second call just sets null again.
    void detach() {
        InputManager& input = InputManager::getInstance();
        input.setSource(nullptr);
        input.setRecorder(nullptr);
    }

    const GameInfo& game;
    const GameOptions& options;
    Demo demo;
    DemoRecorder recorder;
    std::unique_ptr<DemoInputSource> replay;
};

int Run::startUp() {
    const bool replaying = !options.getPlayFile().empty();
    const bool recording = !options.getRecordFile().empty();
    InputManager& input = InputManager::getInstance();
    // The demo files come before the chdir() below, which would change what their relative names
    // refer to.
    if ((replaying && demo.read(options.getPlayFile()) != 0) ||
        (recording && recorder.open(options.getRecordFile()) != 0)) {
        return -1;
    }
    if (recording) {
        input.setRecorder(&recorder);
    }
    const std::string folder =
        findDataFolder(options.getDirectory(),
                       game.installed_data.empty() ? "../../share/" + game.name : game.installed_data,
                       game.data_marker);
    // An empty folder name leaves the working directory as it is.
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::printf("ERROR in runGame(): cannot change to %s: %s.\n", folder.c_str(),
                    std::strerror(errno));
        return -1;
    }

    // The log's name is relative, so it is set after the chdir() and lands in the data folder.
    LogManager::getInstance().setLogFile(game.name + ".log");
    DisplayManager& display = DisplayManager::getInstance();
    display.setWindowTitle(game.title.empty() ? game.name : game.title);
    display.setHeadless(options.isHeadless());
    display.setTerminal(options.isTerminal());
    display.setFullscreen(options.isFullscreen());
    if (options.getWindowWidth() > 0) {
        display.setWindowSize(options.getWindowWidth(), options.getWindowHeight());
    }
    GameManager& manager = GameManager::getInstance();
    manager.setFrameSleep(!options.isFast());
    // The display manager has said why it did not start.
    if (manager.startUp() != 0) {
        return -1;
    }
    // The replay wraps the player's own source, and is in place before the game's load and start
    // functions run.
    if (replaying) {
        replay = std::make_unique<DemoInputSource>(demo, input.getPlayerSource());
        input.setSource(replay.get());
    }
    // An unset load counts as success; calling an empty std::function would throw.
    if (game.load && game.load() != 0) {
        std::printf("Error loading resources.\n");
        LogManager::getInstance().writeLog("Error loading resources.");
        return -1;
    }
    if (game.start) {
        game.start(replaying);
    }
    if (recording) {
        recorder.begin();
    }
    return 0;
}

int Run::play() {
    GameManager& manager = GameManager::getInstance();
    manager.run();
    // The recorder is detached before it is finished, so no later input event reaches a recording
    // that has ended.
    detach();
    if (!options.getRecordFile().empty()) {
        recorder.finish(manager.getStepCount());
    }
    manager.shutDown();
    // The sprites and sounds are released only after the engine has shut down.
    ResourceManager::getInstance().shutDown();
    if ((!options.getRecordFile().empty() || !options.getPlayFile().empty()) && game.summary) {
        game.summary();
    }
    return recorder.hasFailed() ? 1 : 0;
}

// What went to standard output is only known to have arrived once it is flushed.
int finish(const GameInfo& game, int status) {
    // The flush reports text still buffered, ferror() a write that failed earlier. A status that
    // is already nonzero is kept; 0 becomes 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the standard output: %s\n", game.name.c_str(),
                     std::strerror(errno));
        return status != 0 ? status : 1;
    }
    return status;
}

}  // namespace

int runGame(int argc, char* argv[], const GameInfo& game) {
    GameOptions options(game.name, helpOf(game), game.version);
    switch (options.parse(argc, argv)) {
        // Help and version text goes through finish() too, so --help into a full disk returns 1,
        // not 0.
        case GameOptions::Outcome::DONE:
            return finish(game, 0);
        case GameOptions::Outcome::USAGE_ERROR:
            return 2;
        case GameOptions::Outcome::RUN:
            break;
    }
    Run run(game, options);
    // The engine is shut down here because play(), which otherwise does it, never runs.
    if (run.startUp() != 0) {
        GameManager::getInstance().shutDown();
        return -1;
    }
    return finish(game, run.play());
}

}  // namespace tw
