/*
 * Reports a finished game once, on construction, and later trades the arena for a new title
 * screen.
 */
#include "GameOver.h"

#include <tallowick/LogManager.h>

#include <cstdio>

#include "Game.h"
#include "TitleScreen.h"

namespace snake {

GameOver::GameOver(int points, const char* obstacle) : Screen("game-over") {
    setType("GameOver");
    std::printf("game over: %d points, ran into %s\n", points, obstacle);
    tw::LogManager::getInstance().writeLog("game over: %d points, ran into %s", points, obstacle);
}

void GameOver::proceed() {
    // Clearing comes first: it marks every object then in the world, so a title screen created
    // earlier would be marked too.
    clearWorld();
    new TitleScreen;
}

}  // namespace snake
