#include "GameOver.h"

#include <cstdio>

#include <tallowick/Constants.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/GameManager.h>
#include <tallowick/LogManager.h>

#include "Game.h"
#include "TitleScreen.h"

namespace snake {

GameOver::GameOver(int points) {
    setType("GameOver");
    (void)setSprite("game-over");
    setSolidness(tw::Solidness::GHOST);
    setAltitude(tw::MAX_ALTITUDE_LEVEL);
    setPosition(tw::Vector(40, 12));
    std::printf("game over: %d points\n", points);
    tw::LogManager::getInstance().writeLog("game over: %d points", points);
}

int GameOver::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    const auto* key = static_cast<const tw::EventKeyboard*>(event);
    if (key->getAction() != tw::KeyAction::RELEASED) {
        return 0;
    }
    if (key->getKey() == tw::Key::SPACE) {
        clearWorld();
        new TitleScreen;
        return 1;
    }
    if (key->getKey() == tw::Key::ESCAPE) {
        tw::GameManager::getInstance().setGameOver();
        return 1;
    }
    return 0;
}

}  // namespace snake
