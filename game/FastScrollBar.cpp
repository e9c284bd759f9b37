/*
 * Places a marker on the field and asks the controller on each step whether the game has ended, so
 * it takes itself down and nobody has to keep a pointer to it.
 */
#include "FastScrollBar.h"

#include "Constants.h"
#include "DisplayManager.h"
#include "Event.h"
#include "GameController.h"
#include "WorldManager.h"

FastScrollBar::FastScrollBar() {
    (void)setSprite("fast-scroll-bar");  // registered at start-up
    setType("FastScrollBar");
    setAltitude(2);
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    // Both halves are integer divisions: 24 rows give 24 / 2 - 3, row 9.
    setPosition(tw::Vector(static_cast<float>(display.getColumnCount() / 2),
                           static_cast<float>(display.getRowCount() / 2 - 3)));
}

int FastScrollBar::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_STEP) {
        return 0;
    }
    if (GameController::getInstance().isGameEnded()) {
        tw::WorldManager::getInstance().markForDeletion(this);
    }
    return 1;
}

int FastScrollBar::draw() {
    return Object::draw();
}
