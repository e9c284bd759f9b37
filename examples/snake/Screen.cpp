/*
 * Gives the full-screen pictures their common placement and key handling: eventHandler() filters
 * events down to key releases, and the derived class decides in proceed() what Space leads to.
 */
#include "Screen.h"

#include <tallowick/Constants.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/GameManager.h>

namespace snake {

Screen::Screen(const char* sprite) {
    (void)setSprite(sprite);
    setSolidness(tw::Solidness::GHOST);
    setAltitude(tw::MAX_ALTITUDE_LEVEL);
    setPosition(tw::Vector(40, 12));
}

int Screen::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    const auto* key = static_cast<const tw::EventKeyboard*>(event);
    // Presses are ignored but not consumed: they return 0, as does the release of any key other
    // than Space and Escape.
    if (key->getAction() != tw::KeyAction::RELEASED) {
        return 0;
    }
    if (key->getKey() == tw::Key::SPACE) {
        proceed();
        return 1;
    }
    if (key->getKey() == tw::Key::ESCAPE) {
        tw::GameManager::getInstance().setGameOver();
        return 1;
    }
    return 0;
}

}  // namespace snake
