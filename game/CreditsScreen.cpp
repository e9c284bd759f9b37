#include "CreditsScreen.h"

#include "GameStart.h"
#include "Screen.h"
#include "WorldManager.h"

CreditsScreen::CreditsScreen() {
    music = startMusic("prize-music");
    setUpScreen(*this, "credits", "CreditsScreen");
}

int CreditsScreen::eventHandler(const tw::Event* event) {
    if (releasedKey(event) != tw::Key::SPACE) {
        return 0;
    }
    stopMusic(music);
    new GameStart;
    tw::WorldManager::getInstance().markForDeletion(this);
    return 1;
}

int CreditsScreen::draw() { return Object::draw(); }
