#include "GameOver.h"

#include <tallowick/LogManager.h>

#include <cstdio>

#include "Game.h"
#include "TitleScreen.h"

namespace snake {

GameOver::GameOver(int points) : Screen("game-over") {
    setType("GameOver");
    std::printf("game over: %d points\n", points);
    tw::LogManager::getInstance().writeLog("game over: %d points", points);
}

void GameOver::proceed() {
    clearWorld();
    new TitleScreen;
}

}  // namespace snake
