#include "Assets.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameStart.h"
#include "LogManager.h"
#include "Retries.h"

int main() {
    tw::GameManager& game = tw::GameManager::getInstance();
    (void)game.startUp();
    // Without a window there is nothing to play on; the display manager has said why.
    if (tw::DisplayManager::getInstance().getRenderWindow() == nullptr) {
        return -1;
    }
    if (loadResources() != 0) {
        tw::LogManager::getInstance().writeLog("Error loading resources.");
        return -1;
    }
    new GameStart;
    new Retries;
    game.run();
    game.shutDown();
    return 0;
}
