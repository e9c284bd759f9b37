/*
 * Sets up one piece of sky from random draws, then moves it by the game controller's current
 * scroll speed until it leaves the world. The draws come from the game's shared sequence in the
 * order frame, speed, column; adding or reordering one shifts every later draw, and with it how a
 * recorded demo plays.
 */
#include "BackgroundObject.h"

#include "Constants.h"
#include "Event.h"
#include "GameController.h"
#include "LogManager.h"
#include "Random.h"
#include "Settings.h"
#include "WorldManager.h"

BackgroundObject::BackgroundObject(int kind) : kind(kind) {
    setType("BackgroundObject");
    setSolidness(tw::Solidness::GHOST);
    setAltitude(2);

    const bool star = kind == static_cast<int>(BackgroundKind::Star);
    if (star || kind == static_cast<int>(BackgroundKind::Planet)) {
        (void)setSprite(star ? "star" : "planet");  // both registered at start-up
        tw::Animation look = getAnimation();
        look.setIndex(tw::Random::game().next() % 3);
        look.setSlowdownCount(tw::Animation::FROZEN);
        setAnimation(look);
        // Gives 0 to 0.10: a draw of 5 makes a star's factor 0.25 and a planet's 0.35.
        const float fraction = static_cast<float>(tw::Random::game().next() % 11) / 100.0f;
        speedFactor = static_cast<float>(fraction + (star ? 0.2 : 0.3));
    } else {
        tw::LogManager::getInstance().writeLog("Unknown background object type");
    }

    const int columns =
        static_cast<int>(tw::WorldManager::getInstance().getBoundary().getHorizontal());
    // A world less than one column wide gives column 0, since a remainder by zero is undefined.
    const float x = columns > 0 ? static_cast<float>(tw::Random::game().next() % columns) : 0.0f;
    // Its box ends half a row above the world.
    setPosition(tw::Vector(x, -(getBox().getVertical() + 1) * 0.5f));
}

int BackgroundObject::eventHandler(const tw::Event* event) {
    if (event->getType() == tw::EVENT_TYPE_STEP) {
        // Set anew on each step, so a change of scroll speed reaches objects already in the sky.
        setVelocity(tw::Vector(0, speedFactor * GameController::getInstance().getScrollSpeed()));
        return 1;
    }
    if (event->getType() == tw::EVENT_TYPE_OUT) {
        tw::WorldManager::getInstance().markForDeletion(this);
        return 1;
    }
    return Object::eventHandler(event);
}

int BackgroundObject::draw() {
    if (kind == static_cast<int>(BackgroundKind::Star) && Settings::current().reduced_motion) {
        return 0;
    }
    return Object::draw();
}
