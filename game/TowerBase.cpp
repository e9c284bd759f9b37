/*
 * Keeps the ground moving with the tower by reading the scroll speed afresh on each step, and
 * marks it for deletion on the out event.
 */
#include "TowerBase.h"

#include "Constants.h"
#include "Event.h"
#include "GameController.h"
#include "WorldManager.h"

TowerBase::TowerBase() {
    (void)setSprite("tower-base");  // registered at start-up
    setType("TowerBase");
}

int TowerBase::eventHandler(const tw::Event* event) {
    if (event->getType() == tw::EVENT_TYPE_STEP) {
        setVelocity(tw::Vector(0, GameController::getInstance().getScrollSpeed()));
        return 1;
    }
    if (event->getType() == tw::EVENT_TYPE_OUT) {
        tw::WorldManager::getInstance().markForDeletion(this);
        return 1;
    }
    return 0;
}
