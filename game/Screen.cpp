#include "Screen.h"

#include "Audio.h"
#include "Constants.h"
#include "GameStart.h"
#include "Settings.h"
#include "WorldManager.h"

void setUpScreen(tw::ViewObject& screen, const std::string& sprite, const std::string& type) {
    (void)screen.setSprite(sprite);  // a missing sprite leaves the screen blank but working
    screen.setType(type);
    screen.setAltitude(tw::MAX_ALTITUDE_LEVEL);
    screen.setLocation(tw::ViewObjectLocation::MiddleCenter);
    // A screen's later frames flash its prompt; with reduced motion the first stays.
    if (Settings::current().reduced_motion) {
        tw::Animation steady = screen.getAnimation();
        steady.setIndex(0);
        steady.setSlowdownCount(tw::Animation::FROZEN);
        screen.setAnimation(steady);
    }
}

tw::Key releasedKey(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return tw::Key::NO_KEY;
    }
    const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
    return keyboard->getAction() == tw::KeyAction::RELEASED ? keyboard->getKey() : tw::Key::NO_KEY;
}

tw::Key leavingKey(const tw::ViewObject& screen, const tw::Event* event) {
    if (tw::WorldManager::getInstance().isMarkedForDeletion(&screen)) {
        return tw::Key::NO_KEY;
    }
    return releasedKey(event);
}

int spaceBackToStart(tw::ViewObject& screen, tw::Music* music, const tw::Event* event) {
    if (leavingKey(screen, event) != tw::Key::SPACE) {
        return 0;
    }
    stopMusic(music);
    new GameStart;
    tw::WorldManager::getInstance().markForDeletion(&screen);
    return 1;
}
