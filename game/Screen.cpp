#include "Screen.h"

#include "Constants.h"
#include "Music.h"
#include "ResourceManager.h"

void setUpScreen(tw::ViewObject& screen, const std::string& sprite, const std::string& type) {
    (void)screen.setSprite(sprite);  // a missing sprite leaves the screen blank but working
    screen.setType(type);
    screen.setAltitude(tw::MAX_ALTITUDE_LEVEL);
    screen.setLocation(tw::ViewObjectLocation::MiddleCenter);
}

tw::Music* startMusic(const std::string& label) {
    tw::Music* music = tw::ResourceManager::getInstance().getMusic(label);
    if (music != nullptr) {
        music->play(true);
    }
    return music;
}

void stopMusic(tw::Music* music) {
    if (music != nullptr) {
        music->stop();
    }
}

tw::Key releasedKey(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return tw::Key::NO_KEY;
    }
    const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
    return keyboard->getAction() == tw::KeyAction::RELEASED ? keyboard->getKey() : tw::Key::NO_KEY;
}
