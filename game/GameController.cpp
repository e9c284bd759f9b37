#include "GameController.h"

#include "Constants.h"
#include "EventKeyboard.h"
#include "EventStart.h"
#include "GameManager.h"
#include "Points.h"
#include "Screen.h"
#include "WorldManager.h"

GameController& GameController::getInstance() {
    // The world owns the controller like every other object and deletes it at shut-down.
    static GameController* instance = new GameController;
    return *instance;
}

void GameController::startGame() {
    scrollSpeed = 0.0f;
    crateCount = 0;
    fastScroll = false;
    gameEnded = false;
    top = nullptr;
    points = new Points;
    music = startMusic("game-music");
    const EventStart start;
    tw::WorldManager::getInstance().onEvent(&start);
}

int GameController::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    if (releasedKey(event) == tw::Key::ESCAPE) {
        tw::GameManager::getInstance().setGameOver();
    }
    return 1;
}
