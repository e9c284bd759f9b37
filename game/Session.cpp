#include "Session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Assets.h"
#include "AttractMode.h"
#include "BestScore.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Pause.h"
#include "ResourceManager.h"
#include "Results.h"
#include "Retries.h"
#include "Settings.h"

namespace {

// The demos beside the game's data, by name.
std::vector<std::string> shippedDemos() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("demos", error)) {
        if (entry.path().extension() == ".demo") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

Session::Session(const CommandLine& command_line) : options(command_line) {}

Session::~Session() {
    detachInput();
}

// The input manager outlives the session's demo and recorder.
void Session::detachInput() {
    tw::InputManager& input = tw::InputManager::getInstance();
    input.setSource(nullptr);
    input.setRecorder(nullptr);
}

int Session::startUp() {
    // A bad demo file is refused before any window opens.
    tw::InputManager& input = tw::InputManager::getInstance();
    if (!options.getPlayFile().empty()) {
        if (demo.read(options.getPlayFile()) != 0) {
            return -1;
        }
    }
    if (!options.getRecordFile().empty()) {
        if (recorder.open(options.getRecordFile()) != 0) {
            return -1;
        }
        input.setRecorder(&recorder);
    }
    settings_file =
        options.getSettingsFile().empty() ? Settings::defaultPath() : options.getSettingsFile();
    if (!settings_file.empty()) {
        std::error_code ignored;
        settings_file = std::filesystem::absolute(settings_file, ignored).string();
    }
    // After the demo files, whose names are the caller's, relative to where it stands.
    if (!options.getDirectory().empty() && chdir(options.getDirectory().c_str()) != 0) {
        std::printf("ERROR in Session.startUp(): cannot change to %s.\n",
                    options.getDirectory().c_str());
        return -1;
    }

    tw::GameManager& game = tw::GameManager::getInstance();
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.setHeadless(options.isHeadless());
    display.setTerminal(options.isTerminal());
    display.setFullscreen(options.isFullscreen());
    if (options.getWindowWidth() > 0) {
        display.setWindowSize(options.getWindowWidth(), options.getWindowHeight());
    }
    game.setFrameSleep(!options.isFast());
    // Without a window, or without the font that every picture is drawn in, there is
    // nothing to play on; the display manager has said why. Headless, it starts without.
    if (game.startUp() != 0) {
        return -1;
    }
    bindings = std::make_unique<KeyBindings>(input.getPlayerSource());
    // The player, at the window or the terminal, may still stop the demo.
    if (!options.getPlayFile().empty()) {
        replay = std::make_unique<tw::DemoInputSource>(demo, *bindings);
        input.setSource(replay.get());
    } else {
        input.setSource(bindings.get());
    }
    if (loadResources() != 0) {
        // A sound or a track that fails says so only in the log, below its level.
        std::printf("Error loading resources.\n");
        tw::LogManager::getInstance().writeLog("Error loading resources.");
        return -1;
    }
    // A replay reads the settings, for how it is shown, but never writes them.
    Settings::use(settings_file, options.getPlayFile().empty());
    applySettings();
    new GameStart;
    new Retries;
    if (!options.getRecordFile().empty()) {
        recorder.begin();
    }
    // A replay plays the recorded game alone and keeps to its own points.
    if (options.getPlayFile().empty()) {
        const std::string best = BestScore::defaultPath();
        if (best.empty()) {
            tw::LogManager::getInstance().writeLog(
                "WARNING: neither XDG_DATA_HOME nor HOME is set; no best score is kept.");
        }
        BestScore::getInstance().use(best);
        new AttractMode(shippedDemos());
        input.setFocusLossHandler(Pause::onFocusLost);
    }
    return 0;
}

int Session::run() {
    tw::GameManager::getInstance().run();
    return finish();
}

int Session::finish() {
    tw::GameManager& game = tw::GameManager::getInstance();
    detachInput();
    if (!options.getRecordFile().empty()) {
        recorder.finish(game.getStepCount());
    }
    game.shutDown();
    tw::ResourceManager::getInstance().shutDown();
    if (!options.getRecordFile().empty() || !options.getPlayFile().empty()) {
        Results::getInstance().print();
    }
    // The game was played, but its recording is not whole.
    return recorder.hasFailed() ? 1 : 0;
}
