#include "TitleScreen.h"

#include <tallowick/Constants.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/GameManager.h>
#include <tallowick/WorldManager.h>

#include "Game.h"

namespace snake {

TitleScreen::TitleScreen() {
    setType("TitleScreen");
    (void)setSprite("title");
    setSolidness(tw::Solidness::GHOST);
    setPosition(tw::Vector(40, 12));
}

int TitleScreen::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    const auto* key = static_cast<const tw::EventKeyboard*>(event);
    if (key->getAction() != tw::KeyAction::RELEASED) {
        return 0;
    }
    if (key->getKey() == tw::Key::SPACE) {
        startGame();
        tw::WorldManager::getInstance().markForDeletion(this);
        return 1;
    }
    if (key->getKey() == tw::Key::ESCAPE) {
        tw::GameManager::getInstance().setGameOver();
        return 1;
    }
    return 0;
}

}  // namespace snake
