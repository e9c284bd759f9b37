#include <cstdio>

#include "Assets.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameStart.h"
#include "LogManager.h"
#include "Retries.h"

int main() {
    tw::GameManager& game = tw::GameManager::getInstance();
    (void)game.startUp();
    // Without a window, or without the font that every picture is drawn in, there is
    // nothing to play on; the display manager has said why.
    if (!tw::DisplayManager::getInstance().isStarted()) {
        return -1;
    }
    if (loadResources() != 0) {
        // A sound or a track that fails says so only in the log, below its level.
        std::printf("Error loading resources.\n");
        tw::LogManager::getInstance().writeLog("Error loading resources.");
        return -1;
    }
    new GameStart;
    new Retries;
    game.run();
    game.shutDown();
    return 0;
}
